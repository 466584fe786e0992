#pragma once

#include <string>
#include <vector>

#include "formula/smartsel/SelCond.h"
#include "formula/smartsel/SelListBar.h"

class CImage;

// The page "我的条件": the names of the saved condition sets, asked of the screening panel on every
// paint and click. A click on a name applies its set; the mark at the row's end deletes it after a
// question.
class CBlockSelfCond : public CBlockSelCond {
 public:
  explicit CBlockSelfCond(IPanelPageNode* node);
  ~CBlockSelfCond() override;
  using CBlockSelCond::OnLButtonUp;
  using CBlockSelCond::OnNotify;

  int GetScrollExtent() override { return static_cast<int>(FetchNames().size()); }
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL LoadSkin(BOOL reload) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;

  CSelListBar m_bar;
  int m_nRows = 0;
  int m_nListRowHeight = 0;
  CRect m_rcList;
  int m_nCurrent = -1;  // the name last applied
  CImage* m_pDelImage = nullptr;

 private:
  std::vector<std::string> FetchNames() const;
  // The delete mark of visible row k.
  CRect MarkRect(int k) const;
};
