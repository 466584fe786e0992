#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formula/condition/IndCondition.h"
#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

// One trade of a system's signal test, its bars by index; the mark positions are written when
// the marks are drawn (-1 when not shown).
struct CSignalTrade {
  std::int32_t entry = -1;
  std::int32_t isLong = 1;
  std::int32_t open = 0;  // no exit yet
  std::int32_t exit = -1;
  double maxGain = 0;  // largest gain in percent within the target period
  std::int32_t entryX = -1;
  std::int32_t entryY = -1;
  std::int32_t exitX = -1;
  std::int32_t exitY = -1;
};

// A condition followed by its signal test: the condition, its formula's class and name and
// captions, its trades, custom buy and sell colours and the rectangle of its title icon on a chart.
class CIndSignalTest {
 public:
  // Formula classes.
  static constexpr std::int16_t kIndicator = 0;
  static constexpr std::int16_t kScreening = 1;
  static constexpr std::int16_t kTradingSystem = 2;
  static constexpr std::int16_t kColorCandles = 3;

  CIndCondition m_condition;
  std::int16_t m_nClass = kIndicator;
  std::string m_strName;     // the formula's name
  std::string m_strText;     // the condition's caption
  std::string m_strIndText;  // the caption of the condition's indicator
  std::vector<CSignalTrade> m_arrTrades;
  COLORREF m_crBuy = 0;
  COLORREF m_crSell = 0;
  std::int32_t m_bBuyColor = 0;
  std::int32_t m_bSellColor = 0;
  CRect m_rcIcon;
};
