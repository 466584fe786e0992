/*
 * Places the bar beside a row list and keeps the first row shown. Layout must run before Scroll,
 * which moves within the m_nVisible and m_nMax computed there.
 */
#include "formula/smartsel/SelListBar.h"

#include <algorithm>

#include "platform/ui/ScrollInfo.h"
#include "skin/scrollbar/ScrollCode.h"

BOOL CSelListBar::Create(CWnd* parent) {
  if (!m_bar.Create(WS_CHILD | SBS_VERT, CRect(), parent, static_cast<UINT>(-1))) return FALSE;
  m_bar.LoadSkin(FALSE);
  return TRUE;
}

bool CSelListBar::Layout(const CRect& area, int rows, int rowHeight, CRect& list) {
  list = area;
  // Counts whole rows: a height of 105 with rows of 20 fits 5, so 12 rows give an m_nMax of 7.
  m_nVisible = rowHeight > 0 ? area.Height() / rowHeight : 0;
  const bool show = rows > m_nVisible && area.Width() > kWidth;
  if (show) {
    // The list ends 11 pixels before the right edge and the bar starts 12 before it, so they share
    // one column.
    list.right = area.right - (kWidth - 1);
    if (m_bar.GetSafeHwnd() != nullptr) {
      m_bar.MoveWindow(area.right - kWidth, area.top, kWidth, area.Height(), TRUE);
      m_bar.ShowWindow(SW_SHOW);
    }
  } else if (m_bar.GetSafeHwnd() != nullptr) {
    m_bar.ShowWindow(SW_HIDE);
  }
  m_nFirst = 0;
  m_nMax = std::max(rows - m_nVisible, 0);
  if (m_bar.GetSafeHwnd() != nullptr) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = m_nMax;
    info.nPage = static_cast<UINT>(std::max(m_nVisible, 0));
    info.nPos = m_nFirst;
    m_bar.SetScrollInfo(&info, TRUE);
  }
  const bool changed = show != m_bShown;
  m_bShown = show;
  return changed;
}

bool CSelListBar::Scroll(UINT code, UINT pos, CWnd* bar) {
  const int next =
      std::clamp(ScrollCodeTarget(code, pos, bar, m_nFirst, m_nVisible, m_nMax).value_or(m_nFirst), 0, m_nMax);
  if (next == m_nFirst) return false;
  m_nFirst = next;
  if (m_bar.GetSafeHwnd() != nullptr) m_bar.SetScrollPos(m_nFirst, TRUE);
  return true;
}
