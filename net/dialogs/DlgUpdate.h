#pragma once

#include <string>

#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/RichEditCtrl.h"

// "Dravon升级历程": the program's upgrade history, Update.txt of the program folder, read-only in a
// resizable window. The main window owns one and only shows or hides it after the first showing.
class CDlgUpdate : public CDialog {
 public:
  static constexpr UINT IDD = 232;
  enum : UINT { kText = 1089 };

  explicit CDlgUpdate(CWnd* parent = nullptr);

  // 1 when Update.txt was read with at least one byte (it becomes the history text), else 0
  // and the text stays as it was.
  int LoadHistory();
  BOOL CreateOn(CWnd* parent);
  // The history text into the view, caret at the start.
  void ShowText();
  // Reads the file again and shows the window: 1 when shown. From the menu a missing file says
  // so; at start-up it is passed over silently.
  int ShowHistory(CWnd* parent, bool fromMenu);

  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy) override;

  const std::string& HistoryText() const { return m_text; }
  CRichEditCtrl& TextCtrl() { return m_edit; }

 private:
  CRichEditCtrl m_edit;
  std::string m_text;
  CRect m_client;    // at opening
  CRect m_editRect;  // in client coordinates, at opening
};
