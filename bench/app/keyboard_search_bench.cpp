// One keystroke of the keyboard box over a 20,000-record goods table: the search with its ranking,
// and the search with the drop-down shown; beside a hand loop that only looks for the text in
// the code texts.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>
#include <vector>

#include "app/navigation/KeyboardBox.h"
#include "app/navigation/KeyboardSearch.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "platform/base/VirtualKeys.h"

namespace {

constexpr int kRecords = 20000;

CGoodsTable& FilledTable() {
  static CGoodsTable table;
  static bool filled = [] {
    static const char* kWords[] = {"浦发", "银行", "中国", "平安", "科技", "电力", "长城", "石化",
                                   "地产", "发展", "华夏", "招商", "东方", "能源", "医药", "重工"};
    for (int i = 0; i < kRecords; ++i) {
      auto goods = std::make_unique<CGoods>();
      goods->market = static_cast<std::uint8_t>(i % 3 == 0 ? kMarketShanghai : kMarketShenzhen);
      goods->code = static_cast<std::uint32_t>(i % 3 == 0 ? 600000 + i : i);
      goods->SetName(std::string(kWords[i % 16]) + kWords[(i / 16) % 16]);
      goods->Classify();
      goods->BuildPinyin();
      table.Insert(std::move(goods));
    }
    return true;
  }();
  (void)filled;
  return table;
}

const char* kInputs[] = {"6", "60", "600", "6000", "60001", "Z", "ZG", "ZGYH", "CC"};

void BM_Search(benchmark::State& state) {
  CKeyboardSearch search(nullptr, &FilledTable());
  const char* input = kInputs[state.range(0)];
  for (auto _ : state) {
    search.Search(input);
    benchmark::DoNotOptimize(search.GetCount());
  }
  state.SetLabel(std::string(input) + ": " + std::to_string(search.GetCount()) + " rows");
}
BENCHMARK(BM_Search)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

// The reference: a plain scan for the text in the code texts, nothing ranked or kept.
void BM_HandLoopCodes(benchmark::State& state) {
  CGoodsTable& table = FilledTable();
  const std::string input = kInputs[state.range(0)];
  for (auto _ : state) {
    int hits = 0;
    for (std::size_t i = 0; i < table.GetCount(); ++i) {
      char code[8];
      std::uint32_t c = table.GetAt(i)->code;
      for (int d = 5; d >= 0; --d, c /= 10) code[d] = static_cast<char>('0' + c % 10);
      hits += std::string_view(code, 6).find(input) != std::string_view::npos;
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_HandLoopCodes)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

// The keyboard box on a main window, searching the filled table; its search tells the box its
// results when told to.
struct BoxOnWindow {
  CDlgKeyboardNew box;
  CWnd parent;
  explicit BoxOnWindow(bool resultsToBox) {
    FilledTable();
    parent.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 60), nullptr, 0);
    box.CreateOn(&parent);
    box.GetSearch() = CKeyboardSearch(resultsToBox ? &box : nullptr, &FilledTable());
  }
  ~BoxOnWindow() {
    box.DestroyWindow();
    parent.DestroyWindow();
  }
};

// The last character of a text typed into the box: the search, the drop-down moved, shown,
// given its rows and painted.
void BM_BoxKeystroke(benchmark::State& state) {
  BoxOnWindow on(true);
  CDlgKeyboardNew& box = on.box;
  const std::string input = kInputs[state.range(0)];
  for (auto _ : state) {
    state.PauseTiming();
    box.ShowPrompt();
    for (std::size_t i = 0; i + 1 < input.size(); ++i) box.HandleChar(static_cast<UINT>(input[i]));
    QApplication::processEvents();
    state.ResumeTiming();
    // The keystroke: the last character, its search and the drop-down painted.
    box.HandleChar(static_cast<UINT>(input.back()));
    QApplication::processEvents();
  }
  state.SetLabel(input + ": " + std::to_string(box.GetSearch().GetCount()) + " rows");
}
BENCHMARK(BM_BoxKeystroke)->Arg(0)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Unit(benchmark::kMicrosecond);

// The drop-down alone, its search done: the row count going from the first figure to the second
// and back, each change shown and painted. The same count twice is the reference: the cost of
// the rows themselves is what the count's change adds to it.
void BM_DropDownCount(benchmark::State& state) {
  BoxOnWindow on(false);
  CDlgKeyboardNew& box = on.box;
  box.GetSearch().Search("6");
  box.GetEdit().SetWindowText("6");
  const int counts[] = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  int k = 0;
  for (auto _ : state) {
    box.OnKeyboardResults(counts[k]);
    QApplication::processEvents();
    k ^= 1;
  }
  state.SetLabel(std::to_string(counts[0]) + " <-> " + std::to_string(counts[1]) + " rows");
}
BENCHMARK(BM_DropDownCount)
    ->Args({36, 36})
    ->Args({0, 36})
    ->Args({4684, 4684})
    ->Args({0, 4684})
    ->Args({0, 11252})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
