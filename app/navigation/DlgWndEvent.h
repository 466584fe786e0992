#pragma once

#include <string>

#include "panels/base/WndEvent.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/ListCtrl.h"

class CBlockWnd;
class CStockBaseView;

// "窗口事件编辑窗": the window events of one panel: what fires them, what they hand over and to
// which panel of the page or which page. Edits the panel's list in place.
class CDlgWndEvent : public CDialog {
 public:
  static constexpr UINT IDD = 265;
  enum : UINT {
    kList = 2270,
    kEvent = 2271,
    kAction = 2272,
    kTargetWnd = 2274,
    kTargetPage = 2276,
    kAdd = 2277,
    kModify = 2278,
    kDelete = 2279,
    kInPage = 2281,
    kNewPage = 2282,
  };

  explicit CDlgWndEvent(CStockBaseView* view, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  CBlockWnd* m_pPanel = nullptr;

 private:
  // Tells the user what is missing; false.
  bool Refuse(const std::string& text);
  void OnEventChosen();
  void OnActionChosen();
  void UpdatePageChoice();
  // The record the controls describe; false (and the reason shown) when something is missing.
  bool ReadChoice(CWndEvent& out);
  bool Exists(const CWndEvent& e) const;
  void Add();
  void Modify();
  void Delete();
  void ShowRow(int row);
  void SetRowTexts(int row, const CWndEvent& e);
  int SelectedRow() const;
  void SelectRow(int row);

  CStockBaseView* m_pView;
  CListCtrl m_list;
  CComboBox m_events;
  CComboBox m_actions;
  CComboBox m_targets;
  CComboBox m_pages;
};
