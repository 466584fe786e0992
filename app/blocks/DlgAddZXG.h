#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/navigation/KeyboardBox.h"
#include "platform/ui/HoverButton.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/TabCtrl.h"

class CDlgAddZXG;

// One collected stock of the batch tab: its name and a delete button.
class CAddZXGSubDlg : public CDialog {
 public:
  static constexpr UINT IDD = 270;
  enum : UINT { kNameId = 1270, kDeleteId = 1011 };

  CAddZXGSubDlg();
  BOOL OnInitDialog() override;
  void OnPaint() override;
  // Takes the id and, when the goods table has it, the stock's name; hides the entry.
  void SetStock(std::uint32_t id);

  CHoverButton m_delete;
  std::string m_strName;
  std::uint32_t m_nId = 0;
  CDlgAddZXG* m_pOwner = nullptr;
};

// "添加自选股": the stock search picks stocks for the watch list, one at a time (the dialog closes
// after the pick) or up to twelve collected and added together with "保存".
class CDlgAddZXG : public CDialog {
 public:
  static constexpr UINT IDD = 259;
  static constexpr int kSlots = 12;
  enum : UINT { kAddId = 1002, kAddedLabel = 1110, kBatchLabel = 1111, kTabId = 1161, kLineId = 1162 };

  explicit CDlgAddZXG(CWnd* parent = nullptr);
  ~CDlgAddZXG() override;

  int OnCreate(LPCREATESTRUCT cs) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // A picked stock (0 for none), by the current tab.
  void Pick(std::uint32_t id);
  void RemoveStock(std::uint32_t id);
  void SelectTab(int tab);

  CDlgKeyboardNew m_search;
  std::vector<std::unique_ptr<CAddZXGSubDlg>> m_entries;
  std::vector<std::uint32_t> m_slots;  // security ids, 0 empty; the used ones first
  CTabCtrl m_tab;
  int m_nTab = 0;

 private:
  void Refresh();
};
