#include "panels/tips/InfoItem.h"

#include <fmt/format.h>

std::string& CInfoItem::GetTitleText(std::string& out) const {
  if (category == kCategoryRealTime)
    out = fmt::format("({:02d}:{:02d}){}", time / 10000, time / 100 % 100, title);
  else
    out = fmt::format("({:04d}/{:02d}/{:02d}){}", date / 10000, date / 100 % 100, date % 100, title);
  return out;
}
