#pragma once

class CComboBox;

// Period selectors: the thirteen rows of PeriodTable as combo box items.

// Adds the thirteen names in order and selects the row of (code, multiplier); nothing when the
// combo box has no window.
void FillPeriodCombo(CComboBox& combo, int code, int multiplier);
// Selects the row of (code, multiplier); no change when no row matches.
void SelectPeriodCombo(CComboBox& combo, int code, int multiplier);
// The pair of the selected row; 0 and 0 when nothing is selected or there is no window.
void GetPeriodComboSel(CComboBox& combo, int& code, int& multiplier);
