#pragma once

#include "platform/ui/controls/Dialog.h"

class CImage;

// The question when the main panel is closed: hide to the tray or quit, and whether to ask again.
// OK stores the answer and lets the close go on; Cancel abandons it.
class CDlgOptClose : public CDialog {
 public:
  static constexpr UINT IDD = 301;
  enum : UINT { kToTray = 1167, kQuit = 1168, kDontAsk = 1068 };

  explicit CDlgOptClose(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPaint() override;

 private:
  CImage* m_pPicture = nullptr;
};
