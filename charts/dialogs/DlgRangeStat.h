#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/controls/Dialog.h"
#include "skin/controls/BlinkStatic.h"

class CBlockPic;
class CGoods;

// "区域统计" of a boxed range of a chart's K-line bars, or "盘口揭密" of today's minutes: the
// range's times, prices, sums, turnover, money flow, a balance price of a holding-cost model and
// the market index's change over the same bars. Four buttons move the range's ends a bar at a
// time; the chart marks the range while the dialog is open. Modal.
class CDlgRangeStat : public CDialog {
 public:
  static constexpr UINT IDD = 178;
  enum : UINT {
    kStartTime = 1144,
    kEndTime = 1145,
    kCount = 1146,
    kStartLeft = 1147,
    kStartRight = 1148,
    kEndLeft = 1149,
    kEndRight = 1150,
    kFirstPrice = 1151,
    kHigh = 1152,
    kLow = 1153,
    kClose = 1154,
    kAverage = 1155,
    kChange = 1156,
    kVolume = 1157,
    kFloatShares = 1158,
    kTurnover = 1159,
    kAmount = 1160,
    kAmplitude = 1161,
    kBalance = 1162,
    kIndexChange = 1163,
    kNetFlow = 1164,
    kBalanceLabel = 1090,
    kFirstPriceLabel = 1101,
  };
  static constexpr UINT kFirstValue = kFirstPrice;
  static constexpr int kValueCount = 14;  // 1151 .. 1164
  static constexpr COLORREF kValueBack = RGB(236, 233, 216);
  static constexpr COLORREF kFallColor = RGB(0, 190, 0);
  // Plain values and flat prices: the labels' black, readable on the values' background.
  static constexpr COLORREF kFlatColor = RGB(0, 0, 0);

  explicit CDlgRangeStat(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // Recomputes every value; nothing without a chart or bars.
  void Update();
  void MoveStart(int delta);
  void MoveEnd(int delta);
  // The value static of the id (1144 .. 1164).
  CBlinkStatic& Value(UINT id);

  CGoods* m_pGoods = nullptr;
  CBlockPic* m_pChart = nullptr;
  int m_nKLineMode = 1;
  std::int16_t m_nKind = 4;
  std::int16_t m_nSubPeriod = 1;
  double m_dRefPrice = 0;
  int m_nFirst = 0;
  int m_nLast = 0;

 private:
  void UpdateKLines();
  void UpdateMinutes();
  void UpdateIndexChange();
  void ShowSums(double volume, double amount, double flow);
  void Show(UINT id, const std::string& text, COLORREF color);
  static COLORREF SignColor(double value);
  COLORREF PriceColor(double price) const;
  std::string Price(double value) const;
  double FloatShares() const;

  CBlinkStatic m_values[21];  // 1144 .. 1164
  CStatic m_firstPriceLabel, m_balanceLabel;
};
