// A busy minute of the market: 5,000 change-coded quotes with ten-level ladders and size
// statistics, one after the other in one reply body, decoded and applied to their records; the
// decoding alone; and the plain copy of the same bytes for comparison.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "core/goods/Goods.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "net/series/LadderCoding.h"
#include "net/series/SizeStatDecoder.h"
#include "net/series/QuoteDecoders.h"
#include "net/series/SnapshotDecode.h"
#include "tools/quotesim/codec/QuoteEncoder.h"

namespace {

using S = CQuoteSnapshot;

// Prepares pairs of snapshots, an earlier and a later one, encodes each later one as a change
// against the earlier, and times the decoding of the lot. All quotes lie in one shared body
// without an index, so they must be decoded in the order in which they were written. Decoding uses
// up the body and applying alters the records, so Restore goes before each decoding pass, with the
// timer paused. The three benchmarks share one static Burst.
constexpr int kQuotes = 5000;

// Volumes and amounts are held as CompactNumber words. Sums are therefore done on the unpacked
// Value and packed again, never on the words themselves.
std::uint32_t Packed(std::int64_t v) { return CompactNumber(v).GetWord(); }
std::int64_t Value(std::uint32_t w) { return CompactNumber().SetWord(w).GetValue(); }

struct Burst {
  std::vector<std::unique_ptr<CGoods>> goods;
  std::vector<CQuoteSnapshot> previous;  // what each record holds before the burst
  CBuffer body;
  std::vector<std::uint8_t> bytes;
  std::uint32_t bodyBytes = 0;

  Burst() {
    // A fixed seed gives the same burst on every run with the same standard library.
    std::mt19937 random(42);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int n = 0; n < kQuotes; ++n) {
      auto g = std::make_unique<CGoods>();
      g->market = static_cast<std::uint8_t>(n % 2);
      g->code = g->market == kMarketShanghai ? 600000u + static_cast<std::uint32_t>(n) : 1u + static_cast<std::uint32_t>(n);
      g->levelFlag = 2;
      g->lastClose = static_cast<std::uint32_t>(pick(200, 9000)) * 10;
      CQuoteSnapshot p;
      // Snapshot prices are a tenth of lastClose's scale: a pick of 1000 makes lastClose 10000 and
      // last 1000 to 1040. The amounts below multiply by 10 to make up for it.
      const std::uint32_t last = g->lastClose / 10 + static_cast<std::uint32_t>(pick(0, 40));
      p[S::kTime] = 101500;
      p[S::kOpen] = last - 5;
      p[S::kHigh] = last + 9;
      p[S::kLow] = last - 12;
      p[S::kLast] = last;
      p[S::kVolume] = Packed(pick(100, 900000) * 100);
      p[S::kAmount] = Packed(Value(p[S::kVolume]) * last * 10);
      p[S::kTrades] = static_cast<std::uint32_t>(pick(100, 30000));
      p.SetLevelCounts(10, 10);
      std::uint32_t* prices = LadderPrices(p, 10);
      std::uint32_t* volumes = LadderVolumes(p, 10);
      for (int i = 0; i < 20; ++i) {
        // Prices rise through the ladder: indexes 0 to 9 are bids from last - 9 up to last, and 10
        // to 19 are asks from last + 2 to last + 11. The extra 1 leaves a gap at last + 1.
        prices[i] = last - 9 + static_cast<std::uint32_t>(i) + (i >= 10 ? 1u : 0u);
        volumes[i] = Packed(pick(1, 3000) * 100);
      }
      p[S::kInnerVolume] = Packed(Value(p[S::kVolume]) / 2);
      p[S::kEarlierPrice] = last;
      // A negative strength wraps to a large unsigned word; the later addition still works, since
      // unsigned arithmetic wraps the same way.
      p[S::kStrength] = static_cast<std::uint32_t>(pick(-500, 500));
      for (int b = 0; b < 2; ++b) {
        std::uint32_t* w = &p.words[static_cast<std::size_t>(b == 0 ? S::kSizeStats1 : S::kSizeStats2)];
        for (int k = 0; k < 8; ++k) w[k] = static_cast<std::uint32_t>(pick(0, 900));
        for (int k = 8; k < 24; ++k) w[k] = Packed(pick(0, 90000) * 100);
        // Runs after the 24 words are filled, as it works from them and from the snapshot.
        DeriveSizeStats(w, b == 0, p);
      }
      // Three seconds later: a trade at the best bid, a few volumes change, the strength moves.
      CQuoteSnapshot q = p;
      q[S::kTime] = 101503;
      const std::int64_t traded = pick(1, 50) * 100;
      // prices still points into the earlier snapshot, where index 9 is the best bid and equals
      // last, so the last price stays the same.
      q[S::kLast] = prices[9];
      q[S::kVolume] = Packed(Value(p[S::kVolume]) + traded);
      q[S::kAmount] = Packed(Value(p[S::kAmount]) + traded * q[S::kLast] * 10 + pick(-50, 50));
      q[S::kTrades] = p[S::kTrades] + static_cast<std::uint32_t>(pick(1, 4));
      std::uint32_t* qv = LadderVolumes(q, 10);
      // Keeps at least 100 at the best bid: 300 on offer less 500 traded would be negative, and
      // becomes 100.
      qv[9] = Packed(std::max<std::int64_t>(Value(volumes[9]) - traded, 100));
      // Changes up to three levels; the same level may be drawn twice, and the best bid may be
      // drawn too.
      for (int k = pick(0, 3); k > 0; --k) qv[pick(0, 19)] = Packed(pick(1, 3000) * 100);
      q[S::kInnerVolume] = Packed(Value(p[S::kInnerVolume]) + traded);
      q[S::kCurrentVolume] = Packed(traded);
      q[S::kStrength] = p[S::kStrength] + static_cast<std::uint32_t>(pick(-9, 9));
      for (int b = 0; b < 2; ++b) {
        std::uint32_t* w = &q.words[static_cast<std::size_t>(b == 0 ? S::kSizeStats1 : S::kSizeStats2)];
        w[9] = Packed(Value(w[9]) + traded);
        // Derived again because word 9 and the ladder have changed since the copy from p.
        DeriveSizeStats(w, b == 0, q);
      }
      CBitStream quote(&body, false);
      EncodeShareQuote(quote, q, g->lastClose, &p, g->market, QuoteForm{});
      previous.push_back(p);
      goods.push_back(std::move(g));
    }
    bodyBytes = body.GetLength();
    // A private copy of the encoded bytes, from which Restore refills the body.
    bytes.assign(body.GetData(), body.GetData() + bodyBytes);
    body.SetMinSize(bodyBytes, true);  // refilled in place for every burst
  }

  // Returns each record to the snapshot its change was coded against; without that, a second pass
  // would decode against already updated quotes. The body is rewritten and set to reading last.
  void Restore() {
    for (int n = 0; n < kQuotes; ++n) goods[static_cast<std::size_t>(n)]->lastSnapshot = previous[static_cast<std::size_t>(n)];
    body.Clear();
    body.Write(bytes.data(), bodyBytes);
    body.readMode = true;
  }
};

Burst& TheBurst() {
  static Burst burst;
  return burst;
}

void BM_QuoteBurstDecodeApply(benchmark::State& state) {
  Burst& burst = TheBurst();
  int failures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    burst.Restore();
    state.ResumeTiming();
    for (const auto& g : burst.goods) {
      CBitStream bits(&burst.body, true);
      // A nonzero result is a failure, and the comparison adds 1 for it. One bad quote can also
      // throw off those after it, as they share the body.
      failures += DecodeSnapshot(*g, bits, false) != 0;
    }
  }
  if (failures != 0) state.SkipWithError("a quote did not decode");
  state.SetItemsProcessed(state.iterations() * kQuotes);
  state.SetBytesProcessed(state.iterations() * burst.bodyBytes);
  state.counters["bytes_per_quote"] = static_cast<double>(burst.bodyBytes) / kQuotes;
}
BENCHMARK(BM_QuoteBurstDecodeApply)->Unit(benchmark::kMicrosecond);

void BM_QuoteBurstCopy(benchmark::State& state) {
  Burst& burst = TheBurst();
  std::vector<std::uint8_t> to(burst.bodyBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), burst.bytes.data(), burst.bodyBytes);
    benchmark::DoNotOptimize(to.data());
    // Makes the compiler treat the copied bytes as read, so the memcpy cannot be dropped.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * burst.bodyBytes);
}
BENCHMARK(BM_QuoteBurstCopy)->Unit(benchmark::kMicrosecond);

// The same burst decoded against the held quotes, without applying it.
void BM_QuoteBurstDecodeOnly(benchmark::State& state) {
  Burst& burst = TheBurst();
  // One target for all quotes, overwritten each time, so nothing is kept from the decoding.
  CQuoteSnapshot scratch;
  for (auto _ : state) {
    state.PauseTiming();
    burst.Restore();
    state.ResumeTiming();
    for (std::size_t n = 0; n < burst.goods.size(); ++n) {
      CBitStream bits(&burst.body, true);
      // The earlier quote is passed in directly from previous, at the same index as the record it
      // belongs to.
      benchmark::DoNotOptimize(DecodeShareQuote(bits, burst.goods[n].get(), &scratch, &burst.previous[n]));
    }
  }
}
BENCHMARK(BM_QuoteBurstDecodeOnly)->Unit(benchmark::kMicrosecond);
}  // namespace
