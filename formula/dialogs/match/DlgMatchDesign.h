#pragma once

#include "charts/small/MyMatchChart.h"
#include "formula/dialogs/match/DlgMatchMethod.h"
#include "formula/match/MatchPattern.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"

// "形态匹配设计": a pattern's name, description and kind (real bars or a drawn trend) over its
// picture, and behind "高级>>" the page of its match method. The caller fills m_pattern before
// DoModal, reads it after IDOK and stores it. Modal.
class CDlgMatchDesign : public CDialog {
 public:
  static constexpr UINT IDD = 239;
  enum : UINT {
    kName = 1007,
    kDescription = 1009,
    kChart = 1304,
    kAdvanced = 1305,
    kRealBars = 1307,
    kDrawnTrend = 1308,
    kPlaceholder = 1309,
  };

  explicit CDlgMatchDesign(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnAdvanced();
  void OnRealBars();
  void OnDrawnTrend();
  bool IsExpanded() const { return m_bAdvanced != 0; }

  int m_nRadio = -1;
  CMatchPattern m_pattern;
  CMyMatchChart m_chart;
  CDlgMatchMethod m_page;
  int m_bAdvanced = 0;
  CRect m_rcFull;
  CRect m_rcPlaceholder;

  CEdit m_name, m_description;
  CButton m_advanced, m_realBars, m_drawnTrend;

 private:
  void RedrawChart();
};

// The formula tree's pattern commands and the chart's "形态匹配设计..." through the dialog.
bool RunMatchDesign(CWnd* parent, CMatchPattern& pattern);
