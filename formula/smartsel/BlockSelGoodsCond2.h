#pragma once

#include <vector>

#include "formula/smartsel/SelCond.h"
#include "formula/smartsel/SelListBar.h"

// The tab editor of the scope class (and of the rating class): the group names a row of tabs, the
// current tab's items in three columns under them, with a bar of its own.
class CBlockSelGoodsCond2 : public CBlockSelCond {
 public:
  static constexpr int kColumns = 3;

  CBlockSelGoodsCond2(IPanelPageNode* node, std::uint8_t index);
  ~CBlockSelGoodsCond2() override;
  using CBlockSelCond::OnLButtonUp;

  int GetScrollExtent() override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  BOOL LoadSkin(BOOL reload) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;

  // The tab of group g.
  CRect TabRect(int g) const;
  // The cell of the current tab's item i, empty when it is not shown.
  CRect CellRect(int i) const;

  CSelListBar m_bar;
  int m_nCurTab = 0;
  int m_nItemRowHeight = 0;
  CRect m_rcTabs;
  CRect m_rcList;
};
