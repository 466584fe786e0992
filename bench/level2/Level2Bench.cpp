// A busy stock's burst — 500 trades and 200 queue-level updates (ten order-queue updates of both
// sides' ten levels, decoded from the wire) — applied and the tick list, the tick-trade panel and
// the order-queue panel repainted; a page of the tick list repainted over 50,000 trades. Beside
// each, raw QPainter drawing the same number of text cells into an image of the same size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/level2/Level2BenchSupport.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/streams/BitStream.h"
#include "core/util/ColorScheme.h"
#include "level2/queue/BlockOrderQueue.h"
#include "level2/ticks/BlockBargain.h"
#include "level2/ticks/BlockTickList.h"
#include "net/series/OrderQueueSeries.h"
#include "net/series/SeriesKinds.h"
#include "net/series/TickSeries.h"
#include "panels/base/PanelHost.h"
#include "panels/colors/DefaultColors.h"
#include "platform/ui/Dc.h"
#include "skin/core/SkinManager.h"
#include "tools/quotesim/codec/SeriesEncoder.h"
#include "tools/quotesim/market/SimClock.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/market/SimTape.h"

namespace {

// Feeds simulated trades, quotes and order-queue updates to three panels and times how long they
// take to absorb and paint them. Burst prepares its records, encoded updates and snapshots up
// front, so the timed loop has just appending, decoding, notifying and painting to do. LongDay
// puts one tick list in the middle of a long trade series and times the painting alone. Market and
// Share give both fixtures the same security, and Setup has to run before either is built, since
// they create windows and fetch series.
constexpr int kTime = 140000;
constexpr int kBurstTrades = 500;
constexpr int kQueueUpdates = 10;  // each changes the ten levels of both sides
constexpr int kLongDay = 50000;

using level2bench::Paint;
using level2bench::Setup;

const CSimMarket& Market() {
  static const CSimMarket market(7, 400);
  return market;
}

// Takes the first security of the share class, or the first of any class if there is none; the
// market must therefore hold at least one.
const CSimSecurity& Share() {
  for (const CSimSecurity& s : Market().Securities())
    if (s.simClass == SimClass::kShare) return s;
  return Market().Securities().front();
}

// The day's trades repeated to n records, numbered on.
std::vector<CTradeRecord> Trades(int n) {
  const CSimTape tape(Market(), Share().id, 150000);
  std::vector<CTradeRecord> out(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // The index wraps round the tape, which must not be empty. With a tape of 3,000 trades, record
    // 7,000 is a copy of trade 1,000.
    out[static_cast<std::size_t>(i)] = tape.trades[static_cast<std::size_t>(i) % tape.trades.size()];
    // Copies would otherwise repeat their numbers; this makes them run from 1 to n without a gap.
    out[static_cast<std::size_t>(i)].tradeNumber = static_cast<std::uint32_t>(i + 1);
  }
  return out;
}

// Puts the first count records into the store and sets its bounds to match. Room is reserved for
// the whole vector, so the burst benchmark has space to append the rest later. count must not
// exceed records.size(), as the copy reads that many.
void FillTrades(CTradeSeries& series, const std::vector<CTradeRecord>& records, int count) {
  series.store.Reserve(static_cast<std::int64_t>(records.size()));
  series.store.total = count;
  series.store.start = 0;
  series.store.end = count;
  series.store.writePos = count;
  // Must come after Reserve, which may move the storage that At(0) points into. The bytes are
  // copied raw, so a trade record has to stay trivially copyable.
  std::memcpy(series.store.At(0), records.data(), sizeof(CTradeRecord) * static_cast<std::size_t>(count));
  series.fullSeen = 1;
  ++series.updateCount;
}

// Raw QPainter: `cells` short numbers in rows of three into an image of the panel's size.
void PaintCells(QImage& image, int cells, int rowHeight) {
  QPainter p(&image);
  p.fillRect(image.rect(), Qt::black);
  p.setFont(QFont("Tahoma", 10));
  const int columns = 3;
  const int width = image.width() / columns;
  for (int i = 0; i < cells; ++i) {
    const int row = i / columns, column = i % columns;
    p.setPen(i % 2 ? Qt::red : Qt::green);
    // The row offset wraps at the image's height, so surplus cells are still drawn: with rows of
    // 18 in an image 600 high, row 34 lands at 612 % 600 = 12.
    p.drawText(QRect(column * width, row * rowHeight % image.height(), width - 4, rowHeight),
               Qt::AlignRight | Qt::AlignVCenter, QString::number(1000 + i));
  }
}

// Takes its size from the draw rectangle, so the panel must have been laid out first.
QImage PanelImage(const CBlockWnd& panel) {
  return QImage(panel.m_rcDraw.Width(), panel.m_rcDraw.Height(), QImage::Format_RGB32);
}

// The panels, their data and the prepared input for the burst. The view is declared before the
// panels and so outlives them. The two series are fetched in the constructor and released in the
// destructor.
struct Burst {
  level2bench::HostView view{1280, 800};
  CGoods* goods = nullptr;
  CTradeSeries* trades = nullptr;
  COrderQueueSeries* queues = nullptr;
  CBlockTickList list{nullptr};
  CBlockBargain bargain{nullptr};
  CBlockOrderQueue queue{nullptr};
  // The first 10,000 are in the store from the start; the other 10,000 supply the bursts.
  std::vector<CTradeRecord> records = Trades(20000);
  COrderQueueBook start;
  // Encoded bodies, each the change from one book to the next; they make sense only in order,
  // beginning from start.
  std::vector<std::vector<std::uint8_t>> updates;
  // One snapshot per book: front() belongs to the state before the updates, back() to the state
  // after the last.
  std::vector<CQuoteSnapshot> quotes;

  Burst() {
    goods = GoodsFindOrAdd(Share().id);
    Market().FillGoods(*goods, Share().id);
    goods->ApplySnapshot(Market().SnapshotAt(Share().id, kTime), true);
    trades = static_cast<CTradeSeries*>(goods->GetSeries(11, 0, 0, 1));
    queues = static_cast<COrderQueueSeries*>(goods->GetSeries(22, 0, 0, 1));
    FillTrades(*trades, records, 10000);
    // Ten successive books three seconds apart, each sent as a change of both sides.
    std::vector<COrderQueueBook> books;
    // Runs to kQueueUpdates inclusive, because ten changes need eleven books.
    for (int k = 0; k <= kQueueUpdates; ++k) {
      // The sum is done in seconds since an hhmmss number does not carry at 60. Here 140000 with k
      // = 10 becomes 140030.
      const int t = SecondsToHhmmss(HhmmssToSeconds(kTime) + 3 * k);
      books.push_back(SimOrderQueues(Market(), Share().id, t));
      quotes.push_back(Market().SnapshotAt(Share().id, t));
    }
    start = books[0];
    for (int k = 1; k <= kQueueUpdates; ++k) {
      CBuffer body;
      body.WriteInt(Share().id);
      {
        // The inner block ends the bit stream's life before the body's bytes are copied out below.
        CBitStream bits(&body, false);
        SeriesEncode::OrderQueueUpdate(bits, books[static_cast<std::size_t>(k - 1)], books[static_cast<std::size_t>(k)],
                                       true, Share().priceScale);
      }
      updates.emplace_back(body.GetData(), body.GetData() + body.GetLength());
    }
    queues->book = start;
    // The casts give the braced list a single element type; three different pointer types could
    // not be deduced.
    for (CBlockWnd* panel : {static_cast<CBlockWnd*>(&list), static_cast<CBlockWnd*>(&bargain),
                             static_cast<CBlockWnd*>(&queue)}) {
      panel->m_pOwnerView = &view;
      panel->Create(&view);
    }
    // Side by side the panels fill the view's width: 420 + 300 + 560 = 1280.
    list.MoveWindow(0, 0, 420, 600);
    bargain.MoveWindow(420, 0, 300, 600);
    queue.MoveWindow(720, 0, 560, 600);
    for (CBlockWnd* panel : {static_cast<CBlockWnd*>(&list), static_cast<CBlockWnd*>(&bargain),
                             static_cast<CBlockWnd*>(&queue)})
      panel->SetStock(static_cast<int>(Share().id), nullptr);
  }
  ~Burst() {
    trades->Release();
    queues->Release();
  }
};

void BM_BusyBurstApplyAndRepaint(benchmark::State& state) {
  Setup();
  // Built on the first call, after Setup, and kept when the library calls the function again with
  // another iteration count. count starts over at 10000 on such a call, though the store may hold
  // more by then.
  static Burst b;
  int count = 10000;
  int failures = 0;
  CBuffer body;
  QImage images[3] = {PanelImage(b.list), PanelImage(b.bargain), PanelImage(b.queue)};
  for (auto _ : state) {
    state.PauseTiming();
    // With 20,000 records, twenty bursts fit: the last starts at 19,500 and ends exactly at the
    // limit. The next pass refills the store, outside the timed part.
    if (count + kBurstTrades > static_cast<int>(b.records.size())) {
      count = 10000;
      FillTrades(*b.trades, b.records, count);
    }
    // The updates are changes against this book, so it has to be put back before they are
    // replayed.
    b.queues->book = b.start;
    state.ResumeTiming();
    // 500 trades join the held window.
    b.trades->store.lock.LockWrite();
    // Appending starts at count, which also rewinds a store left longer by an earlier call.
    b.trades->store.writePos = count;
    for (int i = 0; i < kBurstTrades; ++i) b.trades->store.Append(&b.records[static_cast<std::size_t>(count + i)]);
    b.trades->store.lock.UnlockWrite();
    count += kBurstTrades;
    // The bounds follow the appended records, so the panels are notified with the store's position
    // and its totals in step.
    b.trades->store.total = b.trades->store.end = count;
    ++b.trades->updateCount;
    // Ten queue updates, each of both sides' ten levels, with the ladder that goes with them.
    for (int k = 0; k < kQueueUpdates; ++k) {
      const auto& bytes = b.updates[static_cast<std::size_t>(k)];
      // Parsing reads the body through, so it is refilled for each update and switched to reading
      // only after the write.
      body.Clear();
      body.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
      body.readMode = true;
      const int before = b.queues->updateCount;
      b.queues->ParseReply(body);
      // An update counts as applied if it raised updateCount by exactly one; anything else shows
      // up in the failures counter.
      failures += b.queues->updateCount == before + 1 ? 0 : 1;
    }
    b.goods->ApplySnapshot(b.quotes.back(), true);
    b.list.OnQuotesChanged();
    b.bargain.OnQuotesChanged();
    b.queue.OnQuotesChanged();
    Paint(b.list, images[0]);
    Paint(b.bargain, images[1]);
    Paint(b.queue, images[2]);
    benchmark::DoNotOptimize(images[2].constBits());
    // Puts the earlier quote back so that the next pass has a real change to apply. This falls
    // inside the timed part.
    b.goods->ApplySnapshot(b.quotes.front(), true);
  }
  // With the variable set to out, the last painted images are saved as out.burst0.png to
  // out.burst2.png; unset, nothing is written.
  if (const char* path = std::getenv("QUOTARIUM_BENCH_PNG")) {
    for (int i = 0; i < 3; ++i) images[i].save(QString("%1.burst%2.png").arg(path).arg(i));
  }
  state.counters["failures"] = failures;
}
BENCHMARK(BM_BusyBurstApplyAndRepaint)->Unit(benchmark::kMicrosecond);

// The reference: the three panels' visible cells as raw QPainter text, and the burst's records
// copied.
void BM_BurstReferenceRawPainter(benchmark::State& state) {
  Setup();
  // A separate object from the other benchmark's static; it supplies the row counts and the
  // records to copy.
  static Burst b;
  // Counts three, four and eight cells a row for the three panels: 30 visible rows in each would
  // give 90 + 120 + 240 = 450.
  const int cells = b.list.m_nVisibleRows * 3 + b.bargain.m_nVisibleRows * 4 + b.queue.m_nVisibleRows * 8;
  QImage image(1280, 600, QImage::Format_RGB32);
  std::vector<CTradeRecord> copy(kBurstTrades);
  for (auto _ : state) {
    std::memcpy(copy.data(), b.records.data(), sizeof(CTradeRecord) * kBurstTrades);
    PaintCells(image, cells, 18);
    benchmark::DoNotOptimize(image.bits());
  }
  state.counters["cells"] = cells;
}
BENCHMARK(BM_BurstReferenceRawPainter)->Unit(benchmark::kMicrosecond);

struct LongDay {
  level2bench::HostView view{1280, 800};
  CTradeSeries* trades = nullptr;
  CBlockTickList list{nullptr};
  LongDay(int width, int height) {
    CGoods* goods = GoodsFindOrAdd(Share().id);
    Market().FillGoods(*goods, Share().id);
    trades = static_cast<CTradeSeries*>(goods->GetSeries(11, 0, 0, 1));
    // The temporary vector may go at the end of this statement, because its records are copied
    // into the store.
    FillTrades(*trades, Trades(kLongDay), kLongDay);
    list.m_pOwnerView = &view;
    list.Create(&view);
    list.MoveWindow(0, 0, width, height);
    list.SetStock(static_cast<int>(Share().id), nullptr);
    // Setting the row does not tell the list anything by itself, so OnScrolled follows. The page
    // starts at row 25,000, with plenty of trades on both sides.
    list.m_nFirstRow = kLongDay / 2;
    list.OnScrolled();
  }
  ~LongDay() { trades->Release(); }
};

// Arguments: the panel's width and height (a page column, and a full window).
void BM_TickListPageOver50000Trades(benchmark::State& state) {
  Setup();
  // Local, not static, as the size differs between the argument pairs; building it stays outside
  // the timed loop.
  LongDay d(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  QImage image = PanelImage(d.list);
  for (auto _ : state) {
    Paint(d.list, image);
    benchmark::DoNotOptimize(image.constBits());
  }
  if (const char* path = std::getenv("QUOTARIUM_BENCH_PNG")) image.save(QString("%1.ticklist.png").arg(path));
  state.counters["rows"] = d.list.m_nVisibleRows;
  state.counters["columns"] = d.list.Columns();
}
BENCHMARK(BM_TickListPageOver50000Trades)->Args({420, 600})->Args({1280, 800})->Unit(benchmark::kMicrosecond);

void BM_TickListPageReferenceRawPainter(benchmark::State& state) {
  Setup();
  // Built just for its row count and row height, so the raw text follows the real list's layout.
  LongDay d(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  QImage image(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), QImage::Format_RGB32);
  const int cells = d.list.m_nVisibleRows * 3;
  for (auto _ : state) {
    PaintCells(image, cells, d.list.m_nRowHeight);
    benchmark::DoNotOptimize(image.bits());
  }
  state.counters["cells"] = cells;
}
BENCHMARK(BM_TickListPageReferenceRawPainter)->Args({420, 600})->Args({1280, 800})->Unit(benchmark::kMicrosecond);

}  // namespace
