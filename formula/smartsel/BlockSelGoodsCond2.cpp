/*
 * Shows one condition class as a row of group tabs over a three-column item list, and turns clicks
 * into choices. RecalcLayout places the tabs, the list and the bar, and TabRect and CellRect work
 * out single places from that. The bar counts in rows, not items, so m_bar.m_nFirst * kColumns is
 * the first item shown. A change of m_nCurTab changes the number of rows, so RecalcLayout must run
 * before the next paint.
 */
#include "formula/smartsel/BlockSelGoodsCond2.h"

#include <algorithm>

#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

CBlockSelGoodsCond2::CBlockSelGoodsCond2(IPanelPageNode* node, std::uint8_t index) : CBlockSelCond(node, index) {
  m_nBkMode = kBkImageWidthLimited;
}

CBlockSelGoodsCond2::~CBlockSelGoodsCond2() = default;

int CBlockSelGoodsCond2::OnCreate(LPCREATESTRUCT cs) {
  m_bar.Create(this);
  return CBlockSelCond::OnCreate(cs);
}

BOOL CBlockSelGoodsCond2::LoadSkin(BOOL reload) {
  if (reload) m_bar.m_bar.LoadSkin(TRUE);
  CBlockSelCond::LoadSkin(reload);
  // Set after the base's LoadSkin, so that this image is the one that stays.
  m_pBkImage = GetSkinManager()->GetImage("BlockSelGoodsCond", "bk_ground", "image");
  return TRUE;
}

int CBlockSelGoodsCond2::GetScrollExtent() {
  if (m_nCurTab < 0 || m_nCurTab >= static_cast<int>(m_groups.size())) return 0;
  const int n = static_cast<int>(m_groups[static_cast<std::size_t>(m_nCurTab)]->items.size());
  // Rounds up to full rows: 7 items give (7 + 2) / 3 = 3, and an empty group gives 0.
  return (n + kColumns - 1) / kColumns;
}

CRect CBlockSelGoodsCond2::TabRect(int g) const {
  const int n = static_cast<int>(m_groups.size());
  if (n == 0) return CRect();
  // The remainder is added to each tab's width, and the last tab is clipped to the right edge: 200
  // for 3 tabs gives 66 + 2 = 68, so the tabs start at 0, 68 and 136 and the last is 64 wide.
  const int w = m_rcTabs.Width() / n + m_rcTabs.Width() % n;
  const int left = m_rcTabs.left + g * w;
  return CRect(left, m_rcTabs.top, std::min(left + w, m_rcTabs.right), m_rcTabs.bottom);
}

CRect CBlockSelGoodsCond2::CellRect(int i) const {
  // The row counts from the first one shown: with m_nFirst at 2, item 7 falls in row 7 / 3 - 2 =
  // 0, column 1.
  const int row = i / kColumns - m_bar.m_nFirst;
  if (row < 0 || row >= m_bar.m_nVisible) return CRect();
  const int w = m_rcList.Width() / kColumns + m_rcList.Width() % kColumns;
  const int left = m_rcList.left + (i % kColumns) * w;
  const int top = m_rcList.top + row * m_nItemRowHeight;
  return CRect(left, top, std::min(left + w, m_rcList.right), top + m_nItemRowHeight);
}

void CBlockSelGoodsCond2::RecalcLayout() {
  const int m = Margin();
  m_nItemRowHeight = ListFontHeight() + m;
  m_rcTabs = CRect(m_rcDraw.left + 4 * m, m_rcDraw.top, m_rcDraw.right - 2 * m, m_rcDraw.top + ListFontHeight() + m);
  const CRect area(m_rcTabs.left, m_rcTabs.bottom, m_rcDraw.right, m_rcDraw.bottom);
  const bool changed = m_bar.Layout(area, GetScrollExtent(), m_nItemRowHeight, m_rcList);
  // Without the bar the list ends where the tabs end, leaving the same margin on the right.
  if (!m_bar.m_bShown) m_rcList.right = m_rcTabs.right;
  // m_rcList depends on the bar, so the layout runs again until the bar reports no change.
  if (changed) RecalcLayout();
}

void CBlockSelGoodsCond2::OnDraw(CDC* dc) {
  CBlockSelCond::OnDraw(dc);
  const COLORREF* scheme = GetColorScheme();
  // Asked anew for each paint, so this page keeps no copy of the choice that could go stale.
  const std::vector<CXGCondItem> chosen = FetchChosen();
  dc->SetBkMode(TRANSPARENT);
  CFont* old = dc->SelectObject(ListFont());
  for (int g = 0; g < static_cast<int>(m_groups.size()); ++g) {
    dc->SetTextColor(scheme[g == m_nCurTab ? 48 : 10]);
    dc->DrawText(m_groups[static_cast<std::size_t>(g)]->name, TabRect(g), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  CPen separator(PS_SOLID, 1, scheme[5]);
  CPen* oldPen = dc->SelectObject(&separator);
  dc->MoveTo(m_rcTabs.left, m_rcTabs.bottom - 1);
  dc->LineTo(m_rcTabs.right, m_rcTabs.bottom - 1);
  // The old pen goes back before separator is destroyed, as a pen must not be deleted while
  // selected into a DC.
  dc->SelectObject(oldPen);
  if (m_nCurTab >= 0 && m_nCurTab < static_cast<int>(m_groups.size())) {
    dc->SelectObject(ListFont());
    const CSelCondGroup& group = *m_groups[static_cast<std::size_t>(m_nCurTab)];
    for (int i = m_bar.m_nFirst * kColumns; i < static_cast<int>(group.items.size()); ++i) {
      const CRect cell = CellRect(i);
      // Items come in row order, so the first empty cell means that the visible rows are used up.
      if (cell.IsRectEmpty()) break;
      const std::string& text = group.items[static_cast<std::size_t>(i)]->text;
      dc->SetTextColor(scheme[IsChosen(chosen, group.name, text) ? 48 : 3]);
      dc->DrawText(text, cell, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
  }
  dc->SelectObject(old);
}

void CBlockSelGoodsCond2::OnLButtonUp(UINT, int x, int y) {
  const CPoint p(x, y);
  for (int g = 0; g < static_cast<int>(m_groups.size()); ++g) {
    if (!TabRect(g).PtInRect(p)) continue;
    m_nCurTab = g;
    RecalcLayout();
    Invalidate();
    UpdateWindow();
    return;
  }
  if (!m_rcList.PtInRect(p) || m_nCurTab < 0 || m_nCurTab >= static_cast<int>(m_groups.size()) ||
      m_nItemRowHeight <= 0)
    return;
  // Must stay the same formula as in CellRect, or clicks would land on a neighbouring column.
  const int w = m_rcList.Width() / kColumns + m_rcList.Width() % kColumns;
  const int column = w > 0 ? std::min((p.x - m_rcList.left) / w, kColumns - 1) : 0;
  // With m_nFirst at 2, a click in the second visible row and third column gives (1 + 2) * 3 + 2 =
  // 11.
  const int index = ((p.y - m_rcList.top) / m_nItemRowHeight + m_bar.m_nFirst) * kColumns + column;
  CSelCondGroup& group = *m_groups[static_cast<std::size_t>(m_nCurTab)];
  // The last row may be partly filled: with 7 items, a click beside the last one gives index 7 or
  // 8.
  if (index >= static_cast<int>(group.items.size())) return;
  if (Choose(m_nCurTab, group.items[static_cast<std::size_t>(index)].get())) {
    Invalidate();
    UpdateWindow();
  }
}

void CBlockSelGoodsCond2::OnVScroll(UINT code, UINT pos, CWnd* bar) {
  if (!m_bar.Scroll(code, pos, bar)) return;
  Invalidate();
  UpdateWindow();
}
