/*
 * Fills, sets and reads a combo box whose item index is taken as the row in PeriodTable. The items
 * must therefore keep the table's order, and the box must be empty before FillPeriodCombo adds to
 * it.
 */
#include "core/paint/PeriodCombo.h"

#include "core/util/Period.h"
#include "platform/ui/MyCombobox.h"

void FillPeriodCombo(CComboBox& combo, int code, int multiplier) {
  if (combo.GetSafeHwnd() == nullptr) return;
  for (const PeriodPair& p : PeriodTable) combo.AddString(GetPeriodName(p.code, p.multiplier));
  SelectPeriodCombo(combo, code, multiplier);
}

void SelectPeriodCombo(CComboBox& combo, int code, int multiplier) {
  if (combo.GetSafeHwnd() == nullptr) return;
  int row = FindPeriodRow(code, multiplier);
  if (row >= 0) combo.SetCurSel(row);
}

void GetPeriodComboSel(CComboBox& combo, int& code, int& multiplier) {
  code = 0;
  multiplier = 0;
  if (combo.GetSafeHwnd() == nullptr) return;
  int row = combo.GetCurSel();
  // A negative row means no selection; the pair then stays 0 and 0.
  if (row < 0 || row >= static_cast<int>(PeriodTable.size())) return;
  code = PeriodTable[static_cast<std::size_t>(row)].code;
  multiplier = PeriodTable[static_cast<std::size_t>(row)].multiplier;
}
