#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/BarRecords.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/Static.h"

class CBlockPic;
class CGoods;

// What the holding model of a range of day bars gives: the volume still held and its average
// cost in a weak and a strong market, the profit holdings at a judging price and a target price.
struct CPriceForecast {
  double totalVolume = 0;
  double weakHeld = 0, weakCost = 0;
  double strongHeld = 0, strongCost = 0;
  double weakProfit = 0, strongProfit = 0;  // percent of the float shares
  double target = 0;                        // 0: none
};

// The share of a holding sold at a profit (percent) in a weak (strong = false) or strong market.
double ForecastSellShare(bool strong, double profit);
// The model over bars[start..end] (start < end) with the float shares and the judging price.
// walk: the target searched by stepping the 0.01 grid price by price; otherwise by bisection of
// the same grid, which gives the same price since the holders' sales grow with the price.
CPriceForecast ComputePriceForecast(const CKLineBar* bars, int start, int end, double floatShares, double judging,
                                    bool walk = false);

// "股价预测": from a range of a stock's day bars, how much of the range's volume is still held at
// what cost, how much of it a judging price would bring to sale and a target price, for a weak and
// a strong market. Four buttons move the range; Return in the judging price recomputes. Modal.
class CDlgPriceForecast : public CDialog {
 public:
  static constexpr UINT IDD = 3033;
  enum : UINT {
    kJudging = 1319,
    kTarget = 1320,
    kTotalVolume = 1321,
    kFloatShares = 1322,
    kWeakHeld = 1323,
    kStrongHeld = 1324,
    kWeakProfit = 1325,
    kStrongProfit = 1326,
    kWeakCost = 1327,
    kStrongCost = 1328,
    kTargetLabel = 1329,
    kStartDate = 1144,
    kEndDate = 1145,
    kStartLeft = 1147,
    kStartRight = 1148,
    kEndLeft = 1149,
    kEndRight = 1150,
  };

  explicit CDlgPriceForecast(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void ShowDates();
  void Compute();
  void MoveRange(UINT button);
  bool RangeValid() const { return 0 <= m_nStart && m_nStart < m_nEnd && m_nEnd < static_cast<int>(m_arrBars.size()); }
  // Float shares as the model counts them.
  double FloatShares() const;

  CGoods* m_pGoods = nullptr;
  CBlockPic* m_pChart = nullptr;
  std::vector<CKLineBar> m_arrBars;  // a copy of the chart's loaded bars
  int m_nOffset = 0;                 // the copy's first bar in the chart's buffer
  int m_nStart = 0;
  int m_nEnd = 0;

  CEdit m_judging;
  CStatic m_target, m_targetLabel;

 private:
  void Mark(bool shown);
};
