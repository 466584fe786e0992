#pragma once

#include "platform/ui/controls/TabCtrl.h"

// The tabs above a formula tree, in the order of the tree's fill modes: by formula group, all by
// class, those marked 常用, the user's own.
inline constexpr const char* kFormulaTreeTabs[] = {"公式组", "全部", "常用", "自编"};

inline void AddFormulaTreeTabs(CTabCtrl& tabs) {
  int i = 0;
  for (const char* text : kFormulaTreeTabs) tabs.InsertItem(i++, text);
}
