#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/util/SmallRecords.h"

class CGoodsTable;
class CIndLibrary;

inline constexpr int kEntryCommand = 1;
inline constexpr int kEntryFormula = 3;
inline constexpr int kEntryStock = 4;
// The modal wizard takes at most this many characters.
inline constexpr int kWizardMaxChars = 6;

// What the modal keyboard wizard lists for a typed text.
struct CWizardSources {
  CGoodsTable* goods = nullptr;           // the program's table when null
  const CIndLibrary* formulas = nullptr;  // none listed when null
  std::vector<std::string> infoColumns;   // the information provider's column names (codes 71 to 79)
  bool stocksOnly = false;
};

// The shortcut codes whose text begins with the input, as command entries (kind 1).
void AddShortcutEntries(std::string_view input, const std::vector<std::string>& infoColumns,
                        std::vector<KeyWizardEntry>& out);
// The wizard's list: commands, formulas and line styles, then stocks, each group in text order;
// no entry twice. Empty for an empty input or one of more than six characters.
std::vector<KeyWizardEntry> BuildWizardEntries(std::string_view input, const CWizardSources& sources);
