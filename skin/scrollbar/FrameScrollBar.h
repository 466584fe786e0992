#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ScrollInfo.h"
#include "platform/ui/Wnd.h"

class CDC;

// A scroll bar of the scroll-bar frame, painted in code: dark-red lines on black, two arrow
// boxes and a hatched thumb. It keeps its own scroll state (SBM_SETSCROLLINFO /
// SBM_GETSCROLLINFO) and tells its parent of presses, repeats and drags with WM_VSCROLL (with
// SBS_VERT) or WM_HSCROLL and the standard codes.
class CFrameScrollBar : public CWnd {
 public:
  // Part codes: those of the scroll notifications.
  static constexpr int kFirstArrow = 0;
  static constexpr int kSecondArrow = 1;
  static constexpr int kPageBefore = 2;
  static constexpr int kPageAfter = 3;
  static constexpr int kThumb = 5;
  static constexpr UINT_PTR kDelayTimer = 200;
  static constexpr UINT_PTR kRepeatTimer = 100;

  CFrameScrollBar();
  ~CFrameScrollBar() override;
  using CWnd::Create;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

  int HitTest(int x, int y) const;
  CRect GetPartRect(int part) const;
  int ThumbLength() const;
  int ThumbOffset() const;
  const SCROLLINFO& GetState() const { return m_info; }
  bool IsVertical() const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnTimer(UINT_PTR id) override;

 private:
  int Track() const;
  int ArrowExtent() const;
  int Along(CPoint point) const { return IsVertical() ? point.y : point.x; }
  void Step();
  void Notify(UINT code, int pos = 0);
  void DrawBar(CDC* dc);
  void DrawArrowBox(CDC* dc, const CRect& box, bool first);

  SCROLLINFO m_info;
  int m_nLength = 0;
  int m_nArrowSize = 18;
  BOOL m_bDragging = FALSE;
  BOOL m_bRepeating = FALSE;
  BOOL m_bPaused = FALSE;
  int m_nDragStartX = 0;
  int m_nDragStartY = 0;
  int m_nDragStartPos = -1;
  int m_nPressedPart = -1;
  CImage m_surface;
};
