/*
 * Offers the numbered page files as combo box items and finds or sets a selection by item data
 * instead of by row.
 */
#include "app/navigation/PageFileChoices.h"

#include <cstdlib>

#include "core/goods/Folders.h"
#include "platform/base/Path.h"
#include "platform/ui/MyCombobox.h"

std::vector<std::pair<std::string, int>> ListNumberedPages() {
  std::vector<std::pair<std::string, int>> pages;
  for (const FileEntry& e : ListFiles(ProgramFile("L2Charts\\*.CHT"))) {
    if (e.isFolder) continue;
    // "455.CHT" gives the title "455"; a name without a dot is kept whole.
    const std::string title = e.name.substr(0, e.name.rfind('.'));
    // atoi reads leading digits only: "12abc" counts as 12, while "abc" gives 0 and is left out.
    const int number = std::atoi(title.c_str());
    if (number > 0) pages.emplace_back(title, number);
  }
  return pages;
}

void FillPageChoices(CComboBox& combo) {
  for (const auto& [title, number] : ListNumberedPages())
    combo.SetItemData(combo.AddString(title), static_cast<UINT_PTR>(number));
  combo.SetCurSel(0);
}

int SelectedData(const CComboBox& combo) {
  const int i = combo.GetCurSel();
  return i < 0 ? -1 : static_cast<int>(combo.GetItemData(i));
}

void SelectData(CComboBox& combo, int data) {
  for (int i = 0; i < combo.GetCount(); ++i)
    if (static_cast<int>(combo.GetItemData(i)) == data) {
      combo.SetCurSel(i);
      return;
    }
  combo.SetCurSel(-1);
}
