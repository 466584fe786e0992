#pragma once

#include <string>

#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "platform/ui/controls/Static.h"

// The modeless progress box of a long job: the caller sets the caption, creates it with Create,
// sets range, position and status text, shows and hides it, and destroys it at the end.
class CDlgSchedule : public CDialog {
 public:
  static constexpr UINT IDD = 166;
  static constexpr UINT kStatusId = 1014;
  static constexpr UINT kProgressId = 1016;

  explicit CDlgSchedule(CWnd* parent = nullptr);
  using CDialog::Create;
  BOOL Create(CWnd* parent) { return CDialog::Create(IDD, parent); }

  std::string m_caption;
  CProgressCtrl m_progress;
  CStatic m_status;

  BOOL OnInitDialog() override;
};
