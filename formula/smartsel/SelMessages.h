#pragma once

#include "panels/grid/kinds/BlockRapidSelGrid.h"
#include "platform/base/Types.h"

// What the panels of the screening page send the screening panel (SendMessage, handled to the end
// before the sender goes on), and what the settings dialog broadcasts after an import.
inline constexpr UINT UM_SEL_ADD = 0x86D9;     // wParam CSelCondGroup*, lParam CSelCondItem* or 0; -1 at the limit
inline constexpr UINT UM_SEL_GET = 0x86DA;     // wParam std::vector<CXGCondItem>*: the chosen ones appended
inline constexpr UINT UM_SEL_REMOVE = 0x86DB;  // wParam CSelCondGroup* or 0 (all), lParam CSelCondItem* or 0
inline constexpr UINT UM_SEL_SAVE = 0x86DC;    // wParam std::string* name: 0, -1 the name exists, -2 no name
inline constexpr UINT UM_SEL_NAMES = 0x86DF;   // wParam std::vector<std::string>*: the saved names appended
inline constexpr UINT UM_SEL_APPLY = 0x86E0;   // wParam std::string* name
inline constexpr UINT UM_SEL_DELETE = 0x86E1;  // wParam std::string* name
inline constexpr UINT UM_SEL_IMPORTED = 0x876F;

// The result grid asks its parent for the chosen conditions with the same message.
static_assert(UM_SEL_GET == kMsgGetScreeningCriteria);

// The most conditions chosen at once, and what the sender says when a ninth is refused.
inline constexpr int kMaxChosenConditions = 8;
inline constexpr const char* kTooManyConditions = "选股条件超过8个";
