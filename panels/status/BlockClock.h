#pragma once

#include <cstdint>

#include "panels/base/BlockWnd.h"

// The market clock of the status bar: hour and minute of the server's market time.
class CBlockClock : public CBlockWnd {
 public:
  // It stands on the bar's own background, as the alarm icon does.
  CBlockClock() : CBlockWnd(nullptr) { m_nBkMode = kBkParentPaints; }
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id) override;
  void OnDraw(CDC* dc) override;
  // Takes the market time; true when the shown hour or minute changed.
  bool TakeTime(std::uint32_t hhmmss);

  std::int16_t m_nHour = 0;
  std::int16_t m_nMinute = 0;
};
