#pragma once

#include <string>

#include "platform/ui/Gdi.h"
#include "platform/ui/Wnd.h"

// Posted by a one-line tip to itself: wParam 1 lays it out and shows it, 0 hides it.
inline constexpr UINT MsgTipShow = 0x8579;

// A small translucent one-line tip: a rounded body with a pointer, anchored at a point. The
// queue panels and the status bar's connection indicator each own one; as the connection tip
// (mode 1) a click on it opens the login dialog.
class CTipBS : public CWnd {
 public:
  using CWnd::Create;
  static constexpr BYTE kAlpha = 192;
  static constexpr COLORREF kConnectionFrame = RGB(7, 145, 229);

  CTipBS();
  // A 20 × 10 layered pop-up owned by the parent, at constant alpha 192.
  BOOL Create(CWnd* parent);
  // Keeps the text and the anchor (screen coordinates) and posts itself MsgTipShow (1).
  void SetText(const std::string& text, int x, int y);
  // The layout and the move (MsgTipShow 1).
  void LayOut();

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnSetFocus(CWnd* oldWnd) override;

  // 0 plain, 1 the connection tip.
  int m_nMode = 0;
  const std::string& GetText() const { return m_strText; }
  const CRect& GetTextRect() const { return m_rcText; }
  const CRgn& GetBodyRegion() const { return m_body; }
  const CRgn& GetPointerRegion() const { return m_pointer; }

 private:
  std::string m_strText;
  int m_nAnchorX = -1;
  int m_nAnchorY = -1;
  CRect m_rcText;
  CRgn m_body;
  CRgn m_pointer;
};
