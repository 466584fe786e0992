#pragma once

#include <cstdint>

#include "platform/ui/controls/DateTimeCtrl.h"
#include "platform/ui/controls/Dialog.h"

// "阶段统计排序": the interval (two dates, yyyymmdd) and the statistic a quote grid column shows.
class CDlgStageSort : public CDialog {
 public:
  static constexpr UINT IDD = 253;
  enum : UINT { kFromDate = 1061, kToDate = 1062 };
  // The statistics' radio buttons by kind 0 to 7.
  static constexpr UINT kKindButtons[] = {1366, 1367, 1368, 1369, 1370, 1371, 1372, 1374};

  explicit CDlgStageSort(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

  std::int32_t m_nFromDate = 0;
  std::int32_t m_nToDate = 0;
  int m_nKind = -1;  // the checked radio button, -1 none

 private:
  CDateTimeCtrl m_from;
  CDateTimeCtrl m_to;
};
