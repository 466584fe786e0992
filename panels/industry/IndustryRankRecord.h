#pragma once

#include <cstdint>
#include <string>

class CBuffer;

// One market's industries ranked by today's turnover as the server sends them: a fixed record of
// 1,768 bytes (little-endian) with up to 22 industries and each one's top five stocks.
struct CIndustryRankRecord {
  static constexpr int kSize = 1768;
  static constexpr int kIndustries = 22;
  static constexpr int kStocks = 5;
  static constexpr int kEntrySize = 80;

  struct Entry {
    char code[2] = {};           // two ASCII characters, the second 0 for a one-letter code
    std::int64_t turnover = 0;   // thousandths of a yuan
    std::uint16_t stockCount = 0;
    std::uint32_t stockIds[kStocks] = {};
    std::int64_t stockTurnovers[kStocks] = {};
  };

  // Reads the whole record; the counts are clamped to what the record holds.
  void Read(CBuffer& buffer);
  void Write(CBuffer& buffer) const;

  std::uint32_t time = 0;  // HHMMSS, 0 none
  std::uint8_t count = 0;  // industries
  Entry entries[kIndustries];
};

// The name of an industry code ("" for a code not in the table).
std::string IndustryNameByCode(const char code[2]);
// The 22 codes of the table, in table order.
const char* IndustryCodeAt(int index);
// The last record of market letter 'A' or 'B' (any other letter: 'A'), shared by every panel.
CIndustryRankRecord& IndustryRankCache(char letter);
// A turnover in thousandths of a yuan in units of 10,000 yuan with two decimals ("1234.57").
std::string FormatIndustryTurnover(std::int64_t turnover);
