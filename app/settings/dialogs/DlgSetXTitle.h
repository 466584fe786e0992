#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/controls/Dialog.h"

// "设置X版标题": the two names of an X-page title, the page its button opens and the command it
// sends.
class CDlgSetXTitle : public CDialog {
 public:
  static constexpr UINT IDD = 268;
  enum : UINT { kName1 = 4101, kName2 = 4102, kLinkedPage = 4103, kCommandId = 1128 };

  explicit CDlgSetXTitle(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  std::string m_strName1;
  std::string m_strName2;
  std::int32_t m_nLinkedPage = 0;
  std::int32_t m_nCommandId = 0;
};
