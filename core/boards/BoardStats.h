#pragma once

#include <string>

// The 24 statistics of a board: column names, display classes and widths.

// "名称" for an index outside 0..23.
std::string GetBoardFieldName(int index);
// 0 (a text column) for an index outside 0..23.
int GetBoardFieldDisplayClass(int index);
int GetBoardFieldWidth(int index);
