#pragma once

#include "platform/ui/controls/DateTimeCtrl.h"
#include "platform/ui/controls/PropertySheet.h"
#include "platform/ui/controls/RangeCtrls.h"

// "数据删除": drops every stock's local day and five-minute bars of a date range.
class CPageDeleteData : public CPropertyPage {
 public:
  static constexpr UINT IDD = 3172;
  enum : UINT { kFrom = 1061, kTo = 1062, kRun = 1144, kProgress = 1146 };

  CPageDeleteData();
  BOOL OnInitDialog() override;
  // "执行...": the number of bars dropped, −1 when the range is refused.
  int OnRun();

  CDateTimeCtrl& FromPicker() { return m_from; }
  CDateTimeCtrl& ToPicker() { return m_to; }

 private:
  CDateTimeCtrl m_from;
  CDateTimeCtrl m_to;
  CProgressCtrl m_progress;
};
