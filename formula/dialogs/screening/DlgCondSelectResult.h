#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/util/IdValueArray.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/ListCtrl.h"

class IScreeningHost;

// "条件选股结果": the hits of the last screening, one row per (stock, bar time) with the match value
// of a pattern hit; a click shows the stock's chart at the hit. The hits are kept in
// Self\XGJG.dat too, so that the list of the last screening is there again after a restart. The
// list asks for the rows it shows, so any number of hits costs only its visible rows.
class CDlgCondSelectResult : public CDialog {
 public:
  static constexpr UINT IDD = 242;
  static constexpr UINT kList = 1049;
  enum Column { kStockColumn = 0, kTimeColumn = 1, kValueColumn = 2 };

  explicit CDlgCondSelectResult(CWnd* parent = nullptr);

  // Creates the window on first use, then shows it restored.
  void ShowList();
  // Whether the window was visible, and hides it; false without a window.
  bool HideRemember();
  // A complete scan's hits: they replace the records, the file is written, the list refilled and
  // the window restored when it had been visible.
  void TakeHits(const CIdValueArray& hits, bool restore);
  void LoadFile();
  void SaveFile() const;
  void FillList();
  // Shows the hit of the row.
  void OpenRecord(int row);
  // Sorts by the column as a click on its header does.
  void SortByColumn(int column);

  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnSize(UINT type, int cx, int cy) override;

  // The texts of a record's cells.
  static std::string TimeText(const CIdValueRecord& record);
  static std::string ValueText(const CIdValueRecord& record);
  std::string StockText(const CIdValueRecord& record) const;
  // The record shown in the row, or null.
  const CIdValueRecord* RowRecord(int row) const;

  IScreeningHost* m_pHost = nullptr;
  std::string m_strFile;  // Self\XGJG.dat
  int m_bLoadFromFile = 1;
  CIdValueArray m_records;
  CIdValueRecord m_current;
  std::int16_t m_nSortDirection = 1;
  std::int16_t m_nSortColumn = -1;
  CListCtrl m_list;

 private:
  // Record indexes in row order.
  std::vector<int> m_rows;
};
