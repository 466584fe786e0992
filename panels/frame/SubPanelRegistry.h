#pragma once

#include <array>
#include <functional>
#include <memory>

class CBlockWnd;

// Sub-types with a role of their own in the frame: its strip is off while one of them is shown.
inline constexpr int kSubTypeChip = 120;
inline constexpr int kSubTypeJiePan = 121;
inline constexpr int kSubTypeFiveLevel = 129;

// Makes a new sub-panel, without a page-tree node; its panel type is its sub-type.
using SubPanelCreator = std::function<std::unique_ptr<CBlockWnd>()>;

// The creators of the sub-panels a panel frame can host, by sub-type (101-129). The subsystems that
// supply sub-panels register them at start-up; a later registration of a sub-type replaces the
// earlier one. User-interface thread only.
void RegisterSubPanel(int subType, SubPanelCreator creator);
void UnregisterSubPanel(int subType);
bool IsSubPanelRegistered(int subType);
// A new panel of the sub-type; null when no creator is registered for it.
std::unique_ptr<CBlockWnd> CreateSubBlock(int subType);

// One entry of the frame's "窗口属性" popup (command 55000 + sub-type).
struct CSubPanelMenuEntry {
  int subType;
  const char* text;
};
// The 24 entries in popup order.
const std::array<CSubPanelMenuEntry, 24>& SubPanelMenuEntries();
