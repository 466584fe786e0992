// The shortcut codes: which rule takes a code and what each rule does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#include "app/navigation/KeyboardSearch.h"
#include "app/navigation/PageOpener.h"
#include "app/navigation/Shortcuts.h"
#include "app/pages/view/SplitView.h"
#include "core/util/Period.h"
#include "net/protocol/DataSocketHost.h"
#include "platform/base/VirtualKeys.h"
#include "tests/app/AppFixture.h"
#include "tests/app/navigation/NavFixture.h"

namespace quotarium::test {
namespace {

class RecordingView : public CSplitView {
 public:
  void OnWizardCommand(int kind, const std::string& text) override { wizard.emplace_back(kind, text); }
  void OnKeyDown(UINT key, UINT, UINT) override { keys.push_back(key); }
  std::vector<std::pair<int, std::string>> wizard;
  std::vector<UINT> keys;
};

struct Host : IShortcutHost {
  void PostToMainWindow(UINT message, WPARAM w, LPARAM l) override { posts.emplace_back(message, w, l); }
  int OpenPage(const std::string& path, int kind, const std::int32_t* stock, const CBoard*, bool history) override {
    opens.emplace_back(path, kind, stock != nullptr ? *stock : 0, history);
    return 0;
  }
  CView* ActiveView() override { return view; }
  std::vector<std::tuple<UINT, WPARAM, LPARAM>> posts;
  std::vector<std::tuple<std::string, int, std::int32_t, bool>> opens;
  CView* view = nullptr;
};

TEST(Shortcuts, TheFirstRuleThatAppliesTakesTheCode) {
  const std::pair<const char*, int> cases[] = {
      {"LO", 1},       {"LOGIN", 2},       {"IF", 3}, {"06", 3}, {"60", 3}, {"180", 3},    {"30", 3},
      {"630", 3},      {"0", 3},           {"9", 3},  {".", 3},  {"/", 3},  {"21", 3},     {"28", 3},
      {"29", 7},       {"61", 3},          {"69", 3}, {"6.", 3}, {"6/", 3}, {"999", 3},    {"shindex#", 3},
      {"szindex#", 3}, {"totalindex#", 3}, {"81", 4}, {"89", 4}, {"31", 4}, {"33", 4},     {"34", 7},
      {"830", 4},      {"01", 5},          {"03", 5}, {"10", 5}, {"09", 5}, {"71", 6},     {"79", 6},
      {"70", 7},       {"80", 7},          {"9.", 7}, {"95", 7}, {"11", 7}, {"600000", 7}, {"", 7},
  };
  for (const auto& [code, rule] : cases) EXPECT_EQ(ShortcutRule(code), rule) << code;
}

TEST(Shortcuts, EachRuleOpensItsPageFakesItsKeyOrPostsItsCommand) {
  AppFixture fx;
  auto* created = new RecordingView;  // a view deletes itself with its window
  ASSERT_TRUE(created->CreateEx(0, nullptr, "view", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  RecordingView& view = *created;
  Host host;
  host.view = &view;
  // "06" is the watch-list quote page, not the F6 key.
  RunShortcut(1, "06", host);
  ASSERT_EQ(host.opens.size(), 1u);
  EXPECT_EQ(host.opens[0], std::make_tuple(CPageOpener::PagePath(555), 0, 0, true));
  EXPECT_TRUE(view.keys.empty());
  RunShortcut(1, "83", host);
  EXPECT_EQ(std::get<0>(host.opens.back()), CPageOpener::PagePath(777));
  // "03" and "04" turn the chart defaults to intraday before the index page opens.
  LastChartKind() = 4;
  LastChartPeriod() = 1;
  RunShortcut(1, "04", host);
  EXPECT_EQ(host.opens.back(), std::make_tuple(CPageOpener::PagePath(333), 3, 1399001, true));
  EXPECT_EQ(LastChartKind(), 2);
  EXPECT_EQ(LastChartPeriod(), 0);
  RunShortcut(1, "03", host);
  EXPECT_EQ(std::get<2>(host.opens.back()), 1);
  RunShortcut(1, "05", host);
  RunShortcut(1, "10", host);
  EXPECT_EQ(view.keys, (std::vector<UINT>{VK_F5, VK_F10}));
  EXPECT_TRUE(view.wizard.empty());
  // "71" posts the information column's command and then offers the code to the view.
  RunShortcut(1, "71", host);
  ASSERT_EQ(host.posts.size(), 1u);
  EXPECT_EQ(host.posts[0], std::make_tuple(static_cast<UINT>(WM_COMMAND), WPARAM{50102}, LPARAM{0}));
  RunShortcut(1, "LO", host);
  RunShortcut(1, "LOGIN", host);
  EXPECT_EQ(host.posts[1], std::make_tuple(UM_CONNECTION, WPARAM{2}, LPARAM{1}));
  EXPECT_EQ(host.posts[2], std::make_tuple(UM_CONNECTION, WPARAM{0}, LPARAM{1}));
  // Codes of the charts, securities and the empty match go to the view as they are.
  RunShortcut(1, "95", host);
  RunShortcut(4, "0600000", host);
  RunShortcut(0, "", host);
  EXPECT_EQ(view.wizard, (std::vector<std::pair<int, std::string>>{{1, "71"}, {1, "95"}, {4, "0600000"}, {0, ""}}));
  EXPECT_EQ(host.opens.size(), 4u);
  // Without a view nothing more happens.
  host.view = nullptr;
  RunShortcut(1, "07", host);
  RunShortcut(4, "1", host);
  EXPECT_EQ(view.keys.size(), 2u);
  view.DestroyWindow();
}

// Enter in the main window's box runs its first row: a typed code as a shortcut, a typed share as
// its security.
TEST(Shortcuts, TheMainBoxRunsATypedCodeOrOpensATypedShare) {
  AppFixture fx;
  auto* created = new RecordingView;
  ASSERT_TRUE(created->CreateEx(0, nullptr, "view", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  RecordingView& view = *created;
  CGoodsTable table;
  AddGoods(table, kMarketShanghai, 600000, "浦发银行", {"PFYH"});
  AddGoods(table, kMarketShanghai, 600810, "神马实业", {"SMSY"});
  struct Box : IKeyboardSearchOwner {
    void OnKeyboardResults(int) override {}
    void OnKeyboardReset() override {}
    bool ListsShortcutCodes() const override { return true; }
  } box;
  CKeyboardSearch search(&box, &table);
  struct Case {
    const char* typed;
    const char* page;                    // the page opened, or none
    std::pair<int, std::string> wizard;  // what the view is handed
  };
  const Case cases[] = {
      {"81", "777", {}},
      {"33", "777", {}},
      {"06", "555", {}},
      {"180", "555", {}},
      {"600000", nullptr, {4, "0600000"}},
      {"95", nullptr, {1, "95"}},
      {"X", nullptr, {0, ""}},
  };
  for (const Case& c : cases) {
    Host host;
    host.view = &view;
    view.wizard.clear();
    search.Search(c.typed);
    OnWizardGo(search, host);
    if (c.page != nullptr) {
      ASSERT_EQ(host.opens.size(), 1u) << c.typed;
      EXPECT_EQ(std::get<0>(host.opens[0]), CPageOpener::PagePath(std::atoi(c.page))) << c.typed;
      EXPECT_TRUE(view.wizard.empty()) << c.typed;
    } else {
      EXPECT_TRUE(host.opens.empty()) << c.typed;
      EXPECT_EQ(view.wizard, (std::vector<std::pair<int, std::string>>{c.wizard})) << c.typed;
    }
  }
  view.DestroyWindow();
}

}  // namespace
}  // namespace quotarium::test
