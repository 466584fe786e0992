#pragma once

#include <string>
#include <utility>
#include <vector>

class CComboBox;

// The page files of the program folder's L2Charts whose names read as a positive number: each
// file's title and its number, in name order.
std::vector<std::pair<std::string, int>> ListNumberedPages();
// Fills a combo box with them (item data = the number) and selects its first item.
void FillPageChoices(CComboBox& combo);

// The item data of the combo box's selection; -1 when nothing is selected.
int SelectedData(const CComboBox& combo);
// Selects the item with that data; none when no item has it.
void SelectData(CComboBox& combo, int data);
