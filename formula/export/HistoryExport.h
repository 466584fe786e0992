#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CGoods;

// The history export to text files: one file per stock, folder + code text + ".txt", of the bars
// held locally for a period and time range, with a quote list's columns or with the fixed price
// and indicator columns. Lines end in CR LF; text is GBK.

// The period choices, in the order the dialog offers them.
struct HistoryExportPeriod {
  const char* text;
  std::uint16_t kind;  // 4 day bars, 3 minute bars
  std::int16_t multiplier;
};
const std::vector<HistoryExportPeriod>& HistoryExportPeriods();

// The exported times of dates start and end (yyyymmdd): the dates for day bars, for minute bars
// (start mod 1,000,000) × 10000 to (end mod 1,000,000) × 10000 + 1600.
void HistoryExportRange(std::uint16_t kind, std::uint32_t start, std::uint32_t end, std::uint32_t& from,
                        std::uint32_t& to);
// Both years in 1000 to 9999, the start's month at most 12 and its day at most 31.
bool IsHistoryExportDateValid(std::uint32_t start, std::uint32_t end);
// The folder as the files are named under it (a trailing '/' added): false when it is not an
// existing folder.
bool CheckHistoryExportFolder(std::string& folder);
// "时间," and the list's comma-terminated names cut at each comma; a piece after the last comma
// is no column.
std::vector<std::string> SplitHistoryColumns(const std::string& names);

class CAtomicFileSet;

struct HistoryExportJob {
  std::string folder;  // checked, ends in '/'
  std::uint16_t kind = 4;
  std::int16_t multiplier = 1;
  std::uint32_t from = 0, to = 0;  // bar times, from HistoryExportRange
  // The files of the whole export, replaced together when it commits; without a set each file is
  // replaced as it is written.
  CAtomicFileSet* files = nullptr;
};

// "开始导出" for one stock: the header "时间," + titles, then per bar the columns' values. false
// when the file could not be made.
bool WriteListColumnsFile(CGoods& goods, const HistoryExportJob& job, const std::string& titles,
                          const std::vector<std::string>& columns);
// "固定指标生成" for one stock: prices, the trading line and the fixed indicators.
bool WriteFixedIndicatorsFile(CGoods& goods, const HistoryExportJob& job);

// The fixed header line, as the text shows it.
extern const char kFixedIndicatorHeader[];
