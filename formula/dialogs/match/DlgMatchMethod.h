#pragma once

#include <cstdint>
#include <string>

#include "formula/match/MatchMethod.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/EmbeddedDialog.h"
#include "platform/ui/controls/Edit.h"
#include "skin/lists/ReportLists.h"

class CMatchPattern;

// "设计匹配方法", the page of the pattern design dialog: the match method's items with their
// weights and shares, ticked on and off and weighted in place; the methods of Self\Method.dat
// saved, deleted, chosen and made the default at once.
class CDlgMatchMethod : public CEmbeddedDialog {
 public:
  static constexpr UINT IDD = 241;
  enum : UINT {
    kName = 1310,
    kItems = 1315,
    kAddIndicator = 1006,
    kDeleteIndicator = 1007,
    kSetDefault = 1116,
    kDeleteMethod = 1004,
    kSaveMethod = 1012,
    kMethodText = 1312,
    kItemText = 1313,
    kWeight = 1045,
  };
  // The box that stands before an item's name: ticked (enabled) or not.
  static constexpr const char* kTicked = "■ ";
  static constexpr const char* kUnticked = "□ ";

  explicit CDlgMatchMethod(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void LoadFromPattern(const CMatchPattern& pattern);
  void SetKind(std::uint8_t kind);
  void FillList();
  void RefreshRows();
  void UpdateText();
  void OnItemSelected(int row);
  // A click at a point of the list (its client coordinates) on a row and column.
  void OnListClick(int row, int column, CPoint point);
  void OnAddIndicator();
  void OnDeleteIndicator();
  void OnNameChosen();
  bool OnSaveMethod();
  void OnSetDefault();
  void OnDeleteMethod();
  // Whether the list shows the row ticked.
  bool RowTicked(int row) const;
  int RowCount() const;

  std::uint8_t m_nKind = 0;
  std::int32_t m_nStock = 0;
  std::int16_t m_nPeriod = 1;
  std::int16_t m_nMultiplier = 0;
  CMatchMethod m_method;
  int m_nWeightRow = -1;

  CComboBox m_name;
  CReportListCtrl m_items;
  CButton m_addIndicator, m_deleteIndicator, m_setDefault, m_deleteMethod, m_saveMethod;
  CEdit m_methodText, m_itemText, m_weight;

 private:
  void EndWeightEdit(bool store);
  std::string ItemName(int row) const;
};
