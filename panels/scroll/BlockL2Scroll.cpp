#include "panels/scroll/BlockL2Scroll.h"

#include <algorithm>

#include "platform/base/VirtualKeys.h"
#include "platform/ui/Messages.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/fonts/SharedFonts.h"
#include "skin/scrollbar/ScrollCode.h"

CBlockL2Scroll::CBlockL2Scroll(IPanelPageNode* node) : CBlockWnd(node) {}

int CBlockL2Scroll::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, static_cast<UINT>(-1));
  return 0;
}

void CBlockL2Scroll::OnDestroy() {
  CBlockWnd::OnDestroy();
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.DestroyWindow();
}

void CBlockL2Scroll::CalcVisibleRows() {
  m_nVisibleRows = m_nRowHeight > 0 ? (m_rcClient.bottom - m_rcClient.top) / m_nRowHeight : 0;
  m_nVisibleRows = std::max(m_nVisibleRows, 1);
}

void CBlockL2Scroll::RecalcLayout() {
  m_nTitleHeight = static_cast<std::int16_t>(SharedFonts().MainCell().height + 2);
  m_nRowHeight = static_cast<std::int16_t>(GetRowHeight());
  m_rcExtraCopy = m_rcDraw;
  m_rcExtraCopy.bottom = m_rcDraw.top + m_nTitleHeight;
  m_rcClient = m_rcDraw;
  m_rcClient.top = m_rcDraw.top + m_nTitleHeight;
  CalcVisibleRows();
  const bool hasBar = m_scrollBar.GetSafeHwnd() != nullptr;
  if (GetRowCount() > m_nVisibleRows && m_nBarWidth < m_rcDraw.Width()) {
    if (hasBar)
      m_scrollBar.MoveWindow(m_rcDraw.right - m_nBarWidth, m_rcDraw.top + m_nTitleHeight, m_nBarWidth,
                             m_rcDraw.Height() - m_nTitleHeight, FALSE);
    m_bBarShown = 1;
    m_rcClient.right = m_rcDraw.right - m_nBarWidth - 2;
  } else {
    if (hasBar) m_scrollBar.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    m_bBarShown = 0;
  }
}

BOOL CBlockL2Scroll::UpdateScrollBar(BOOL relayout) {
  const int rows = GetRowCount();
  if (rows > m_nVisibleRows) {
    if (relayout && !m_bBarShown) RecalcLayout();
    m_nMaxFirstRow = rows - m_nVisibleRows;
  } else {
    if (relayout && m_bBarShown) RecalcLayout();
    m_nMaxFirstRow = 0;
  }
  if (m_nFirstRow > m_nMaxFirstRow) m_nFirstRow = m_nMaxFirstRow;
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = m_nMaxFirstRow;
  info.nPage = static_cast<UINT>(m_nVisibleRows);
  info.nPos = m_nFirstRow;
  info.nTrackPos = 0;
  return m_scrollBar.SetScrollInfo(&info, TRUE);
}

void CBlockL2Scroll::ScrollTo(int row) {
  row = std::clamp(row, 0, std::max(m_nMaxFirstRow, 0));
  if (row == m_nFirstRow) return;
  m_nFirstRow = row;
  m_scrollBar.SetScrollPos(m_nFirstRow, TRUE);
  OnScrolled();
  if (GetSafeHwnd() != nullptr) {
    Invalidate(TRUE);
    UpdateWindow();
  }
  RefreshTip();
}

void CBlockL2Scroll::OnVScroll(UINT code, UINT pos, CWnd* bar) {
  ScrollTo(ScrollCodeTarget(code, pos, bar, m_nFirstRow, m_nVisibleRows, m_nMaxFirstRow).value_or(m_nFirstRow));
}

BOOL CBlockL2Scroll::OnMouseWheel(UINT, short delta, int, int) {
  if (!m_bBarShown) return FALSE;
  ScrollTo(m_nFirstRow - delta / 120);
  return TRUE;
}

BOOL CBlockL2Scroll::OnKeyDown(UINT vk) {
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  UINT code = 0;
  switch (vk) {
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    case VK_UP: code = ctrl ? SB_LINEUP : SB_PAGEUP; break;
    case VK_DOWN: code = ctrl ? SB_LINEDOWN : SB_PAGEDOWN; break;
    default: return CBlockWnd::OnKeyDown(vk);
  }
  if (GetSafeHwnd() != nullptr)
    SendMessage(WM_VSCROLL, MAKEWPARAM(static_cast<WORD>(code), 0), 0);
  else
    OnVScroll(code, 0, nullptr);
  return TRUE;
}

void CBlockL2Scroll::OnLButtonUp(UINT flags, int x, int y) {
  for (UINT i = 0; i < 10; ++i) {
    const CRect& button = m_rcCaptionButtons[i];
    if (!button.IsRectEmpty() && button.PtInRect(CPoint(x, y))) OnMenuCommand(kCaptionButtonCommand + i, 0);
  }
  CBlockWnd::OnLButtonUp(flags, x, y);
}
