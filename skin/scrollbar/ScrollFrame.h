#pragma once

#include <memory>

#include "platform/ui/Wnd.h"
#include "skin/scrollbar/FrameScrollBar.h"

class QObject;

// The frame lays out its inner window again (the wrapped control's size changed).
inline constexpr UINT UM_SCROLLFRAME_LAYOUT = WM_USER + 100;

// A frame around a scrolling control (a report list) that shows two code-painted scroll bars in
// place of the control's own: the control sits at full size inside a smaller inner window, which
// clips its bars away. The frame keeps the bars in step with the control and forwards their
// actions to it as scroll messages.
class CScrollFrame : public CWnd {
 public:
  static constexpr UINT kHorizontalBarId = 100;
  static constexpr UINT kVerticalBarId = 101;
  static constexpr UINT kInnerId = 102;

  CScrollFrame();
  ~CScrollFrame() override;

  CWnd* m_pControl = nullptr;
  CWnd m_inner;
  CFrameScrollBar m_horizontal;
  CFrameScrollBar m_vertical;
  BOOL m_bForwarding = FALSE;

  // Where the control lies inside the frame: its window less the borders it gave up.
  CRect ContentRect() const;
  bool ShowsVertical() const;
  bool ShowsHorizontal() const;
  // What the control's erase does for the bars: takes the control's scroll state into each bar
  // whose state differs.
  void SyncBarsWithControl();

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnHScroll(UINT code, UINT pos, CWnd* bar) override;
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;

 private:
  friend BOOL SkinWndScroll(CScrollFrame* frame, CWnd* control);
  void LayoutInner();
  void LayoutBarsAndControl();
  void Forward(UINT message, UINT code, UINT pos, CFrameScrollBar& bar);
  bool VerticalOnLeft() const;

  DWORD m_controlStyle = 0;    // the control's style before it gave up its border
  DWORD m_controlExStyle = 0;
  std::unique_ptr<QObject> m_controlFilter;
};

// Puts the frame around control: the frame takes the control's parent, id, border and client
// edge, and the control becomes a child of the frame's inner window. The caller then places the
// frame where the control was meant to be.
BOOL SkinWndScroll(CScrollFrame* frame, CWnd* control);
