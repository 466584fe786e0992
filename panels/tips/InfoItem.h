#pragma once

#include <cstdint>
#include <string>

// One information item as the title pop-up shows it: its category, date (yyyymmdd), time
// (hhmmss) and title.
struct CInfoItem {
  static constexpr std::int32_t kCategoryRealTime = 101;

  std::int32_t category = 0;
  std::int32_t date = 0;
  std::int32_t time = 0;
  std::string title;

  // "(hh:mm)title" for real-time news, "(yyyy/mm/dd)title" for the others.
  std::string& GetTitleText(std::string& out) const;
};
