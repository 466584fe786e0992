// The splitter bar between two children of a split and the split geometry rule.
#include "app/pages/tree/SplitterBar.h"

#include <algorithm>

#include "core/util/ColorScheme.h"
#include "panels/base/BlockWnd.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"

int g_nSplitterWidth = 1;
UINT g_nNextSplitterId = 10000;

namespace {
// The colour-scheme entry of small borders.
constexpr int kColorSmallBorder = 5;
}  // namespace

int SplitExtent(int w, int d, int leftFixed, int rightFixed, int first, int second) {
  if (d >= w) return -1;
  if (leftFixed > 0 && leftFixed < w) return leftFixed;
  if (rightFixed > 0 && rightFixed < w) return w - rightFixed - d;
  if (first + second == 0) first = second = 1;
  return static_cast<int>(static_cast<long long>(w - d) * first / (first + second));
}

CSplitterBar::CSplitterBar(CWnd* ownerView, const std::int32_t* lock, CSplitterNode* node)
    : m_pOwnerView(ownerView), m_pLock(lock), m_pNode(node) {
  if (!g_bLayoutEdit) g_nSplitterWidth = 0;
}

BOOL CSplitterBar::Create(bool vertical) {
  m_bVertical = vertical ? 1 : 0;
  return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(), m_pOwnerView, g_nNextSplitterId++);
}

void CSplitterBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (g_bLayoutEdit) {
    CPen pen(PS_SOLID, g_nSplitterWidth, GetColorScheme()[kColorSmallBorder]);
    CPen* old = dc.SelectObject(&pen);
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(0, 0);
    if (IsVertical())
      dc.LineTo(0, client.bottom);
    else
      dc.LineTo(client.right, 0);
    dc.SelectObject(old);
    return;
  }
  CRect inParent = client;
  ClientToScreen(&inParent);
  GetParent()->ScreenToClient(&inParent);
  GetParent()->SendMessage(UM_PAINT_PARENT_BK, reinterpret_cast<WPARAM>(static_cast<CDC*>(&dc)),
                           reinterpret_cast<LPARAM>(&inParent));
}

void CSplitterBar::SetSplitCursor() const { SetCursor(LoadStandardCursor(IsVertical() ? IDC_SIZEWE : IDC_SIZENS)); }

void CSplitterBar::OnLButtonDown(UINT, CPoint point) {
  if (m_pLock != nullptr && *m_pLock != 0) return;
  const CRect node = m_pNode->GetNodeRect();
  if ((IsVertical() ? node.Width() : node.Height()) < g_nSplitterWidth) return;
  SetCapture();
  m_bDragging = 1;
  m_nGrabX = point.x;
  m_nGrabY = point.y;
  GetClientRect(&m_rcDrag);
  ClientToScreen(&m_rcDrag);
  m_pOwnerView->ScreenToClient(&m_rcDrag);
  SetSplitCursor();
}

void CSplitterBar::OnMouseMove(UINT, CPoint point) {
  if (m_pLock == nullptr || *m_pLock == 0) SetSplitCursor();
  if (!m_bDragging) return;
  ClientToScreen(&point);
  m_pOwnerView->ScreenToClient(&point);
  const CRect node = m_pNode->GetNodeRect();
  if (IsVertical()) {
    if (point.x <= node.left || point.x >= node.right) return;
    const int left =
        std::clamp(point.x - m_nGrabX, static_cast<int>(node.left), static_cast<int>(node.right) - g_nSplitterWidth);
    m_rcDrag = CRect(left, m_rcDrag.top, left + g_nSplitterWidth, m_rcDrag.bottom);
  } else {
    if (point.y <= node.top || point.y >= node.bottom) return;
    const int top =
        std::clamp(point.y - m_nGrabY, static_cast<int>(node.top), static_cast<int>(node.bottom) - g_nSplitterWidth);
    m_rcDrag = CRect(m_rcDrag.left, top, m_rcDrag.right, top + g_nSplitterWidth);
  }
  MoveWindow(m_rcDrag);
  Invalidate();
}

void CSplitterBar::OnLButtonUp(UINT, CPoint) {
  if (!m_bDragging) return;
  ReleaseCapture();
  m_bDragging = 0;
  m_pNode->MoveSplitter(m_rcDrag);
}
