// Split views: a tree of child windows with splitter bars, fixed sizes in character cells.
#include "app/pages/view/SplitView.h"

#include <algorithm>

#include "skin/fonts/SharedFonts.h"

namespace {
// Rounds up, so a partly covered cell counts whole: 101 pixels at 8 per cell give 13. A cell size
// of zero or less gives 0.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }
}  // namespace

CSplitNode::CSplitNode(CSplitView* ownerView, CSplitNode* parent) : m_pOwnerView(ownerView), m_pParent(parent) {}

CSplitNode::~CSplitNode() {
  m_pWindow = nullptr;
  // The subtrees go first, so the bars deeper down are destroyed before this node's own bar.
  m_pLeft.reset();
  m_pRight.reset();
  if (m_pBar != nullptr) m_pBar->DestroyWindow();
}

// Turns a leaf into an inner node: its window moves down into one child and the new window takes
// the other. Call it on a leaf only, since existing children would be replaced.
void CSplitNode::Split(bool sideBySide, bool oldWindowFirst, int percentage, CWnd* newWindow) {
  m_pBar = std::make_unique<CSplitterBar>(m_pOwnerView, &m_pOwnerView->m_nSplitterLock, this);
  m_pBar->Create(sideBySide);
  m_pLeft = std::make_unique<CSplitNode>(m_pOwnerView, this);
  m_pRight = std::make_unique<CSplitNode>(m_pOwnerView, this);
  // The value is cut to 16 bits before the clamp: 65566 counts as 30, while 40000 turns negative
  // and ends as 0.
  const int share = std::clamp<int>(static_cast<std::int16_t>(percentage), 0, 100);
  m_nFirstShare = share;
  m_nSecondShare = 100 - share;
  (oldWindowFirst ? m_pLeft : m_pRight)->m_pWindow = m_pWindow;
  (oldWindowFirst ? m_pRight : m_pLeft)->m_pWindow = newWindow;
  m_pWindow = nullptr;
  Layout(m_rect);
}

// Recurses into the left child and loops on into the right one, so a long chain of right children
// adds no stack depth.
void CSplitNode::Layout(int left, int top, int right, int bottom) {
  CSplitNode* node = this;
  CRect rect(left, top, right, bottom);
  while (node != nullptr) {
    node->m_rect = rect;
    if (node->m_pBar == nullptr) {
      if (node->m_pWindow != nullptr && node->m_pWindow->GetSafeHwnd() != nullptr) {
        node->m_pWindow->MoveWindow(rect);
        node->m_pWindow->Invalidate();
      }
      return;
    }
    // Must come first: it sets the two child rectangles that the next lines read.
    node->PlaceChildren();
    node->m_pLeft->Layout(node->m_pLeft->m_rect);
    rect = node->m_pRight->m_rect;
    node = node->m_pRight.get();
  }
}

// Finds e, the extent of the first child. With an extent of 800, a bar of 4, cells of 8 and a
// second child fixed at 20 cells, e is 800 - 160 - 4 = 636. A fixed first child wins over a fixed
// second one.
void CSplitNode::PlaceChildren() {
  const bool vertical = m_pBar->IsVertical();
  const int cell = vertical ? SharedFonts().MainCell().width : SharedFonts().MainCell().height + 1;
  const int extent = vertical ? m_rect.Width() : m_rect.Height();
  const int d = g_nSplitterWidth;
  // A fixed cell count counts only inside (0, extent), compared with the pixel extent itself.
  const int leftCells = m_pLeft->m_nFixedSize > 0 && m_pLeft->m_nFixedSize < extent ? m_pLeft->m_nFixedSize : 0;
  const int rightCells = m_pRight->m_nFixedSize > 0 && m_pRight->m_nFixedSize < extent ? m_pRight->m_nFixedSize : 0;
  // A negative e means no room: both children collapse to nothing and the bar takes the whole
  // rectangle.
  int e = -1;
  if (d < extent) {
    if (leftCells > 0)
      e = leftCells * cell;
    else if (rightCells > 0)
      e = extent - rightCells * cell - d;
    else
      e = SplitExtent(extent, d, 0, 0, m_nFirstShare, m_nSecondShare);
  }
  CRect a = m_rect;
  CRect b = m_rect;
  CRect bar = m_rect;
  if (vertical) {
    if (e < 0) {
      a.right = a.left;
      b.left = b.right;
    } else {
      bar = CRect(m_rect.left + e, m_rect.top, m_rect.left + e + d, m_rect.bottom);
      a.right = bar.left;
      b.left = bar.right;
    }
  } else {
    if (e < 0) {
      a.bottom = a.top;
      b.top = b.bottom;
    } else {
      bar = CRect(m_rect.left, m_rect.top + e, m_rect.right, m_rect.top + e + d);
      a.bottom = bar.top;
      b.top = bar.bottom;
    }
  }
  if (m_pBar->GetSafeHwnd() != nullptr) m_pBar->MoveWindow(bar);
  m_pLeft->m_rect = a;
  m_pRight->m_rect = b;
}

void CSplitNode::MoveSplitter(const CRect& bar) {
  if (m_pBar == nullptr) return;
  if (m_pBar->GetSafeHwnd() != nullptr) m_pBar->MoveWindow(bar);
  const bool vertical = m_pBar->IsVertical();
  const int cell = vertical ? SharedFonts().MainCell().width : SharedFonts().MainCell().height + 1;
  if (vertical) {
    // From here on the shares hold pixel extents instead of percentages.
    m_nFirstShare = bar.left - m_rect.left;
    m_nSecondShare = m_rect.right - (bar.left + g_nSplitterWidth);
  } else {
    m_nFirstShare = bar.top - m_rect.top;
    m_nSecondShare = m_rect.bottom - (bar.top + g_nSplitterWidth);
  }
  // A dragged fixed child snaps up to whole cells, and Layout then places the bar by that count.
  if (m_pLeft->m_nFixedSize != 0)
    m_pLeft->m_nFixedSize = CeilDiv(m_nFirstShare, cell);
  else if (m_pRight->m_nFixedSize != 0)
    m_pRight->m_nFixedSize = CeilDiv(m_nSecondShare, cell);
  Layout(m_rect);
}

// The bars point to this view and its m_nSplitterLock, so the tree goes first.
CSplitView::~CSplitView() { m_pRoot.reset(); }

BOOL CSplitView::PreCreateWindow(CREATESTRUCT& cs) {
  cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
  return CView::PreCreateWindow(cs);
}

void CSplitView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  if (m_pRoot != nullptr) m_pRoot->Layout(0, 0, cx, cy);
  // A font change is noticed at the next resize, after the tree was laid out.
  if (m_nFontSizeClass != SharedFonts().SizeClass()) {
    OnFontChanged();
    m_nFontSizeClass = static_cast<std::uint16_t>(SharedFonts().SizeClass());
  }
}
