// The sector list's change reply: 300 boards' bit-coded rows decoded against the row cache,
// re-sorted and the list repainted, beside the bare DecodeGridRow calls of the same rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <vector>

#include "core/boards/BoardList.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "panels/sectors/BlockSectorList.h"
#include "platform/ui/Dc.h"
#include "tools/quotesim/codec/ListRowEncoder.h"

namespace {

constexpr int kBoards = 300;

// Qt reads the platform variable while the application is being built, so it is set first. argc,
// name and argv are static because QApplication keeps references to them for as long as it lives.
QApplication& SectorBenchApp() {
  static int argc = 1;
  static char name[] = "bench_panels_sectors";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Values depend only on board, slot and round, so a held row can be rebuilt at will. Board 2, slot
// 3, round 1 gives 74 + 33 + 7 = 114, less 1000 is -886. Slots 18 and 20 are then overwritten with
// values that ignore the round, so a change reply also meets cells that stayed the same.
CGridRow BenchRow(int board, int round) {
  CGridRow row{};
  for (int slot = 0; slot < 24; ++slot)
    row[static_cast<std::size_t>(slot)] = CompactNumber((board * 37 + slot * 11 + round * 7) % 5000 - 1000);
  row[18] = CompactNumber(600000 + board);
  row[20] = CompactNumber(600300 + board);
  return row;
}

// A reply body: the full one (round 0) with names, or the changes of round r against r - 1.
void WriteBenchReply(CBuffer& out, std::uint16_t sequence, const std::vector<std::uint16_t>& fields, int round) {
  // The header of a change reply is 2 + 1 + 2 + 2 = 7 bytes, the count BM_BareDecodeGridRow skips;
  // the full reply has one more short.
  out.WriteShort(sequence);
  out.WriteByte(round == 0 ? 1 : 0);
  out.WriteShort(static_cast<std::uint16_t>(fields.size()));
  if (round == 0) out.WriteShort(kBoards);
  out.WriteShort(kBoards);
  for (int b = 0; b < kBoards; ++b) {
    {
      // The inner scope ends the bit stream before the name goes into the same buffer.
      CBitStream bits(&out, false);
      EncodeGridCode(bits, 1001 + b);
      const CGridRow held = BenchRow(b, round - 1);
      EncodeGridRow(bits, BenchRow(b, round), round == 0 ? nullptr : &held, fields);
    }
    if (round == 0) out.WriteString("板块");
  }
}

struct SectorBench {
  SectorBench() {
    SectorBenchApp();
    BoardList().Clear();
    list.m_nKind = 1;
    list.m_nSortColumn = 10;
    list.m_nSortDirection = 255;
    list.ResetContent();
    list.m_rcDraw = CRect(0, 0, 900, 700);
    list.RecalcLayout();
    CBuffer request;
    // The request is written before any reply is built, as both replies take their sequence and
    // field list from the list object.
    list.WriteRequest(request);
    CBuffer full;
    WriteBenchReply(full, list.m_nRequestSeq, list.m_requestFields, 0);
    full.readMode = true;
    list.OnReply(full);
    WriteBenchReply(change, list.m_nRequestSeq, list.m_requestFields, 1);
  }
  CBlockSectorList list{nullptr};
  CBuffer change;
  QImage image{900, 700, QImage::Format_RGB32};
};

void BM_SectorListChangeReply(benchmark::State& state) {
  SectorBench bench;
  for (auto _ : state) {
    CBuffer reply;
    reply.Write(bench.change.GetData(), bench.change.GetSize());
    reply.readMode = true;
    // Every round decodes against the same held values.
    state.PauseTiming();
    for (auto& cached : bench.list.m_cache) cached.values = BenchRow(static_cast<int>(cached.boardId) - 1001, 0);
    state.ResumeTiming();
    bench.list.OnReply(reply);
    CDC dc;
    dc.AttachImage(&bench.image);
    bench.list.OnDraw(&dc);
  }
}
BENCHMARK(BM_SectorListChangeReply)->Unit(benchmark::kMicrosecond);

void BM_BareDecodeGridRow(benchmark::State& state) {
  SectorBench bench;
  for (auto _ : state) {
    CBuffer reply;
    reply.Write(bench.change.GetData(), bench.change.GetSize());
    reply.readMode = true;
    reply.Skip(7);
    for (int b = 0; b < kBoards; ++b) {
      // Each board gets its own bit stream, matching how WriteBenchReply wrote the rows.
      CBitStream bits(&reply, true);
      std::int32_t id = 0;
      DecodeGridCode(bits, id);
      CGridRow row = BenchRow(b, 0);
      DecodeGridRow(bits, row, bench.list.m_requestFields);
      benchmark::DoNotOptimize(row);
    }
  }
}
BENCHMARK(BM_BareDecodeGridRow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
