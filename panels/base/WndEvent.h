#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One window-event rule: on an event of this panel, another panel of the page (target >= 0, its
// window id) or a new page (target < 0, minus the page number) shows the stock or the board.
struct CWndEvent {
  std::int32_t eventKey = 0;    // 1 double click, 2 current item changed, 3 key pressed, 4 mouse click
  std::int32_t actionKind = 0;  // 1 set stock, 2 set board; other values never act
  std::int32_t target = 0;
  std::int32_t reserved1 = 0;
  std::int32_t reserved2 = 0;
  std::string text;  // never stored
};
using CWndEventArray = std::vector<CWndEvent>;

// An event a panel kind can fire and the actions allowed for it.
struct CWndEventCap {
  std::int32_t eventKey = 0;
  std::int32_t actionCount = 0;  // 1 to 4
  std::array<std::int32_t, 4> actions{};
};
using CWndEventCapArray = std::vector<CWndEventCap>;

// A settings record carries at most this many events.
inline constexpr int kMaxWndEvents = 16;

// Names by event key and by action kind (index 0 is empty).
const std::vector<std::string>& WndEventNames();
const std::vector<std::string>& WndActionNames();
