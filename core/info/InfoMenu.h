#pragma once

#include <string>
#include <vector>

// One group of the information menu: its name and its entries in file order.
struct CInfoMenuItem {
  std::string name;
  std::vector<std::string> entries;
};

// The information menu of L2Data\ZXMenu.ini in the program folder, read once at start-up and
// unchanged afterwards. Group 0 is the current information provider: its name is the folder of
// its columns and F10 texts, its entry j - 1 the title of column j (categories 1-99).
std::vector<CInfoMenuItem>& InfoMenuGroups();
// Titles of the maker's own columns: entry i is category 300 + i.
std::vector<std::string>& OwnColumnNames();
// Section titles the F10 search offers.
std::vector<std::string>& F10SearchSections();

// Writes the program's own information menu, the columns the terminal ships with, as
// L2Data\ZXMenu.ini when the program folder has none; a file there is left as it is. False when it
// could not be written.
bool InstallDefaultInfoMenu();

// Fills the menu store (and the news text markers, InfoTextFilters) from the file and creates
// the folders of the F10 providers and of the menu's groups under the shared folder. A missing
// file leaves every list empty.
void LoadInfoMenuConfig();

// Copies group 0 into out and returns 1; 0 when the menu has no group.
int GetInfoMenuProvider(CInfoMenuItem& out);

// The provider whose texts lie directly in the base folders.
inline constexpr const char* kDefaultInfoProvider = "衡川信息";
