#pragma once

#include "platform/ui/controls/Dialog.h"
#include "skin/controls/SkinButton.h"

// The about box: the product, its version, its build and rights, and a link to the maker's site.
class CDlgAbout : public CDialog {
 public:
  static constexpr UINT IDD = 100;
  enum : UINT { kLink = 1000 };

  explicit CDlgAbout(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

 private:
  CSkinButton m_link;
};
