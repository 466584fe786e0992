#pragma once

#include <string>

#include "formula/FuncArray.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/TreeCtrl.h"

// "插入函数": the functions of the formula language (Func.dat of the program folder) by type.
// After IDOK m_strResult is the chosen function's insertion text, empty when none was chosen.
class CDlgInsertFunc : public CDialog {
 public:
  static constexpr UINT IDD = 200;
  enum : UINT { kTypes = 1034, kFunctions = 1009, kDescribe = 1008 };

  explicit CDlgInsertFunc(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void OnTypeSelected(HTREEITEM item);
  void OnFunctionSelected(HTREEITEM item);

  std::string m_strResult;
  CFuncArray m_arrFunc;
  std::string m_strCurrentType;

  CTreeCtrl m_types;
  CTreeCtrl m_functions;
  CEdit m_describe;

 private:
  // The catalogue entry a function item names, or -1.
  int EntryOf(HTREEITEM item) const;
};
