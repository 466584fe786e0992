// A trade series taking one reply of 5,000 trades into its window (framing, buffer and the
// decoder), beside the plain copy of the records; and order-queue updates of ten levels a side
// (a change against the held book and back), counted in level updates, beside a copy of the
// book.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/goods/Goods.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "core/util/Date.h"
#include "net/series/OrderQueueDecoder.h"
#include "net/series/TickSeries.h"
#include "tools/quotesim/codec/SeriesEncoder.h"

namespace {

// The reply, the merge and the plain copy share this count, so their items per second can be
// compared directly.
constexpr int kTrades = 5000;

// Builds the trades by formula, so every run sees the same data. Prices are multiples of 10 from
// 10000 to 10160, and volumes are whole hundreds from 100 to 9000.
std::vector<CTradeRecord> DayOfTrades() {
  std::vector<CTradeRecord> v;
  std::uint32_t time = 93000;
  std::uint16_t sequence = 1;
  for (int i = 0; i < kTrades; ++i) {
    CTradeRecord r{};
    // Every fifth trade, and others where i * 7 divides by 4, keep the time of the trade before.
    // The steps for i = 1 to 6 are 3, 2, 1, 0, 0, 2.
    const int step = i % 5 == 0 ? 0 : (i * 7) % 4;
    if (i > 0) {
      time = AddSecondsToTime(time, step);
      // Trades of one second are numbered from 1 and a new second starts again: trades 3, 4 and 5
      // all carry 93006 with sequences 1, 2 and 3, then trade 6 is 93008 with sequence 1.
      sequence = step == 0 ? static_cast<std::uint16_t>(sequence + 1) : 1;
    }
    r.time = time;
    r.sequence = sequence;
    r.price = 10000 + 10 * static_cast<std::uint32_t>((i * 13) % 17);
    r.volume = 100 * static_cast<std::uint32_t>(1 + (i * 31) % 90);
    r.tradeNumber = static_cast<std::uint32_t>(1 + i);
    r.side = static_cast<std::int8_t>(i % 3 == 0 ? 0 : 1);
    v.push_back(r);
  }
  return v;
}

// The member initialiser fills records before the constructor body encodes them, so records must
// stay a member with its own initialiser or be filled first.
struct TradeReply {
  std::vector<CTradeRecord> records = DayOfTrades();
  std::vector<std::uint8_t> bytes;
  TradeReply() {
    CBuffer body;
    // The security id goes ahead of the bit stream and names the same market and code that
    // BM_MergeTradeReply gives its goods.
    body.WriteInt(MakeSecurityId(kMarketShanghai, 600000));
    {
      // The inner scope ends the bit writer before the bytes are taken out of body below.
      CBitStream bits(&body, false);
      SeriesEncode::Window w;
      // Total and count are equal, so this one reply carries the whole window.
      w.total = kTrades;
      w.count = kTrades;
      w.hasRange = true;
      SeriesEncode::WindowHead(bits, w, false);
      SeriesEncode::Trades(bits, records, 10);
    }
    bytes.assign(body.GetData(), body.GetData() + body.GetLength());
  }
};

void BM_MergeTradeReply(benchmark::State& state) {
  // Google Benchmark may call the function several times while it settles the iteration count; the
  // static builds and encodes the reply just once.
  static const TradeReply reply;
  CGoods goods;
  goods.market = kMarketShanghai;
  goods.code = 600000;
  CBuffer body;
  int failures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new series each pass makes every merge start from an empty window and lets updateCount be
    // checked against exactly 1.
    CTradeSeries series;
    series.owner = &goods;
    series.key = 1;
    body.Clear();
    body.Write(reply.bytes.data(), static_cast<std::uint32_t>(reply.bytes.size()));
    // The buffer has just been written to; it is switched to reading before ParseReply takes it.
    body.readMode = true;
    state.ResumeTiming();
    series.ParseReply(body);
    // Touches the last trade, which is there only if the whole reply was merged.
    benchmark::DoNotOptimize(series.store.At(kTrades - 1));
    failures += series.updateCount == 1 ? 0 : 1;
  }
  state.counters["failures"] = failures;
  state.SetItemsProcessed(state.iterations() * kTrades);
}
BENCHMARK(BM_MergeTradeReply)->Unit(benchmark::kMicrosecond);

void BM_CopyTradeRecords(benchmark::State& state) {
  static const TradeReply reply;
  std::vector<CTradeRecord> out(kTrades);
  for (auto _ : state) {
    std::memcpy(out.data(), reply.records.data(), sizeof(CTradeRecord) * kTrades);
    // Makes the compiler take the copied memory as read, so it can't drop the memcpy.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTrades);
}
BENCHMARK(BM_CopyTradeRecords)->Unit(benchmark::kMicrosecond);

// Ten levels a side with a few orders each; `shift` moves the prices and orders.
COrderQueueBook Book(std::uint32_t time, int shift) {
  COrderQueueBook book;
  for (int side = 1; side <= 2; ++side) {
    for (int k = 0; k < 10; ++k) {
      COrderQueue q;
      q.side = static_cast<std::uint8_t>(side);
      // With shift 0 the bids run from 10000 down to 9910 and the asks from 10010 up to 10100.
      // Shift 1 drops the best level of each side, moves the other nine up one place and adds a
      // new last level, 9900 and 10110.
      q.price = static_cast<std::uint32_t>(side == 1 ? 10000 - 10 * (k + shift) : 10010 + 10 * (k + shift));
      q.time = time;
      q.orderCount = 6 + k;
      // The orders depend on k + shift, as the price does, so a price found in both books keeps
      // its orders: 9990 holds 200 to 600 either way. Its orderCount falls from 7 to 6, because
      // that follows k alone.
      for (int o = 0; o < 5; ++o) q.orders.push_back(static_cast<std::uint32_t>(100 * (1 + (o + k + shift) % 30)));
      // Only the best level has the detail, so a shift also moves it from one price to the next.
      if (k == 0) {
        q.hasDetail = 1;
        q.detailA = 500;
        q.extraCount = 2;
        q.extra[0] = 100;
        q.marks.push_back({300, 1});
      }
      (side == 1 ? book.bids : book.asks).push_back(q);
    }
  }
  book.bidTime = book.askTime = time;
  return book;
}

void BM_OrderQueueUpdates(benchmark::State& state) {
  const COrderQueueBook a = Book(9300000, 0), b = Book(9300300, 1);
  std::vector<std::uint8_t> there, back;
  // Encodes the two changes, a to b and b to a, before timing starts. The scope inside again ends
  // the bit writer before the bytes are copied.
  for (auto [from, to, out] : {std::tuple{&a, &b, &there}, {&b, &a, &back}}) {
    CBuffer buffer;
    {
      CBitStream bits(&buffer, false);
      SeriesEncode::OrderQueueUpdate(bits, *from, *to, true, 10);
    }
    out->assign(buffer.GetData(), buffer.GetData() + buffer.GetLength());
  }
  // Each update is a change against the held book, so the book must start as a and the first
  // update must be the one from a to b.
  COrderQueueBook book = a;
  CBuffer body;
  int failures = 0;
  bool forth = true;
  for (auto _ : state) {
    const std::vector<std::uint8_t>& bytes = forth ? there : back;
    body.Clear();
    body.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    body.readMode = true;
    CBitStream bits(&body, true);
    failures += DecodeOrderQueueBook(book, bits) == 0 ? 0 : 1;
    // Strict alternation keeps the held book equal to the side the next update was encoded
    // against.
    forth = !forth;
  }
  state.counters["failures"] = failures;
  // Two sides of ten levels make 20 for each update.
  state.SetItemsProcessed(state.iterations() * 20);  // level updates
}
BENCHMARK(BM_OrderQueueUpdates);

void BM_CopyOrderQueueBook(benchmark::State& state) {
  const COrderQueueBook a = Book(9300000, 0);
  COrderQueueBook book;
  for (auto _ : state) {
    // The target lives outside the loop, so from the second pass on the assignment lands on a
    // filled book and can reuse its storage.
    book = a;
    benchmark::DoNotOptimize(book.bids.data());
  }
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_CopyOrderQueueBook);

}  // namespace
