/*
 * Writes a stock's bars in a date range, together with indicator values, as a GBK text file with
 * one row per bar. Both writers load the whole adjusted series, run each needed indicator over all
 * of it and only then pick the rows in the range, so a value at the first exported bar still draws
 * on the bars before it. Rows are collected in UTF-8 and converted once at the end. The small
 * public functions prepare a job: periods, time range, date check, folder and column names.
 */
#include "formula/export/HistoryExport.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "calc/chart/CalcVTC.h"
#include "core/goods/Goods.h"
#include "formula/IndLibrary.h"
#include "formula/StockInd.h"
#include "net/series/BarSeries.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Encoding.h"

const char kFixedIndicatorHeader[] =
    "日期,开盘,最高,最低,收盘,成交量,金额,Veltrace,资金净流,大单比率,超级资金（超户）,超级资金（累计）,超级资金（均值）,"
    "20日乖离率，5日均量，20日均量";

namespace {

constexpr char kMissing[] = "——";

// An indicator computed over a stock's display bars; a null formula when none exists under the
// name (or the name with "[自编]").
class CExportIndicator {
 public:
  CExportIndicator(CGoods& goods, const std::string& name, const HistoryExportJob& job,
                   const std::vector<CKLineBar>& bars) {
    auto ind = std::make_unique<CStockInd>();
    // Works on a private copy, so running it does not touch the library's formula. When both
    // lookups fail, m_ind stays null and each value reads as missing.
    if (!IndLibrary().CopyFormula(0, name, *ind) && !IndLibrary().CopyFormula(0, name + "[自编]", *ind)) return;
    ind->Prepare(goods.GetId(), static_cast<std::int16_t>(job.kind), job.multiplier);
    // Its own copy of the bars: the engine may keep a pointer to them.
    m_bars = bars;
    const int count = static_cast<int>(m_bars.size());
    // The last two bounds are inclusive bar indexes. An empty series is not run at all, and m_ran
    // then keeps the destructor from calling Finish.
    if (count > 0) ind->Run(&goods, m_bars.data(), count, 0, count - 1, 0);
    m_ind = std::move(ind);
    m_ran = count > 0;
  }
  ~CExportIndicator() {
    // Finish is called only after a Run. Members are destroyed after this body, so the bars the
    // engine may point to still exist here.
    if (m_ran) m_ind->Finish();
  }
  // A copy would call Finish a second time and leave the engine pointing at the other object's
  // bars.
  CExportIndicator(const CExportIndicator&) = delete;
  CExportIndicator& operator=(const CExportIndicator&) = delete;

  // Output line `line` at bar i, or null when there is no such line or value.
  const double* Value(std::size_t line, int i) const {
    if (m_ind == nullptr || line >= m_ind->m_arrExp.size()) return nullptr;
    const CQRExp& exp = m_ind->m_arrExp[line];
    // An output may be shorter than the bar series, so the index is checked against the output's
    // own size. The returned pointer is valid only while this indicator lives.
    if (exp.m_pValue == nullptr || i < 0 || i >= exp.Size()) return nullptr;
    return &exp.m_pValue[i];
  }
  bool Exists() const { return m_ind != nullptr; }

 private:
  std::unique_ptr<CStockInd> m_ind;
  std::vector<CKLineBar> m_bars;
  bool m_ran = false;
};

// "%.3f" of the value, or "——" without one; the separator follows either.
void AppendValue(std::string& row, const double* value, const char* format, const char* separator) {
  // The format arrives as a parameter and is checked only at run time, hence fmt::runtime. The
  // last column of a row passes a line break as its separator.
  if (value == nullptr)
    row += kMissing;
  else
    row += fmt::format(fmt::runtime(format), *value);
  row += separator;
}

bool IsBarColumn(const std::string& name) {
  // Must match the names handled in WriteListColumnsFile. A name listed here without a branch
  // there would get no indicator, and its lookup would end in a null pointer.
  static const char* const kNames[] = {"时间", "名称", "代码", "开盘", "最高", "最低",
                                       "成交", "总手", "总金额", "笔数", "持仓量"};
  return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return name == n; });
}

std::string FilePath(const CGoods& goods, const HistoryExportJob& job) {
  // The folder must already end in a slash, as CheckHistoryExportFolder leaves it.
  return job.folder + goods.GetCodeText() + ".txt";
}

// The header line and the rows (UTF-8) as the GBK file; rows of numbers only need no conversion.
bool WriteText(const std::string& path, const std::string& header, const std::string& rows,
               const HistoryExportJob& job) {
  const std::string text = Utf8ToGbk(header) + Utf8ToGbk(rows);
  // With a file collection in the job, the text is handed over there and nothing is written to the
  // path directly.
  if (job.files != nullptr) return job.files->Add(path, text);
  CAtomicFile file(path);
  // The chain stops at the first failure, so Commit runs only after a complete write.
  return file.IsOpen() && file.Write(text) && file.Commit();
}

// The display bars of a temporary forward-adjusted series (empty without cached bars).
std::vector<CKLineBar> LoadBars(CGoods& goods, const HistoryExportJob& job) {
  std::unique_ptr<CBarSeries> series = CreateTempBarSeries(goods, job.kind, job.multiplier, 2);
  if (series == nullptr) return {};
  // The result is the caller's own vector, independent of the temporary series, which is released
  // on return.
  return series->Display();
}

// Runs row(i) for each bar of the range, in order.
template <class Row>
void ForEachBarInRange(const std::vector<CKLineBar>& bars, const HistoryExportJob& job, Row row) {
  for (std::size_t i = 0; i < bars.size(); ++i) {
    if (bars[i].time < job.from) continue;
    // Stopping here relies on bars in ascending time. Both limits are inclusive, and the index
    // passed on counts from the start of the series, as the indicator outputs do.
    if (bars[i].time > job.to) break;
    row(static_cast<int>(i));
  }
}

}  // namespace

const std::vector<HistoryExportPeriod>& HistoryExportPeriods() {
  // Each entry is the label, the bar kind and the multiplier; the minute periods share kind 3 and
  // differ in the number of minutes.
  static const std::vector<HistoryExportPeriod> periods = {
      {"日线", 4, 1}, {"60分钟线", 3, 60}, {"30分钟线", 3, 30}, {"15分钟线", 3, 15}, {"5分钟线", 3, 5}, {"1分钟线", 3, 1}};
  return periods;
}

void HistoryExportRange(std::uint16_t kind, std::uint32_t start, std::uint32_t end, std::uint32_t& from,
                        std::uint32_t& to) {
  if (kind == 4) {
    from = start;
    to = end;
    return;
  }
  // Kind 4 compares plain dates; the others need a two-digit year with hour and minute appended.
  // 20240315 becomes 240315 and then 2403150000 as the start, or 2403151600 as the end, which
  // includes bars up to 16:00. With the full year the number would not fit 32 bits.
  from = start % 1000000 * 10000;
  to = end % 1000000 * 10000 + 1600;
}

bool IsHistoryExportDateValid(std::uint32_t start, std::uint32_t end) {
  // 20240315 / 10000 is 2024. The limits 1000 and 9999 therefore also reject numbers that do not
  // have exactly eight digits.
  const auto year = [](std::uint32_t d) { return d / 10000; };
  return year(start) >= 1000 && year(start) <= 9999 && year(end) >= 1000 && year(end) <= 9999 &&
         start / 100 % 100 <= 12 && start % 100 <= 31;
}

bool CheckHistoryExportFolder(std::string& folder) {
  // Works on a copy, so the caller's folder changes only on success: "out//" is cut to "out" and
  // returned as "out/", while a lone "/" stays as it is.
  std::string bare = folder;
  while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
  // The error code overload reports an unreadable path as false instead of throwing.
  std::error_code ec;
  if (bare.empty() || !std::filesystem::is_directory(bare, ec)) return false;
  folder = bare == "/" ? bare : bare + "/";
  return true;
}

std::vector<std::string> SplitHistoryColumns(const std::string& names) {
  const std::string all = "时间," + names;
  std::vector<std::string> columns;
  std::size_t start = 0;
  // A name counts only when a comma follows it, so the list is expected to end in one: "开盘,最高,"
  // gives 时间, 开盘 and 最高, while text after the last comma is not returned. An empty list gives 时间
  // alone.
  for (std::size_t comma = all.find(','); comma != std::string::npos; comma = all.find(',', start)) {
    columns.push_back(all.substr(start, comma - start));
    start = comma + 1;
  }
  return columns;
}

bool WriteListColumnsFile(CGoods& goods, const HistoryExportJob& job, const std::string& titles,
                          const std::vector<std::string>& columns) {
  const std::vector<CKLineBar> bars = LoadBars(goods, job);
  std::map<std::string, std::unique_ptr<CExportIndicator>> indicators;
  for (const std::string& c : columns)
    if (!IsBarColumn(c) && indicators.count(c) == 0)
      indicators[c] = std::make_unique<CExportIndicator>(goods, c, job, bars);
  const std::string header = "时间," + titles + "\r\n";
  std::string text;
  const std::string name = goods.GetName();
  ForEachBarInRange(bars, job, [&](int i) {
    const CKLineBar& b = bars[static_cast<std::size_t>(i)];
    for (const std::string& c : columns) {
      if (c == "时间")
        text += fmt::format("{},", +b.time);
      else if (c == "名称")
        text += name + ",";
      else if (c == "代码")
        text += fmt::format("{:06d},", goods.code);
      else if (c == "开盘")
        text += fmt::format("{:.2f},", +b.open);
      else if (c == "最高")
        text += fmt::format("{:.2f},", +b.high);
      else if (c == "最低")
        text += fmt::format("{:.2f},", +b.low);
      else if (c == "成交")
        text += fmt::format("{:.2f},", +b.close);
      else if (c == "总手")
        text += fmt::format("{:.2f},", +b.volume);
      else if (c == "总金额")
        text += fmt::format("{:.2f},", +b.amount);
      else if (c == "持仓量")
        text += fmt::format("{:.2f},", +b.openInterest);
      else if (c == "笔数")
        text += fmt::format("{},", +b.trades);
      else
        AppendValue(text, indicators[c]->Value(0, i), "{:.3f}", ",");
    }
    // Each value has already written its own comma, so a row ends in a comma before the line
    // break.
    text += "\r\n";
  });
  return WriteText(FilePath(goods, job), header, text, job);
}

bool WriteFixedIndicatorsFile(CGoods& goods, const HistoryExportJob& job) {
  // Without cached bars the loops below do nothing, and a file with just the header is written.
  const std::vector<CKLineBar> bars = LoadBars(goods, job);
  const int count = static_cast<int>(bars.size());
  // The trading line: one state per bar, 0 when no routine is installed.
  CCalcVTC vtc;
  vtc.Alloc(count + 100);
  vtc.Change();
  vtc.m_nPeriod = job.multiplier == 1 ? 1 : 6;
  vtc.m_nFirst = 0;
  vtc.m_nEnd = count;
  vtc.m_nStockId = goods.GetId();
  vtc.m_dLimitRatio = 0.1;
  CVTCBar* v = vtc.GetBars();
  // The routine reads these bars, so they are filled in before it is called. The whole series is
  // passed, not just the exported range.
  for (int i = 0; i < count; ++i) {
    const CKLineBar& b = bars[static_cast<std::size_t>(i)];
    v[i] = CVTCBar{b.time, static_cast<std::uint32_t>(b.trades), b.open, b.high, b.low, b.close, b.amount, b.volume};
  }
  if (TradingLineRoutine routine = GetTradingLineRoutine()) routine(vtc, 0, count);
  // The numbers given to Value below are positions of output lines within these formulas. A
  // library formula with fewer lines yields the missing mark there, and one with reordered lines
  // would put other values under the fixed headings.
  const CExportIndicator flow(goods, "资金流变", job, bars);
  const CExportIndicator big(goods, "大单比率", job, bars);
  const CExportIndicator super(goods, "超级资金", job, bars);
  const CExportIndicator bias(goods, "BIAS", job, bars);
  const CExportIndicator vol(goods, "VOL", job, bars);
  std::string text;
  ForEachBarInRange(bars, job, [&](int i) {
    const CKLineBar& b = bars[static_cast<std::size_t>(i)];
    // Unary plus reads the packed fields by value.
    text += fmt::format("{},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f},{},", +b.time, +b.open, +b.high, +b.low, +b.close,
                        +b.volume, +b.amount, int{vtc.GetStates()[i]});
    AppendValue(text, flow.Value(0, i), "{:.2f}", ",");
    AppendValue(text, big.Value(1, i), "{:.2f}", ",");
    AppendValue(text, super.Value(0, i), "{:.3f}", ",");
    AppendValue(text, super.Value(3, i), "{:.3f}", ",");
    AppendValue(text, super.Value(4, i), "{:.3f}", ",");
    AppendValue(text, bias.Value(0, i), "{:.3f}", ",");
    AppendValue(text, vol.Value(1, i), "{:.3f}", ",");
    AppendValue(text, vol.Value(3, i), "{:.3f}", "\r\n");
  });
  return WriteText(FilePath(goods, job), std::string(kFixedIndicatorHeader) + "\r\n", text, job);
}
