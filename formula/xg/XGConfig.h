#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "formula/XGCondItem.h"

// The screening page's files in the shared folder. A definition file (XGConfig.xml for smart
// screening, ZDXGConfig.xml for diagnostic screening; UTF-8, only read) offers classes of groups
// of choosable items; a saved-conditions file (XGSelfConfig.xml, ZDXGSelfConfig.xml; declared
// "gb2312", its texts GBK) keeps the user's named condition sets. Element names other than
// "Conditions" and "Filters" are free; only the nesting counts.

// One choosable item of a group: its text and values.
struct CXGFilter {
  std::string name;
  std::int32_t op = 0;  // the comparison of the operator byte (see CFieldTest)
  double val1 = 0;
  double val2 = 0;
  double val3 = 0;
  double max = 0;
  double min = 0;
  std::int32_t fdbl = 0;   // stored value = slider value × fdbl
  std::int32_t yszzt = 0;  // low 4 bits: the scaling flag of the operator byte
};

// One group of a class: its name becomes a chosen condition's group name.
struct CXGCondition {
  std::string name;
  std::int32_t id = 0;  // a category mask in scope classes, else a field id (low 16 bits)
  std::int32_t showType = 0;  // 1: the last filter is a custom range edited with a slider
  std::int32_t status = 0;    // of a show-type 1 group: 0 items shown, 1 slider shown
  std::vector<CXGFilter> filters;
};

// One class of a definition file: a strip (type 0, and always the first class), a scope class (1),
// value conditions (2) or rating grades (3).
struct CXGDefClass {
  std::string name;
  std::int32_t type = 0;
  std::int32_t style = 0;  // 1 every group is one condition, 2 groups hold items
  std::int32_t selmode = 2;  // 1 at most one chosen condition per group
  std::int32_t classH = 0;
  std::int32_t condH = 0;
  std::int32_t spaceW = 0;
  std::vector<CXGCondition> conditions;
};
using CXGDefClassArray = std::vector<CXGDefClass>;

// One named set of a saved-conditions file.
struct CXGCondClass {
  std::string name;
  std::vector<CXGCondItem> items;
};
using CXGCondClassArray = std::vector<CXGCondClass>;

// Names ordered as plain strings of their GBK bytes, the order of the saved-conditions files.
struct CXGNameLess {
  bool operator()(const std::string& a, const std::string& b) const;
};
using CXGCondSets = std::map<std::string, std::vector<CXGCondItem>, CXGNameLess>;

// Append what the file or text holds to the array; a file that is missing or not well-formed
// appends nothing. They return 0.
int ReadXGConfig(CXGDefClassArray& classes, const std::string& path);
int ReadXGSelfConfig(CXGCondClassArray& classes, const std::string& path);
void ParseXGConfig(CXGDefClassArray& classes, const std::string& text);
void ParseXGSelfConfig(CXGCondClassArray& classes, const std::string& text);

// The sets in their order, replacing the file whole (the old one stays when writing fails): 1, or 0
// on any failure.
int WriteXGSelfConfig(const std::string& path, const CXGCondSets& sets);
std::string FormatXGSelfConfig(const CXGCondSets& sets);

// Adds the sets of the file at source whose names the file at target lacks and rewrites the
// target; the target's own sets stay as they are. 1 when the target was written.
int MergeXGSelfConfig(const std::string& source, const std::string& target);
