#pragma once

#include <array>
#include <cstdint>

#include "charts/sub/BlockSubMinute.h"

// The panel frame's extra chart (sub-type 113): its stock (the page's, its market index, another
// chosen stock or the linked A or H share) and its period are chosen with the buttons "股", "周",
// "日" and "分" at the right of its text line.
class CBlockSubExtra : public CBlockSubMinute {
 public:
  static constexpr int kType = 113;
  // Where the chart's stock comes from.
  enum Source : std::uint8_t { kSameStock = 0, kMarketIndex = 1, kOtherStock = 2, kLinkedShare = 3 };
  // The buttons' commands (56001 + button) and the source menu's (56011 + source).
  static constexpr UINT kCmdButton = 56001;
  static constexpr UINT kCmdSource = 56011;

  explicit CBlockSubExtra(IPanelPageNode* node = nullptr);
  void ResetContent() override;
  void RecalcLayout() override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  void DrawTextLine(CDC* dc) override;
  using CBlockPic::OnLButtonUp;
  void OnLButtonUp(UINT flags, int x, int y) override;
  BOOL OnMenuCommand(UINT id, int data) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;

  // The stock shown for the given one in the current source.
  int TargetOf(int givenStock) const;

  std::uint8_t m_nSource = kSameStock;
  std::int32_t m_nOtherStock = 1;
  std::int32_t m_nGivenStock = 0;
  // "股", "周", "日", "分" from the right end of the text line; empty where there is no room.
  std::array<CRect, 4> m_rcButtons{};

 private:
  void PopSourceMenu();
  void PopPeriodMenu();
  void ChooseSource(std::uint8_t source);
};
