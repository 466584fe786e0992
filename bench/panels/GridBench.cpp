// The quote grid's hot paths, each beside a reference from the same run: applying a 100-row reply
// (key page and delta-coded quotes) with the repaint, quotesim sorting a 5,000-stock board and
// answering the first page, and painting a full page of 60 rows by 20 columns.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/util/ColorScheme.h"
#include "panels/colors/DefaultColors.h"
#include "panels/grid/BlockStockList.h"
#include "platform/ui/Image.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimGridAnswers.h"

namespace {

constexpr int kStocks = 5000;
constexpr std::uint32_t kDate = 20101220;

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_panels_grid";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

const CSimMarket& Market() {
  static const CSimMarket market(11, kStocks, kDate);
  static bool filled = false;
  if (!filled) {
    for (const CSimSecurity& s : market.Securities()) market.FillGoods(*GoodsFindOrAdd(s.id), s.id);
    filled = true;
  }
  return market;
}

// The request body of the grid for a board by mask, sorted by field, rows from first.
CBuffer RequestBody(bool list, std::int16_t field, int rows, int first) {
  CBuffer b;
  b.WriteShort(1);
  b.WriteByte(list ? 1 : 0);
  if (list) {
    b.WriteByte(1);
    b.WriteInt(0xFFFFFFFF);
  }
  b.WriteShort(static_cast<std::uint16_t>(field));
  b.WriteByte(255);
  b.WriteShort(static_cast<std::uint16_t>(rows));
  b.WriteShort(static_cast<std::uint16_t>(first));
  b.WriteByte(1);
  b.WriteShort(0);
  return b;
}

void Copy(const CBuffer& from, CBuffer& to) {
  to.Clear();
  to.Write(from.GetData(), from.GetSize());
}

// The grid counting its paints, so that a figure is known to include them.
struct CountingGrid : CBlockStockList {
  CountingGrid() : CBlockStockList(nullptr) {}
  void OnDraw(CDC* dc) override {
    ++paints;
    CBlockStockList::OnDraw(dc);
  }
  int paints = 0;
};

struct GridWindow {
  CWnd host;
  CountingGrid grid;
  explicit GridWindow(int width, int height, int columns) {
    App();
    host.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0);
    BuildDefaultColorTable(GetColorScheme(), FALSE);
    Market();
    grid.AddDefaultColumns();
    for (const std::int16_t extra : {0, 5, -101, -145, -502, -162, 502, 503})
      if (static_cast<int>(grid.m_columns.size()) < columns) {
        grid.m_columns.push_back(std::make_unique<CGridEntry>());
        grid.m_columns.back()->m_nFieldId = extra;
        grid.m_columns.back()->m_nWidth = 0;
      }
    grid.Create(&host);
    grid.MoveWindow(0, 0, width, height);
    QApplication::processEvents();
    grid.m_board.sortField = 4;
    grid.m_board.sortDirection = 255;
  }
  void Paint() {
    grid.Invalidate(FALSE);
    grid.UpdateWindow();
  }
};

// ---- applying a 100-row reply and repainting ----

// First arg 1: with the repaints the replies ask for; 0: painting held back (as during a column
// drag), the decoding and row filling alone; 2, the reference: the whole list painted again after
// the reply, as before the grid painted only the changed cells; 3: as 1 under a background image
// of 32 × 32 black pixels, as the shipped skin gives every list. Second arg: seconds between the grid's quotes and the
// reply (300: nearly every cell changes; 3: one push of the server). Every iteration starts from
// the older quotes on screen, painted whole, and ends once the screen shows the reply.
void BM_GridApplyReply(benchmark::State& state) {
  CImage background;  // outlives the grid that shows it
  GridWindow w(1920, 1080 * 3, 20);
  if (state.range(0) == 3) {
    QImage black(32, 32, QImage::Format_RGB32);
    black.fill(Qt::black);
    background.SetQImage(black);
    w.grid.m_pBkImage = &background;
  }
  const int later = 100000 + (state.range(1) >= 60 ? state.range(1) / 60 * 100 : state.range(1));
  CSimGridAnswers server(Market());
  CBuffer first = RequestBody(true, 4, 100, 0);
  server.Answer(first, 100000);
  CBuffer next = RequestBody(false, 4, 100, 0);
  std::vector<CBuffer> replies = server.Answer(next, later);  // key page and deltas against 10:00
  // The grid holds the 10:00 quotes as its bases.
  CSimGridAnswers base(Market());
  CBuffer again = RequestBody(true, 4, 100, 0);
  std::vector<CBuffer> start = base.Answer(again, 100000);
  w.grid.m_nRequestSeq = 1;
  w.grid.SetTotalRows(kStocks);
  for (CBuffer& r : start) w.grid.OnReply(r);
  const std::vector<CQuoteBase> bases = w.grid.m_quoteBases;
  std::vector<SecurityId> ids;
  for (const CSimSecurity& s : Market().Securities()) ids.push_back(s.id);
  const std::vector<CGridRow> olderRows(w.grid.m_rows.begin(), w.grid.m_rows.end());
  const int olderInUse = w.grid.m_nRowsInUse;
  CBuffer key, quotes;
  std::size_t changedRows = 0, changedCells = 0, wholeRows = 0;  // whole: rows drawn again whole
  // Where the time goes: the replies applied with the cells drawn, and the drawn area copied to the screen.
  using Clock = std::chrono::steady_clock;
  Clock::duration applying{}, copying{};
  for (auto _ : state) {
    state.PauseTiming();
    for (const SecurityId id : ids) GoodsFind(id)->ApplySnapshot(Market().SnapshotAt(id, 100000), true);
    std::copy(olderRows.begin(), olderRows.end(), w.grid.m_rows.begin());
    w.grid.m_nRowsInUse = static_cast<std::int16_t>(olderInUse);
    w.grid.m_bPaintEnabled = 1;
    w.Paint();
    QApplication::processEvents();
    w.grid.m_quoteBases = bases;
    Copy(replies[0], key);
    Copy(replies[1], quotes);
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    w.grid.m_bPaintEnabled = state.range(0) == 1 || state.range(0) == 3 ? 1 : 0;
    w.grid.OnReply(key);
    w.grid.OnReply(quotes);
    if (state.range(0) == 2) {
      w.grid.m_bPaintEnabled = 1;
      w.Paint();
    }
    applying += Clock::now() - start;
    state.PauseTiming();
    changedRows = w.grid.m_changedRows.size();
    changedCells = 0;
    wholeRows = 0;
    for (const int k : w.grid.m_changedRows) {
      const CGridRow& row = w.grid.m_rows[static_cast<std::size_t>(k)];
      wholeRows += row.dirtyRow ? 1 : 0;
      changedCells +=
          row.dirtyRow ? w.grid.m_columns.size() : static_cast<std::size_t>(std::count(row.dirty, row.dirty + 100, 1));
    }
    state.ResumeTiming();
    const Clock::time_point copyStart = Clock::now();
    QApplication::processEvents();  // the drawn area reaches the screen
    copying += Clock::now() - copyStart;
  }
  const auto perIteration = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["apply_us"] = perIteration(applying);
  state.counters["screen_copy_us"] = perIteration(copying);
  state.counters["rows"] = w.grid.m_nRowsInUse;
  state.counters["changed_rows"] = static_cast<double>(changedRows);
  state.counters["changed_cells"] = static_cast<double>(changedCells);
  state.counters["whole_rows"] = static_cast<double>(wholeRows);
}
BENCHMARK(BM_GridApplyReply)
    ->Args({0, 300})
    ->Args({1, 300})
    ->Args({2, 300})
    ->Args({1, 3})
    ->Args({3, 3})
    ->Args({2, 3})
    ->Unit(benchmark::kMicrosecond);

// Reference: copying the same reply bytes.
void BM_ReferenceReplyMemcpy(benchmark::State& state) {
  Market();
  CSimGridAnswers server(Market());
  CBuffer body = RequestBody(true, 4, 100, 0);
  std::vector<CBuffer> replies = server.Answer(body, 100000);
  std::vector<std::uint8_t> out(replies[0].GetSize() + replies[1].GetSize());
  for (auto _ : state) {
    std::memcpy(out.data(), replies[0].GetData(), replies[0].GetSize());
    std::memcpy(out.data() + replies[0].GetSize(), replies[1].GetData(), replies[1].GetSize());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ReferenceReplyMemcpy)->Unit(benchmark::kMicrosecond);

// Reference for the screen copy: memcpy of the rows of a 1909 × 2399 area (the 100 rows' cells)
// between two images of the bench window's size.
void BM_ReferenceListAreaMemcpy(benchmark::State& state) {
  QImage from(1920, 1080 * 3, QImage::Format_RGB32), to(1920, 1080 * 3, QImage::Format_RGB32);
  from.fill(Qt::black);
  to.fill(Qt::white);
  for (auto _ : state) {
    for (int y = 32; y < 32 + 2399; ++y) std::memcpy(to.scanLine(y), from.constScanLine(y), 1909 * sizeof(QRgb));
    benchmark::DoNotOptimize(to.constBits());
  }
}
BENCHMARK(BM_ReferenceListAreaMemcpy)->Unit(benchmark::kMicrosecond);

// ---- quotesim sorting 5,000 stocks and answering the first page ----

// First arg 0: every request in a new second (all 5,000 quotes taken again); 1: within one second.
// Second arg: the sort field, 涨跌幅 (-140) or 委比 (-180, read from the ladder's volumes).
void BM_SimSortBoardFirstPage(benchmark::State& state) {
  const auto field = static_cast<std::int16_t>(state.range(1));
  CSimGridAnswers server(Market());
  CBuffer warm = RequestBody(true, field, 100, 0);
  server.Answer(warm, 100000);
  int hhmmss = 100000;
  for (auto _ : state) {
    CBuffer body = RequestBody(true, field, 100, 0);
    benchmark::DoNotOptimize(server.Answer(body, hhmmss));
    if (state.range(0) == 0) hhmmss = hhmmss == 100000 ? 100003 : 100000;
  }
}
BENCHMARK(BM_SimSortBoardFirstPage)
    ->Args({0, -140})
    ->Args({1, -140})
    ->Args({0, -180})
    ->Args({1, -180})
    ->Unit(benchmark::kMillisecond);

// Reference: a hand loop sorting 5,000 keys.
void BM_ReferenceSort5000(benchmark::State& state) {
  std::vector<std::pair<std::int64_t, std::uint32_t>> keys(kStocks);
  for (int i = 0; i < kStocks; ++i)
    keys[static_cast<std::size_t>(i)] = {(i * 7919) % 10007, static_cast<std::uint32_t>(i)};
  for (auto _ : state) {
    auto copy = keys;
    std::stable_sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_ReferenceSort5000)->Unit(benchmark::kMillisecond);

// ---- painting a full page ----

void BM_GridPaintPage(benchmark::State& state) {
  // 60 rows of the list font need this height; the width is that of a 1920 × 1080 screen.
  GridWindow w(1920, 1080, 20);
  w.grid.m_nRowHeight = 17;
  w.grid.m_nHeaderHeight = 25;
  w.grid.CalcPageRows(w.grid.ListArea());
  w.grid.m_nRowsPerHalf = w.grid.m_nPageRows = 60;
  w.grid.LayoutRows();
  CSimGridAnswers server(Market());
  CBuffer body = RequestBody(true, 4, 60, 0);
  w.grid.m_nRequestSeq = 1;
  w.grid.SetTotalRows(kStocks);
  for (CBuffer& r : server.Answer(body, 100000)) w.grid.OnReply(r);
  const int before = w.grid.paints;
  for (auto _ : state) w.Paint();
  state.counters["paints"] = w.grid.paints - before;
  state.counters["rows"] = std::min<int>(w.grid.m_nRowsInUse, w.grid.m_nPageRows);
  state.counters["columns"] = static_cast<double>(w.grid.m_columns.size());
}
BENCHMARK(BM_GridPaintPage)->Unit(benchmark::kMicrosecond);

// Reference: raw QPainter drawing 60 × 20 short texts on a 1920 × 1080 image.
void BM_ReferenceQPainterPage(benchmark::State& state) {
  App();
  QImage image(1920, 1080, QImage::Format_RGB32);
  QFont font("Noto Sans CJK SC");
  font.setPixelSize(12);
  for (auto _ : state) {
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::black);
    p.setFont(font);
    for (int r = 0; r < 60; ++r)
      for (int c = 0; c < 20; ++c) {
        p.setPen(((r + c) & 1) ? QColor(255, 60, 60) : QColor(0, 230, 0));
        p.drawText(QRect(c * 90, 30 + r * 17, 86, 17), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("12.34"));
      }
  }
}
BENCHMARK(BM_ReferenceQPainterPage)->Unit(benchmark::kMicrosecond);

}  // namespace
