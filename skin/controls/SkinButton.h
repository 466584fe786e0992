#pragma once

#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dialog.h"

class CDC;
class CImage;

// Image ids of SetIcon and SetBitmaps that derive the normal-state image from the hot one.
inline constexpr int kSkinImageNone = 0;
inline constexpr int kSkinImageGray = -2;
inline constexpr int kSkinImageDarker = -3;

// An owner-drawn push button with an icon or a colour-keyed bitmap, a centred multi-line caption,
// a flat look (an edge only while hovered or pressed), a pressed offset, a disabled look and a
// tooltip. Image slot 0 is the hot image (hovered or pressed), slot 1 the optional normal one.
//
// Dialogs make it with Create (or AddSkinButton in their layout) with the button type they would
// give a plain button: a default push button sets the default flag, a check-box type makes it a
// toggle; the window itself is always owner-drawn.
class CSkinButton : public CButton {
 public:
  CSkinButton();
  ~CSkinButton() override;

  using CButton::Create;
  BOOL Create(const std::string& caption, DWORD style, const CRect& rect, CWnd* parent, UINT id);

  // Icon resources (alpha images) at their own size, or at the given size (0 = own size).
  // Result 0, or 1 when an image given cannot be read (then no image stays).
  DWORD SetIcon(int hotId, int normalId);
  DWORD SetIcon(int hotId, int hotWidth, int hotHeight, int normalId, int normalWidth, int normalHeight);
  DWORD SetIcon(const CImage* hot, const CImage* normal);
  // Bitmap resources drawn with their transparent colour. Result 0, 1 for an image that cannot be
  // read, 2 for one whose transparency cannot be prepared (then no image stays).
  DWORD SetBitmaps(int hotId, COLORREF hotKey, int normalId = kSkinImageNone, COLORREF normalKey = 0);
  DWORD SetBitmaps(const CImage* hot, COLORREF hotKey, const CImage* normal, COLORREF normalKey);
  // A null text does nothing; otherwise sets the tip and shows it or not.
  BOOL SetTooltipText(const char* text, BOOL activate = TRUE);

  int GetCheck() const { return m_checkState; }
  void SetCheck(int check);
  BOOL IsCheckBox() const { return m_isCheckBox; }
  BOOL IsDefault() const { return m_isDefault; }
  BOOL IsHovered() const { return m_hover; }
  void SetFlat(BOOL flat) { m_flat = flat; }
  void SetDrawEdge(BOOL on) { m_drawEdge = on; }
  void SetImageMargin(int margin) { m_imageMargin = margin; }

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseLeave() override;
  void OnKillFocus(CWnd* newWnd) override;
  void OnActivate(UINT state, CWnd* other, BOOL minimized) override;
  void OnEnable(BOOL enable) override;
  void OnDestroy() override;

 protected:
  virtual void PaintFace(CDC* dc, CRect* rect);
  virtual void PaintEdge(CDC* dc, CRect* rect);
  virtual void PaintIcon(CDC* dc, BOOL hasCaption, const CRect& item, CRect* caption);
  virtual void PaintBitmap(CDC* dc, BOOL hasCaption, const CRect& item, CRect* caption);
  virtual void PaintCaption(CDC* dc, const std::string& caption, const CRect& rect);

  BOOL m_focusWhenFlat = FALSE;

 private:
  struct Slot {
    std::unique_ptr<CImage> image;
    COLORREF key = 0;
  };
  void FreeImages();
  // The resource forms: the hot image, and the normal one by id (or derived from the hot one).
  DWORD LoadImages(bool bitmap, std::optional<QImage> hot, COLORREF hotKey, int normalId,
                   const std::function<std::optional<QImage>()>& loadNormal, COLORREF normalKey);
  DWORD TakeImages(Slot* kind, const CImage* hot, COLORREF hotKey, const CImage* normal, COLORREF normalKey);
  void LeaveHover();
  void OnClicked();
  // The slot drawn now: 0 when pressed or hovered (check box: pressed), else 1 when it holds one.
  const Slot& CurrentSlot() const;
  // Where the image goes, and the caption rectangle after it.
  CPoint PlaceImage(const CImage& image, BOOL hasCaption, const CRect& item, CRect* caption) const;
  void DrawSlotImage(CDC* dc, const Slot& slot, CPoint at, bool bitmap) const;

  BOOL m_showDisabledBitmap = TRUE;
  int m_imageMargin = 3;
  int m_pressedOffsetX = 1;
  int m_pressedOffsetY = 1;
  BOOL m_flat = TRUE;
  BOOL m_hover = FALSE;
  BOOL m_pressed = FALSE;
  BOOL m_focused = FALSE;
  BOOL m_disabled = FALSE;
  BOOL m_isDefault = FALSE;
  BOOL m_isCheckBox = FALSE;
  BOOL m_drawEdge = TRUE;
  COLORREF m_colors[6];  // hot background/text, normal, focused
  std::string m_tooltip;
  int m_checkState = 0;
  Slot m_icons[2];
  Slot m_bitmaps[2];
};

// The same button that also draws the focus rectangle while it is flat.
class CSkinFocusButton : public CSkinButton {
 public:
  CSkinFocusButton() { m_focusWhenFlat = TRUE; }
};

// A layout entry that creates button as a skinned button of the dialog.
CDialogLayout& AddSkinButton(CDialogLayout& layout, UINT id, std::string text, CRect dlu, DWORD style,
                             CSkinButton& button);
