/*
 * Completes a decoded day so that its minutes can be used by position, and files days in date
 * order. Both functions search by bisection, so the minutes and the days must already be sorted;
 * insertions keep them so.
 */
#include "net/series/DayMinutes.h"

#include <algorithm>

namespace {

std::vector<CDayMinuteRecord>::iterator Find(std::vector<CDayMinuteRecord>& minutes, std::uint16_t time) {
  return std::lower_bound(minutes.begin(), minutes.end(), time,
                          [](const CDayMinuteRecord& r, std::uint16_t t) { return r.time < t; });
}

}  // namespace

void CompleteDayMinutes(CDayMinutes& day, SecurityId id) {
  const unsigned market = MarketOf(id);
  auto& minutes = day.records;
  for (int i = 0, n = GetMinutesPerDay(id, 0); i < n; ++i) {
    const auto time = static_cast<std::uint16_t>(MinuteToTime(i, market));
    auto it = Find(minutes, time);
    // Empty records carry only their time. The search is repeated for each minute because an
    // insertion invalidates earlier iterators.
    if (it == minutes.end() || it->time != time) {
      CDayMinuteRecord empty;
      empty.time = time;
      minutes.insert(it, empty);
    }
  }
  // The date is held without its century, so 110307 is compared as 20110307.
  if (GetHongKongVariant() != 1 || market != kMarketHongKong || 20000000 + day.date > 20110307) return;
  for (int i = 0; i < 30; ++i) {
    const auto time = static_cast<std::uint16_t>(MinuteToTime(i, market));
    // Times up to and including 10:00 are removed, which shifts the later minutes to lower
    // positions.
    if (time > 1000) continue;
    auto it = Find(minutes, time);
    if (it != minutes.end() && it->time == time) minutes.erase(it);
  }
  for (std::size_t position = 119; position <= 149; ++position) {
    // Position 119 gives 1200 and 149 gives 1230, so the sum stays within one hour block apart
    // from the minutes; a missing minute takes over the prices of the one before it.
    const auto time = static_cast<std::uint16_t>(position + 1081);
    if (position < minutes.size() && minutes[position].time == time) continue;
    CDayMinuteRecord r;
    r.time = time;
    if (position > 0 && position <= minutes.size()) {
      r.price = minutes[position - 1].price;
      r.secondPrice = minutes[position - 1].secondPrice;
    }
    minutes.insert(minutes.begin() + static_cast<std::ptrdiff_t>(std::min(position, minutes.size())), r);
  }
}

void StoreDayEntry(std::vector<CDayMinutes>& days, const CDayMinutes& day) {
  auto it = std::lower_bound(days.begin(), days.end(), day.date,
                             [](const CDayMinutes& e, std::uint32_t d) { return e.date < d; });
  if (it != days.end() && it->date == day.date) {
    *it = day;
  } else {
    days.insert(it, day);
  }
}
