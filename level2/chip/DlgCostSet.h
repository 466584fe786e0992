#pragma once

#include "platform/ui/controls/Dialog.h"
#include "skin/controls/SkinButton.h"

// 成本分布设置: the shape of a day's cost, the decay of the older chips, the concentration below
// which the histogram is drawn bold and the four periods of the overlays. The chip panel fills
// the fields, runs it modally and takes them back on OK.
class CDlgCostSet : public CDialog {
 public:
  static constexpr UINT IDD = 198;
  enum : UINT {
    kNormal = 1106,
    kEven = 1107,
    kTriangular = 1108,
    kDecay = 1045,
    kConcentration = 1046,
    kPeriod1 = 1047,
    kPeriod2 = 1049,
    kPeriod3 = 1050,
    kPeriod4 = 1051,
  };

  explicit CDlgCostSet(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  int m_nShape = -1;  // 0 normal, 1 even, 2 triangular
  int m_nDecay = 0;
  int m_nConcentration = 0;
  int m_nPeriods[4] = {};

 private:
  CSkinButton m_ok, m_cancel;
};
