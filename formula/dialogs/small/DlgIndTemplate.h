#pragma once

#include <functional>
#include <string>
#include <vector>

#include "formula/dialogs/small/CharEdit.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/ListCtrl.h"

// "保存指标模板": the name under which the chart saves its indicator template. The caller fills
// the existing names and the rule a name must pass (the chart's: a bare file name); after IDOK
// the name is m_strName.
class CDlgIndTemplate : public CDialog {
 public:
  static constexpr UINT IDD = 228;
  enum : UINT { kName = 1007, kList = 1075 };

  explicit CDlgIndTemplate(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  std::string m_strName;
  std::vector<std::string> m_arrNames;
  // Whether a typed name may name a template file; unset lets every name through.
  std::function<bool(const std::string&)> m_isNameAllowed;

  CCharEdit m_edit;
  CListCtrl m_list;
};
