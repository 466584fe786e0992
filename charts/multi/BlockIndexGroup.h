#pragma once

#include <cstdint>

#include "charts/multi/BlockMultiEx.h"
#include "panels/base/BlockWnd.h"

// Starts a slide of the index group: wParam 1 previous, 2 next.
inline constexpr UINT UM_INDEX_SLIDE = 3025;

// The index carousel's group (panel type 30): a front row of index cells that is seen and a back
// row filled with the neighbouring page; a slide moves them by half the width, 5 pixels every
// 5 ms, and swaps their roles.
class CBlockIndexGroup : public CBlockWnd {
 public:
  static constexpr UINT_PTR kTimerPrevious = 1;
  static constexpr UINT_PTR kTimerNext = 2;
  static constexpr int kStep = 5;
  static constexpr UINT kTickMs = 5;

  explicit CBlockIndexGroup(IPanelPageNode* node = nullptr);

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnTimer(UINT_PTR id) override;
  void OnPaint() override;
  void RecalcLayout() override;
  void Refresh() override;
  void CollectStocks(std::vector<int>& ids) override;
  void OnQuotesChanged() override;
  void OnPageActivate() override;
  BOOL LoadSkin(BOOL reload) override;

  // Message 3025: a slide in the direction starts (1 previous, 2 next; others do nothing).
  void StartSlide(int direction);
  void NextStep();
  void PreviousStep();

  std::int32_t m_bBusyPrevious = 0;
  std::int32_t m_bBusyNext = 0;
  std::int32_t m_nOffset = 0;
  std::int32_t m_nPage = 0;
  std::int32_t m_nHalf = 0;
  CRect m_rcPark;
  std::int32_t m_nLastDirection = CBlockMultiEx::kDirNext;
  std::int32_t m_bDirectionChanged = 0;
  std::int32_t m_bFirstTickDone = 0;
  CBlockMultiEx m_sub[2];
  CBlockMultiEx* m_pFront = &m_sub[0];
  CBlockMultiEx* m_pBack = &m_sub[1];

 private:
  void Place(CBlockMultiEx* panel, int x, int width);
  void Swap();
};
