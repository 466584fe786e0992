// Sorting the statistics list: 10,000 rows by two keys (a number column with the "<新增>" and
// "<退出>" markers, then a text column) and repainting the visible page, beside a hand-written
// stable sort of the same keys read out beforehand, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/base/Encoding.h"
#include "platform/ui/Wnd.h"
#include "skin/lists/TestListCtrl.h"

namespace {

// Row count of both benchmarks, so their times compare directly.
constexpr int kBenchRows = 10000;

struct BenchRow {
  std::string change;
  std::string name;
};

// Built on the first call and kept, from a fixed seed, so both benchmarks work on the same rows in
// the same starting order.
const std::vector<BenchRow>& BenchRows() {
  static const std::vector<BenchRow> rows = [] {
    std::mt19937 random(7);
    const char* names[] = {"浦发银行", "万科A", "平安银行", "招商银行", "中国石化", "贵州茅台", "格力电器", "五粮液"};
    std::vector<BenchRow> out;
    for (int i = 0; i < kBenchRows; ++i) {
      const unsigned pick = random() % 100;
      // About 3 rows in 100 get each marker. The rest get a number whose whole part runs from
      // -1000 to 1000; the cast to int comes before the subtraction because an unsigned value
      // would wrap instead of going negative.
      std::string change = pick < 3    ? "<新增>"
                           : pick < 6  ? "<退出>"
                                       : std::to_string(static_cast<int>(random() % 2001) - 1000) + "." +
                                            std::to_string(random() % 100);
      // Eight names with 50 suffixes give at most 400 different texts, so 10,000 rows hold many
      // equal names.
      out.push_back({change, std::string(names[random() % 8]) + std::to_string(random() % 50)});
    }
    return out;
  }();
  return rows;
}

// Filling the list stays outside the timed loop; an iteration covers setting the two formats, the
// sort and the repaint.
void BM_StatisticsListSortAndRepaint(benchmark::State& state) {
  CWnd parent;
  parent.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 500), nullptr, 0);
  CTestListCtrl list;
  list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 600, 500), &parent, 1);
  list.InsertColumn(0, "序号", LVCFMT_RIGHT, 60);
  list.InsertColumn(1, "变化", LVCFMT_RIGHT, 120);
  list.InsertColumn(2, "名称", LVCFMT_LEFT, 160);
  list.SetHeaderColumnFormat(1, 2, 1);
  list.SetHeaderColumnFormat(2, 0, 1);
  list.SetHeaderColumnAttr(1, 34);
  list.m_nNumberColumn = 0;
  const auto& rows = BenchRows();
  for (int i = 0; i < kBenchRows; ++i) {
    list.InsertItem(i, std::to_string(i + 1));
    list.SetItemText(i, 1, rows[static_cast<std::size_t>(i)].change);
    list.SetItemText(i, 2, rows[static_cast<std::size_t>(i)].name);
    list.SetItemData(i, static_cast<UINT_PTR>(i));
  }
  // Events the filling left pending are handled here, so that the first iteration does not pay for
  // them.
  QApplication::processEvents();
  bool ascending = true;
  for (auto _ : state) {
    // The number column's flag flips each iteration, so a pass does not ask again for the order
    // the last one left.
    list.SetColumnFormat(1, ascending, FALSE);
    list.SetColumnFormat(2, TRUE, TRUE);
    list.SortItems();
    // repaint() paints before it returns, where update() would only post an event and leave the
    // painting out of the time.
    list.GetWidget()->repaint();
    ascending = !ascending;
  }
  // Shows the top row after the last pass, a quick check that the sort took effect.
  state.SetLabel("first " + list.GetItemText(0, 1) + " " + list.GetItemText(0, 2));
  parent.DestroyWindow();
}

void BM_HandStableSortOfReadKeys(benchmark::State& state) {
  struct Key {
    double number;
    std::string text;
    int row;
  };
  std::vector<Key> keys;
  for (int i = 0; i < kBenchRows; ++i) {
    const BenchRow& r = BenchRows()[static_cast<std::size_t>(i)];
    // The markers become numbers far outside the generated range: ascending, "<新增>" sorts after
    // every number and "<退出>" before every number.
    const double number = r.change == "<新增>" ? 1e8 : r.change == "<退出>" ? -1e8 : std::atof(r.change.c_str());
    keys.push_back({number, Utf8ToGbk(r.name), i});
  }
  bool ascending = true;
  for (auto _ : state) {
    // The copy is part of the measured time; without it, later iterations would sort rows already
    // in order.
    std::vector<Key> sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(), [ascending](const Key& a, const Key& b) {
      // Only the number changes direction; equal numbers fall back to ascending text, and rows
      // equal in both keep their order.
      if (a.number != b.number) return ascending ? a.number < b.number : a.number > b.number;
      return a.text < b.text;
    });
    benchmark::DoNotOptimize(sorted.data());
    ascending = !ascending;
  }
}

BENCHMARK(BM_StatisticsListSortAndRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandStableSortOfReadKeys)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must precede the QApplication constructor, which picks the platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
