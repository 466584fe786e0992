#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Geometry.h"

// One tab button of a tab bar; the chart also keeps its strip cells in it.
struct CTabItem {
  // Kinds.
  static constexpr int kPageTab = 0;
  static constexpr int kBoardTab = 1;
  static constexpr int kOptionTab = 2;
  // State bits.
  static constexpr int kPressed = 1;
  static constexpr int kSelected = 2;
  static constexpr int kHovered = 4;
  static constexpr int kInitialState = 8;

  explicit CTabItem(int k) : kind(k) {}

  CRect rect;
  std::string caption;
  std::int32_t kind = kPageTab;
  std::int32_t state = kInitialState;
  std::int32_t pageId = 0;
  std::int32_t wndId = 0;
  std::uint16_t shownField = 0;
  std::int32_t stockId = 0;
};
