#pragma once

#include <string>

#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Dialog.h"

// A small board picker: a board class and one of its boards.
class CDlgSelectBlock : public CDialog {
 public:
  static constexpr UINT IDD = 3100;
  enum : UINT { kClass = 1001, kBoard = 1003 };

  explicit CDlgSelectBlock(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

  std::string m_className;
  std::string m_boardName;

 private:
  void FillBoards();

  CComboBox m_classes;
  CComboBox m_boards;
};
