#pragma once

#include <cstdint>
#include <string>

#include "panels/base/BlockWnd.h"

class CBlockInfo;
class CBlockInfoEx;
class CBlockTab;

// The information tab host (panel type 54): a tab bar in its info mode over two lists, the
// extended list of the expert columns and the information list, one shown at a time as the bar
// chooses. The children's settings travel in the host's record, so a page brings back the chosen
// list and both lists' columns.
class CBlockInfoTab : public CBlockWnd {
 public:
  static constexpr std::uint16_t kType = 54;
  static constexpr int kBarHeight = 30;

  explicit CBlockInfoTab(IPanelPageNode* node);
  using CBlockWnd::OnKeyDown;
  using CBlockWnd::OnMouseWheel;
  using CBlockWnd::OnNotify;

  int OnCreate(LPCREATESTRUCT cs) override;
  void RecalcLayout() override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  // The keys, the wheel and the active state belong to the list shown.
  BOOL OnKeyDown(UINT vk) override;
  BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
  BOOL SetActive(BOOL active) override;
  void SetHidden(BOOL hidden) override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInfoPush(const std::string& xml, int stockId, int category) override;

  // The tab bar's command: the panel type to show (50 the extended list, 4 the list).
  LRESULT OnTabCommand(WPARAM type);

  CBlockTab& TabBar() const;
  CBlockInfoEx& ExtendedList() const;
  CBlockInfo& List() const;
  CBlockInfo& ShownList() const;

  // 0 the extended list, 1 the list.
  std::int32_t m_nShownIndex = 0;

 private:
  void ShowChosen();
};
