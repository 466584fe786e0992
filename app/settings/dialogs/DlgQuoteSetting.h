#pragma once

#include <string>

#include "platform/ui/controls/Dialog.h"

// The quote-window settings "报价窗设置" of a quote grid: fonts, paging, column titles, two
// columns, the window title, row numbers and the fixed rows. The grid fills the fields and takes
// them back after IDOK.
class CDlgQuoteSetting : public CDialog {
 public:
  static constexpr UINT IDD = 187;
  enum : UINT {
    kLargeFont = 1521,
    kPageRoll = 1526,
    kPaging = 1522,
    kHeader = 1068,
    kTwoColumns = 1520,
    kTitle = 1523,
    kTitleText = 1524,
    kRowNumbers = 1525,
    kFixedRows = 1045,
    kFirstFontSize = 1139,
  };

  explicit CDlgQuoteSetting(CWnd* parent = nullptr);

  int m_bLargeFont = 0;
  int m_bPageRoll = 0;
  int m_bPaging = 0;
  int m_bHeader = 0;
  int m_bTwoColumns = 0;
  int m_bTitle = 0;
  std::string m_strTitle;
  int m_bRowNumbers = 0;
  int m_nFixedRows = 1;
  int m_nFontSize = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void EnableTitle();
};
