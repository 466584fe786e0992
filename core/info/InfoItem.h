#pragma once

#include <cstdint>
#include <string>

// One information item: a news, announcement, company-information section or server-list entry.
// Texts are UTF-8.
//
// Categories say where a list comes from: 1-99 the provider's columns, 100 a stock's company
// information sections, 101 its announcements of today, 102 its announcements, 103 a per-stock
// server list, 201 today's news, 202 broker information, 300-399 the maker's columns, 700-705
// partner news, 800-803 server lists, 10001-10004 lists by date and text path.
struct CInfoItem {
  static constexpr std::int16_t kCategoryRealTime = 101;

  std::int16_t category = 0;
  std::int32_t date = 0;  // yyyymmdd
  std::int32_t time = 0;  // hhmmss
  std::string title;      // the headline shown in lists
  std::int16_t flags = 0;
  std::int32_t textOffset = 0;  // in the text file; for category 100 also the item's key
  std::int32_t textLength = 0;  // 0 or less: to the end of the file
  std::string provider;         // empty: the current provider
  std::string textPath;         // empty: follows from provider, category and stock
  std::uint8_t kind = 0;
  std::string link;           // kind 2: the index record's text field; partner news: the article address
  std::int32_t stockId = 0;   // categories 800 and above: the first server key
  std::int32_t serverId = 0;  // categories 800 and above: the second server key
  std::string dateTimeText;   // as the server sent it, "yyyy-mm-dd hh:mm:ss"
  std::string spare1;
  std::string extra2;  // a server-list entry's third text
  std::string spare2;
  std::string author;  // a server-list entry's first text after the date
  std::string extra1;  // its second text

  // "(hh:mm)title" for category 101, "(yyyy/mm/dd)title" for the others.
  std::string& GetTitleText(std::string& out) const;
  // textPath, or the text file of the item's provider, category and stock.
  std::string GetTextPath() const;

  // Order and sameness by the rules of a's category.
  static bool IsSame(const CInfoItem& a, const CInfoItem& b);
  static bool Less(const CInfoItem& a, const CInfoItem& b);
  static bool Greater(const CInfoItem& a, const CInfoItem& b);
};
