#pragma once

#include <QImage>
#include <QPalette>
#include <QRect>

#include <memory>
#include <string>

#include "platform/ui/Gdi.h"
#include "skin/hook/SubclassWnd.h"

class QPainter;
class QWidget;

// Gives a captioned dialog the theme's caption, frame and caption buttons. The window loses the
// desktop's frame; its client area is inset by the border metrics, and the skinner paints and
// hit-tests the margins: the caption moves the window, a resizable one sizes by its borders, and
// a caption button fires when the mouse is released over the button it was pressed on; a right
// click on the caption opens the window's system menu.
class CSubclassDialog : public CSubclassWnd {
 public:
  CSubclassDialog() : CSubclassWnd(kSkinDialog) {}
  ~CSubclassDialog() override;

  BOOL LoadTheme(const std::string& themePath);
  BOOL IsLoaded() const { return m_loaded; }
  BOOL AttachHwnd(HWND hwnd) override;
  // Gives the window its caption back and detaches (the hook's removal).
  void Release();

  // Hit code of a point in window coordinates.
  UINT HitTest(QPoint point) const;
  // The state frame a caption button shows (0 normal, 1 hot, 2 pressed, 3 unavailable), by hit code.
  int ButtonState(UINT hit) const;
  // Border metrics: caption height, left, right and bottom widths.
  CRect Margins() const { return m_margins; }
  UINT UnavailableButton() const { return m_unavailable; }
  // The close button works while the system menu's close item is not grayed.
  bool CloseEnabled() const;
  // The picture of the caption (window width x caption height).
  QImage PaintCaption(bool withButtons) const;

 protected:
  BOOL WindowProc(QEvent* event) override;

 private:
  struct Button {
    UINT hit;
    const QImage* bitmap;
    QRect rect;
  };
  std::vector<Button> CaptionButtons() const;
  void PaintFrame(QPainter& painter) const;
  void BuildRegion();
  void Action(UINT hit);
  bool Available(UINT hit) const;
  // The system menu at the screen point, its items enabled by the window's state and boxes.
  void ShowSystemMenu(QPoint screen);

  bool m_loaded = false;
  std::shared_ptr<const QImage> m_left, m_top, m_right, m_bottom, m_max, m_min, m_close, m_restore, m_help;
  COLORREF m_captionText = 0, m_captionGray = 0, m_face = 0, m_buttonText = 0, m_transparent = 0;
  QPalette m_palette;  // the window's before attaching
  bool m_ownPalette = false;
  bool m_resizable = false, m_minBox = false, m_maxBox = false, m_sysMenu = false, m_contextHelp = false;
  bool m_captioned = false;
  CRect m_margins;  // left, caption height, right, bottom height
  bool m_active = true;
  UINT m_pressed = 0;
  UINT m_hot = 0;
  UINT m_unavailable = 0;
  std::unique_ptr<CBrush> m_faceBrush;
};
