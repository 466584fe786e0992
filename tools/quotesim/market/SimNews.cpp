/*
 * Generates news lists and server lists by hashing the market's seed with the category, the day
 * and a key, so nothing is stored between calls. SimNewsList chooses one of three shapes by
 * category: a few items on each past weekday, a column that grows through the day, or the
 * announcements of one share. Its items go through Append, which also lays out their places in the
 * text file. SimServerList makes one entry for each of the last twenty weekdays.
 */
#include "tools/quotesim/market/SimNews.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "tools/quotesim/market/SimBars.h"
#include "tools/quotesim/market/SimHash.h"
#include "tools/quotesim/market/SimMarket.h"

namespace {

constexpr int kPastDays = 5;
constexpr int kMakerStep = 5 * 60;  // seconds between two items of the maker's first column
constexpr int kMakerFirst = 9 * 3600;
// The length given to each item, and the distance between the offsets of neighbouring items.
constexpr std::uint32_t kTextLength = 400;

const char* const kColumnTopics[] = {"宏观经济", "行业动态", "公司新闻", "市场评论", "债券基金", "海外市场"};
const char* const kNewsTopics[] = {"两市成交温和放大", "央行开展公开市场操作", "多个板块轮动上涨", "新股申购提示",
                                   "北向资金小幅净流入", "券商晨会要点"};
const char* const kAnnouncements[] = {"关于召开股东大会的通知", "年度报告摘要", "关于股东减持计划的公告",
                                      "关于重大合同的公告", "分红派息实施公告", "董事会决议公告"};
const char* const kAuthors[] = {"王明远", "李清和", "陈思齐", "赵德安", "周文涛", "孙若愚"};

std::chrono::year_month_day Ymd(std::uint32_t date) {
  return {std::chrono::year(static_cast<int>(date / 10000)), std::chrono::month(date / 100 % 100),
          std::chrono::day(date % 100)};
}

std::uint32_t Yyyymmdd(std::chrono::year_month_day d) {
  return static_cast<std::uint32_t>(static_cast<int>(d.year()) * 10000 + static_cast<unsigned>(d.month()) * 100 +
                                    static_cast<unsigned>(d.day()));
}

// The weekdays before the date, newest first.
std::vector<std::uint32_t> PastWeekdays(std::uint32_t date, int count) {
  // Only Saturdays (6) and Sundays (0) are skipped; public holidays count as weekdays. From Monday
  // 20101220 a count of 5 gives 20101217 back to 20101213.
  std::vector<std::uint32_t> days;
  std::chrono::sys_days d{Ymd(date)};
  while (static_cast<int>(days.size()) < count) {
    d -= std::chrono::days(1);
    const unsigned wd = std::chrono::weekday(d).c_encoding();
    if (wd != 0 && wd != 6) days.push_back(Yyyymmdd(std::chrono::year_month_day(d)));
  }
  return days;
}

// Times must be turned into seconds before adding or stepping, since HHMMSS numbers have gaps:
// 93000 becomes 34200, and Hhmmss turns it back.
int Seconds(int hhmmss) { return hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100; }
std::uint32_t Hhmmss(int seconds) {
  return static_cast<std::uint32_t>(seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60);
}

template <std::size_t N>
const char* PickByRemainder(const char* const (&list)[N], std::uint64_t h) {
  return list[h % N];
}

// Each item gets its own stretch of the list's text file.
void Append(std::vector<CSimNewsItem>& list, std::uint32_t date, std::uint32_t time, std::string title,
            std::uint32_t stockId) {
  // The offset comes from the item's position, so the first item starts at 0 and the third at 800.
  // Sorting or removing items afterwards would leave offsets that no longer follow the list's
  // order.
  const auto offset = static_cast<std::uint32_t>(list.size()) * kTextLength;
  list.push_back({date, time, std::move(title), offset, kTextLength, stockId});
}

std::string DateTimeText(std::uint32_t date, std::uint32_t time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", date / 10000, date / 100 % 100, date % 100,
                time / 10000, time / 100 % 100, time % 100);
  return text;
}

}  // namespace

std::vector<CSimNewsItem> SimNewsList(const CSimMarket& market, int category, std::uint32_t stockId, int hhmmss) {
  const std::uint32_t seed = market.Seed();
  const std::uint32_t today = market.TradingDate();
  std::vector<CSimNewsItem> list;
  const bool column = (category >= 1 && category <= 99) || category == 201 || category == 202;
  if (column || (category > 300 && category < 400)) {
    const std::vector<std::uint32_t> days = PastWeekdays(today, kPastDays);
    // The days come newest first and are walked backwards, because the list is promised oldest
    // first. These lists end with the weekday before today and do not depend on hhmmss.
    for (auto it = days.rbegin(); it != days.rend(); ++it)
      for (int n = 0; n < 3; ++n) {
        const std::uint64_t h = simhash::Hash(seed, static_cast<std::uint64_t>(category), *it, static_cast<std::uint64_t>(n));
        const char* topic = category <= 99 ? kColumnTopics[(category - 1) % 6] : category >= 300 ? "机构视点" : "要闻";
        // The three items start from 10:00, 12:00 and 14:00, each delayed by less than half an
        // hour, so they stay in time order within the day.
        Append(list, *it, Hhmmss(kMakerFirst + 3600 * (2 * n + 1) + static_cast<int>(h % 1800)),
               std::string(topic) + "：" + PickByRemainder(kNewsTopics, h), 0);
      }
    return list;
  }
  if (category == 300) {
    for (std::uint32_t day : {PastWeekdays(today, 1)[0], today}) {
      // The previous weekday is listed in full up to 15:00, 73 items, while today stops at the
      // time asked for. At 09:12:00 today has the items of 09:00, 09:05 and 09:10.
      const int last = day == today ? Seconds(hhmmss) : 15 * 3600;
      for (int t = kMakerFirst, n = 1; t <= last; t += kMakerStep, ++n) {
        const std::uint64_t h = simhash::Hash(seed, 300, day, static_cast<std::uint64_t>(t));
        char title[96];
        // The longest topic is 30 bytes, so the title fits the buffer with room to spare. A longer
        // topic could be cut in the middle of a UTF-8 character.
        std::snprintf(title, sizeof title, "盘中快讯第%d期：%s", n, PickByRemainder(kNewsTopics, h));
        Append(list, day, Hhmmss(t), title, 0);
      }
    }
    return list;
  }
  // From here on the lists belong to one stock. Anything but a share gives an empty list, and so
  // does a category that matches neither branch below.
  const CSimSecurity* s = market.Find(static_cast<SecurityId>(stockId));
  if (s == nullptr || s->simClass != SimClass::kShare) return list;
  if (category == 101) {
    for (int t : {9 * 3600 + 15 * 60, 11 * 3600 + 20 * 60, 13 * 3600 + 5 * 60})
      if (t <= Seconds(hhmmss)) {
        const std::uint64_t h = simhash::Hash(seed, 101, stockId, static_cast<std::uint64_t>(t));
        Append(list, today, Hhmmss(t), s->name + PickByRemainder(kAnnouncements, h), stockId);
      }
  } else if (category == 102) {
    // About one trading day in fifteen carries an announcement.
    for (const CBarRecord& bar : simbars::DayBars(seed, *s, today, 240)) {
      const std::uint64_t h = simhash::Hash(seed, 102, stockId, bar.time);
      // The title is picked from h >> 8 because h is a multiple of 15 here: h % 6 could only be 0
      // or 3, and two of the six titles would be used.
      if (h % 15 == 0) Append(list, bar.time, 170000, s->name + PickByRemainder(kAnnouncements, h >> 8), stockId);
    }
  }
  return list;
}

std::vector<CSimServerEntry> SimServerList(const CSimMarket& market, int category, std::uint32_t key) {
  std::vector<CSimServerEntry> list;
  if (category < 800 || category > 803) return list;
  const CSimSecurity* s = nullptr;
  // Only these two categories read the key as a stock id. For 801 and 802 s stays null and the key
  // merely varies the hash.
  if (category == 800 || category == 803) {
    s = market.Find(static_cast<SecurityId>(key));
    if (s == nullptr) return list;
  }
  const std::vector<std::uint32_t> days = PastWeekdays(market.TradingDate(), 20);
  for (std::uint32_t n = 0; n < days.size(); ++n) {
    const std::uint64_t h = simhash::Hash(market.Seed(), static_cast<std::uint64_t>(category), key, n);
    CSimServerEntry entry;
    // Ids count down with age: the newest of the twenty entries gets 20 and the oldest 1.
    entry.serverId = static_cast<std::uint32_t>(days.size()) - n;
    // Author and topic lists both have six entries, so the topics below use h >> 8; with the same
    // h each author would always get the same topic.
    entry.author = PickByRemainder(kAuthors, h);
    entry.dateTime = DateTimeText(days[n], Hhmmss(8 * 3600 + static_cast<int>(h % 3600)));
    if (s != nullptr)
      entry.title = s->name + "研究简报：" + PickByRemainder(kNewsTopics, h >> 8);
    else if (category == 801)
      entry.title = entry.author + "看盘：" + PickByRemainder(kNewsTopics, h >> 8);
    else
      entry.title = std::string("交易所通知：") + PickByRemainder(kNewsTopics, h >> 8);
    list.push_back(std::move(entry));
  }
  return list;
}
