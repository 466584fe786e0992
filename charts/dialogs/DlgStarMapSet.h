#pragma once

#include <cstdint>

#include "charts/star/StarChartSettings.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"

// "设置星空图": which two board statistics the star map puts across and upward, and for each axis
// whether a reference line is drawn and at which value. Modal.
class CDlgStarMapSet : public CDialog {
 public:
  static constexpr UINT IDD = 246;
  enum : UINT {
    kVertical = 1090,
    kHorizontal = 1091,
    kVerticalLine = 1339,
    kVerticalValue = 1340,
    kHorizontalLine = 1341,
    kHorizontalValue = 1342,
  };
  // The board statistics offered, in list order.
  static constexpr int kFields[] = {10, 11, 12, 13, 22, 23};

  explicit CDlgStarMapSet(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  // The value edits follow their checks.
  void EnableValues();

  std::int16_t m_nHorizontal = 13;
  std::int16_t m_nVertical = 11;
  int m_bHorizontalLine = 1;
  double m_dHorizontalValue = 5.0;
  int m_bVerticalLine = 1;
  double m_dVerticalValue = 2.0;

  CComboBox m_horizontal, m_vertical;
  CButton m_horizontalLine, m_verticalLine;
  CEdit m_horizontalValue, m_verticalValue;
};

// The star charts' settings command through the dialog.
class CStarMapSettingsEditor : public IStarChartSettingsEditor {
 public:
  bool Edit(CWnd* parent, CStarChartSettings& settings) override;
};
