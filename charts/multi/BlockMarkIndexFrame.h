/*
 * Holds an index group between two buttons and turns their clicks into slides of that group.
 * Layout gives the buttons side strips and the group the space between them, above the bottom
 * band. Refreshes, quote changes and page activation are passed on to the group.
 */
#pragma once

#include <memory>

#include "panels/base/BlockWnd.h"
#include "platform/ui/HoverButton.h"

class CBlockIndexGroup;

// The index carousel (panel type 31): the index group between a previous and a next button, over
// a skinned bottom band.
class CBlockMarkIndexFrame : public CBlockWnd {
 public:
  static constexpr UINT kCmdPrevious = 41202;
  static constexpr UINT kCmdNext = 41203;

  explicit CBlockMarkIndexFrame(IPanelPageNode* node = nullptr);
  ~CBlockMarkIndexFrame() override;

  using CBlockWnd::OnNotify;
  int OnCreate(LPCREATESTRUCT cs) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  BOOL LoadSkin(BOOL reload) override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Refresh() override;
  void CollectStocks(std::vector<int>& ids) override;
  void OnQuotesChanged() override;
  void OnPageActivate() override;

  CBlockIndexGroup* GetGroup() const { return m_pGroup.get(); }

  // Null until OnCreate has made it.
  std::unique_ptr<CBlockIndexGroup> m_pGroup;
  std::unique_ptr<CHoverButton> m_btnPrevious;
  std::unique_ptr<CHoverButton> m_btnNext;
  // Borrowed from the skin manager and fetched again by LoadSkin; the frame does not delete it.
  CImage* m_imgBottom = nullptr;
  CImage* m_imgInfoBk = nullptr;
  CRect m_rcLeft;
  CRect m_rcRight;
  CRect m_rcBottom;
};
