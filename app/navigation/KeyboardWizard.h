#pragma once

#include <vector>

#include "app/navigation/WizardEntries.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/ListBox.h"

// The modal keyboard wizard of the stock pickers: the typed text (at most six characters) lists
// commands, formulas and stocks; OK leaves the chosen entry for the caller.
class CDlgKeyboard : public CDialog {
 public:
  enum { IDD = 174, kListId = 1049, kEditId = 1048 };
  explicit CDlgKeyboard(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

  // A typed character; Backspace removes one or, with fewer than two, cancels.
  void AddChar(UINT ch);
  void RemoveChar();
  const std::vector<KeyWizardEntry>& GetEntries() const { return m_entries; }

  CListBox m_list;
  CEdit m_edit;
  CWizardSources m_sources;
  int m_bStockOnly = 0;
  int m_nFirstChar = 0;
  KeyWizardEntry m_chosen;

 private:
  void Rebuild();

  std::vector<KeyWizardEntry> m_entries;
  CFont m_listFont;
};
