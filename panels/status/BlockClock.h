#pragma once

#include <cstdint>

#include "panels/base/BlockWnd.h"

class IStatusBarHost;

// The market clock of the status bar: hour and minute of the server's market time, behind a bell
// while the formula-alarm scan runs. A double click shows or hides the alarm list.
class CBlockClock : public CBlockWnd {
 public:
  // It stands on the bar's own background, as the alarm icon does.
  CBlockClock() : CBlockWnd(nullptr) { m_nBkMode = kBkParentPaints; }
  using CBlockWnd::OnLButtonDblClk;
  void SetHost(IStatusBarHost* host) { m_pHost = host; }
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id) override;
  void OnDraw(CDC* dc) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  // Whether the last drawing showed the bell.
  bool BellShown() const { return m_bBell; }
  // Takes the market time; true when the shown hour or minute changed.
  bool TakeTime(std::uint32_t hhmmss);

  std::int16_t m_nHour = 0;
  std::int16_t m_nMinute = 0;

 private:
  IStatusBarHost* m_pHost = nullptr;
  bool m_bBell = false;
};
