#pragma once

#include <cstdint>

#include "platform/base/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollInfo.h"
#include "platform/ui/Wnd.h"

class CDC;

// A self-drawn scroll bar painted from the skin's "ScrollBar" images. Its owner drives it with
// SetScrollInfo and SetScrollPos and receives WM_HSCROLL / WM_VSCROLL from it as from a standard
// scroll bar (line, page and thumb-track codes; the bar's handle in lParam).
class CScrollBarWnd : public CWnd {
 public:
  CScrollBarWnd() = default;
  ~CScrollBarWnd() override;
  using CWnd::Create;

  virtual void RecalcLayout();
  virtual void DrawBar(CDC* dc);

  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  BOOL LoadSkin(BOOL = FALSE);
  BOOL SetScrollInfo(const SCROLLINFO* info, BOOL redraw = TRUE);
  int SetScrollPos(int pos, BOOL redraw = TRUE);
  int GetScrollPos() const { return m_info.nPos; }
  const SCROLLINFO& GetInfo() const { return m_info; }

  // The position for a cursor coordinate c along the axis; true when it changed.
  bool PositionFromCursor(int c);

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseLeave() override;
  void OnTimer(UINT_PTR id) override;

  CWnd* m_pOwner = nullptr;
  BOOL m_bHorizontal = TRUE;
  SCROLLINFO m_info;
  CRect m_rcClient;
  CRect m_rcTrack;
  CRect m_rcThumb;
  CRect m_rcFirstArrow;
  CRect m_rcSecondArrow;
  int m_nThumbLength = 0;
  BOOL m_bSecondPressed = FALSE;
  BOOL m_bFirstPressed = FALSE;
  BOOL m_bDragging = FALSE;
  int m_nGrabOffset = 0;
  BOOL m_bRepeating = FALSE;
  BOOL m_bFirstHot = FALSE;
  BOOL m_bSecondHot = FALSE;
  CImage m_surface;
  CImage* m_pBackground = nullptr;
  CImage* m_pFirstArrow = nullptr;
  CImage* m_pSecondArrow = nullptr;
  CImage* m_pThumbStart = nullptr;
  CImage* m_pThumbEnd = nullptr;
  CImage* m_pThumbMiddle = nullptr;

 private:
  static constexpr UINT_PTR kRepeatTimer = 2;
  static constexpr UINT kRepeatMs = 150;

  int ArrowLength() const;
  int Along(CPoint p) const { return m_bHorizontal ? p.x : p.y; }
  int FirstEnd() const { return m_bHorizontal ? m_rcFirstArrow.right : m_rcFirstArrow.bottom; }
  int SecondStart() const { return m_bHorizontal ? m_rcSecondArrow.left : m_rcSecondArrow.top; }
  int Available() const { return SecondStart() - FirstEnd(); }
  void ClampState();
  void ComputeThumb();
  void PlaceThumb();
  void Notify(UINT code, int pos = 0);
  void PressArrow(bool first);
  void DrawArrow(CDC* dc, CImage* image, const CRect& rect, int state);
  void Repaint();
};
