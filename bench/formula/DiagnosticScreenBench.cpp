// The diagnostic screen of the screening page: eight chosen conditions over a goods table of
// 20,000 records, with the result board's file written and the result grid refilled from it,
// beside a hand loop that tests the same records and fields.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "formula/smartsel/BlockSmartSel.h"
#include "formula/smartsel/SelCond.h"
#include "formula/smartsel/SelMessages.h"
#include "platform/sys/Folders.h"
#include "platform/ui/Wnd.h"

namespace {

constexpr int kRecords = 20000;

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_diagnostic_screen";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352d;
  x ^= x >> 15;
  x *= 0x846ca68b;
  return x ^ (x >> 16);
}

// Shanghai and Shenzhen A shares (and a few others) with spread closes, share counts, industries
// and concepts.
void FillTable() {
  static bool filled = false;
  if (filled) return;
  filled = true;
  for (int i = 0; i < kRecords; ++i) {
    // A hash of its own for each field, so that the fields do not depend on one another.
    const auto h = [i](std::uint32_t field) { return Mix(static_cast<std::uint32_t>(i) * 8 + field); };
    const bool shanghai = i % 2 == 0;
    CGoods& g = *GoodsFindOrAdd(shanghai ? 600000u + static_cast<std::uint32_t>(i) : 1000000u + static_cast<std::uint32_t>(i));
    g.categoryFlags = i % 17 == 0 ? 0x4u : shanghai ? 0x2u : 0x2000u;
    g.lastClose = 2000 + h(0) % 60000;
    g.floatShares.SetValue(static_cast<std::int64_t>(h(1) % 2000) * 1000000);
    g.industryCode = static_cast<std::uint16_t>(1 + h(2) % 8);
    g.conceptMask[0] = h(3);  // about half the concepts
    g.grade = static_cast<std::int32_t>(10 + h(4) % 3);  // A- to A+
  }
}

struct Condition {
  const char* group;
  std::int32_t id;
  std::uint8_t type, style, op;
  const char* text;
  std::int32_t v1, v2;
};

// Two markets, two industries, a concept, a range of the close, the float shares and a grade.
constexpr Condition kConditions[] = {
    {"市场", 0, 1, 2, 0, "沪A", 2, 0},          {"市场", 0, 1, 2, 0, "深A", 0x2000, 0},
    {"行业板块", 0x400000, 1, 2, 0, "甲", 2003, 0}, {"行业板块", 0x400000, 1, 2, 0, "乙", 2007, 0},
    {"概念板块", 0x200000, 1, 2, 0, "丙", 1005, 0}, {"昨收", 0, 2, 2, 0x20, "5~40元", 5000, 40000},
    {"流通股本", 505, 2, 2, 0x31, "1亿股以上", 10000, 0}, {"评级", 0xE0B8, 3, 2, 0x40, "A", 11, 0},
};

class Page {
 public:
  Page() {
    const auto dir = std::filesystem::temp_directory_path() / "bench_diagnostic_screen";
    std::filesystem::create_directories(dir);
    SetProgramFolder(dir.string() + "/");
    SetSharedFolder(dir.string() + "/");
    std::ofstream(dir / "ZDXGConfig.xml") << "<R><C Name=\"已选条件\" type=\"0\"/></R>";
    m_parent.CreateEx(0, nullptr, "bench", WS_POPUP, CRect(0, 0, 1200, 700), nullptr, 0);
    m_panel = std::make_unique<CBlockSmartSel>(nullptr);
    m_panel->Create(&m_parent);
    m_panel->MoveWindow(0, 0, 1200, 700);
    CBuffer record;
    CBlockWnd(nullptr).SaveState(record, 0);
    record.WriteShort(10);
    record.WriteInt(1);
    m_panel->LoadState(record, 0);
    for (const Condition& c : kConditions) {
      m_groups.emplace_back();
      CSelCondGroup& g = m_groups.back();
      g.name = c.group;
      g.id = c.id;
      g.type = c.type;
      g.style = c.style;
      m_items.emplace_back();
      CSelCondItem& item = m_items.back();
      item.text = c.text;
      item.op = c.op;
      item.val1 = c.v1;
      item.val2 = c.v2;
    }
    for (std::size_t i = 0; i < m_groups.size(); ++i)
      m_panel->SendMessage(UM_SEL_ADD, reinterpret_cast<WPARAM>(&m_groups[i]), reinterpret_cast<LPARAM>(&m_items[i]));
  }
  ~Page() {
    m_panel->DestroyWindow();
    m_parent.DestroyWindow();
  }
  CBlockSmartSel& Panel() { return *m_panel; }

 private:
  CWnd m_parent;
  std::unique_ptr<CBlockSmartSel> m_panel;
  std::vector<CSelCondGroup> m_groups;
  std::vector<CSelCondItem> m_items;
};

void BM_DiagnosticRunWithBoardAndGrid(benchmark::State& state) {
  App();
  FillTable();
  Page page;
  std::size_t matched = 0;
  for (auto _ : state) {
    page.Panel().RefreshResult();
    matched = page.Panel().m_filter.GetResult().size();
  }
  state.counters["matched"] = static_cast<double>(matched);
}
BENCHMARK(BM_DiagnosticRunWithBoardAndGrid)->Unit(benchmark::kMillisecond);

// The same eight conditions written out by hand over the same records.
void BM_HandLoopOverTheSameFields(benchmark::State& state) {
  App();
  FillTable();
  std::vector<std::uint32_t> ids;
  for (auto _ : state) {
    ids.clear();
    CGoodsTable& table = GoodsTable();
    table.Lock().LockShared();
    for (std::size_t i = 0; i < table.GetCount(); ++i) {
      const CGoods& g = *table.GetAt(i);
      if ((g.categoryFlags & 0x2002u) == 0) continue;
      if (g.industryCode % 1000 != 3 && g.industryCode % 1000 != 7) continue;
      if ((g.conceptMask[0] & (1u << 4)) == 0) continue;
      const std::int64_t close = g.GetFieldValue(0);
      if (close < 5000 || close >= 40000) continue;
      if (g.GetFieldValue(505) / 10000 < 10000) continue;
      if (g.GetFieldValue(-8008) != 11) continue;
      ids.push_back(g.GetId());
    }
    table.Lock().UnlockShared();
    benchmark::DoNotOptimize(ids.data());
  }
  state.counters["matched"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_HandLoopOverTheSameFields)->Unit(benchmark::kMillisecond);

}  // namespace
