#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Gdi.h"
#include "platform/ui/Image.h"
#include "platform/ui/Wnd.h"

// The user clicked the notifier's message.
inline constexpr UINT UM_NOTIFIER_CLICKED = 0x844C;

// A small skinned pop-up that slides out of the screen edge where the taskbar is, shows a text
// for a while and slides back; hovering keeps it out, a click tells the notify window.
class CTaskbarNotifier : public CWnd {
 public:
  enum State { kHidden = 0, kAppearing = 1, kWaiting = 2, kDisappearing = 3 };
  enum Side { kTop = 1, kLeft = 2, kRight = 3, kBottom = 4 };
  enum FontStyle { kBold = 1, kItalic = 2, kUnderline = 4 };

  CTaskbarNotifier();
  ~CTaskbarNotifier() override;

  BOOL Create(CWnd* parent);
  // The background image; unless a component is -1 the window's region leaves out the pixels of
  // the colour (red, green, blue). False, changing nothing, when the file cannot be read.
  BOOL SetSkin(const std::string& path, int red = -1, int green = -1, int blue = -1);
  void SetTextFont(const std::string& face, int pointTenths, int normalStyle, int hoverStyle);
  void SetTextColors(COLORREF normal, COLORREF hover);
  void SetTextRect(const CRect& rect) { m_rcText = rect; }
  void SetCloseRect(const CRect& rect) { m_rcClose = rect; }
  void SetTimes(std::uint32_t toShow, std::uint32_t toLive, std::uint32_t toHide, int increment);
  void SetNotifyWindow(CWnd* wnd) { m_pNotifyWnd = wnd; }

  void Show(const std::string& text);
  void Hide();

  // The taskbar's side from the work area within the screen.
  static Side TaskbarSide(const CRect& workArea, CSize screen);

  State GetState() const { return static_cast<State>(m_nState); }
  Side GetDirection() const { return static_cast<Side>(m_nDirection); }
  const std::string& GetText() const { return m_strText; }
  CSize GetSkinSize() const { return {m_nWidth, m_nHeight}; }
  bool IsHovering() const { return m_bHovering; }
  CPoint GetPosition() const { return {m_nX, m_nY}; }
  std::uint32_t GetShowStep() const { return m_nShowStep; }
  std::uint32_t GetHideStep() const { return m_nHideStep; }
  const CRgn* GetRegion() const { return m_pRegion.get(); }

  void OnTimer(UINT_PTR id) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnPaint() override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseHover(UINT flags, CPoint point) override;
  void OnMouseLeave() override;
  void OnLButtonUp(UINT flags, CPoint point) override;

 private:
  void PlaceWindow();
  CRect WorkArea() const;
  // The position where the window is wholly out.
  CPoint ShownPosition(const CRect& work) const;

  CWnd* m_pParent = nullptr;
  CFont m_normalFont;
  CFont m_hoverFont;
  COLORREF m_crNormal = RGB(133, 146, 181);
  COLORREF m_crHover = RGB(10, 36, 106);
  HCURSOR m_hHandCursor = nullptr;
  CImage m_skin;
  std::unique_ptr<CRgn> m_pRegion;
  CRect m_rcText;
  CRect m_rcClose;
  std::int32_t m_nWidth = 100;
  std::int32_t m_nHeight = 100;
  std::string m_strText;
  bool m_bHovering = false;
  std::int32_t m_nState = kHidden;
  std::uint32_t m_nTimeToShow = 0;
  std::uint32_t m_nTimeToLive = 0;
  std::uint32_t m_nTimeToHide = 0;
  std::int32_t m_nIncrement = 2;
  std::uint32_t m_nShowStep = 0;
  std::uint32_t m_nHideStep = 0;
  std::int32_t m_nStartX = 0;
  std::int32_t m_nStartY = 0;
  std::int32_t m_nX = 0;
  std::int32_t m_nY = 0;
  std::int32_t m_nDirection = 0;
  CWnd* m_pNotifyWnd = nullptr;
};
