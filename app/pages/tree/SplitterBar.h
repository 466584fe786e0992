#pragma once

#include <cstdint>

#include "platform/ui/Wnd.h"

// The node of a split tree that owns a splitter bar: where the bar may move, and what a drag
// ends in.
class CSplitterNode {
 public:
  virtual ~CSplitterNode() = default;
  virtual void MoveSplitter(const CRect& bar) = 0;
  virtual CRect GetNodeRect() const = 0;
};

// Width of every splitter bar in pixels; 0 once a bar was made with the layout design style off.
extern int g_nSplitterWidth;
// Control id of the next splitter bar.
extern UINT g_nNextSplitterId;

// The left (top) child's extent in a split of extent w with bar width d: a fixed size counts only
// inside (0, w), the left one first; otherwise the share of w − d, truncated. Shares that add up
// to 0 split evenly. -1 when the bar does not fit (d >= w).
int SplitExtent(int w, int d, int leftFixed, int rightFixed, int first, int second);

// The bar between the two children of a split, a child window of the view. It can be dragged
// while the view's splitter lock is off.
class CSplitterBar : public CWnd {
 public:
  // lock is the view's splitter lock, read whenever the mouse goes down.
  CSplitterBar(CWnd* ownerView, const std::int32_t* lock, CSplitterNode* node);
  using CWnd::Create;
  BOOL Create(bool vertical);

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;

  bool IsVertical() const { return m_bVertical != 0; }
  bool IsDragging() const { return m_bDragging != 0; }

 private:
  void SetSplitCursor() const;

  CWnd* m_pOwnerView;
  const std::int32_t* m_pLock;
  CSplitterNode* m_pNode;
  std::uint8_t m_bVertical = 0;
  CRect m_rcDrag;
  int m_nGrabX = 0;
  int m_nGrabY = 0;
  int m_bDragging = 0;
};
