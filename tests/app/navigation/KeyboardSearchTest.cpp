// The keyboard search of the input boxes and the modal wizard's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "app/navigation/KeyboardSearch.h"
#include "app/navigation/WizardEntries.h"
#include "core/info/InfoMenu.h"
#include "formula/IndLibrary.h"
#include "platform/ui/controls/Edit.h"
#include "tests/app/navigation/NavFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace quotarium::test {
namespace {

struct Owner : IKeyboardSearchOwner {
  void OnKeyboardResults(int count) override { results.push_back(count); }
  void OnKeyboardReset() override { ++resets; }
  std::vector<int> results;
  int resets = 0;
};

class KeyboardSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGoods(table, kMarketShanghai, 600000, "浦发银行", {"PFYH"});
    AddGoods(table, kMarketShanghai, 600036, "招商银行", {"ZSYH"});
    AddGoods(table, kMarketShanghai, 601600, "中国铝业", {"ZGLY"});
    AddGoods(table, kMarketShenzhen, 600, "ST平安", {"STPA"});
    AddGoods(table, kMarketShenzhen, 2600, "长城开发", {"CCKF", "ZCKF"});  // 长 has two readings
    AddGoods(table, kMarketShenzhen, 400006, "京中兴", {"JZX"});           // old third-board codes
    AddGoods(table, kMarketHongKong, 6000, "港六千", {"GLQ"});
    AddGoods(table, kMarketBoard, 1, "银行板块", {"YHBK"});
    AddGoods(table, kMarketShanghai, 600016, "民生银行", {"MSYH", "PF"});
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (int i = 0; i < search.GetCount(); ++i) out.push_back(search.GetAt(i).text);
    return out;
  }

  CGoodsTable table;
  Owner owner;
  CKeyboardSearch search{&owner, &table};
};

TEST_F(KeyboardSearchTest, RanksExactMatchesFirstThenTextOrder) {
  struct Case {
    const char* input;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      // The exact code first; the Shenzhen 4xxxxx and the Hong Kong 6000 are never listed.
      {"600000", {"600000  浦发银行"}},
      {"6000", {"600000  浦发银行", "600016  民生银行", "600036  招商银行"}},
      // An abbreviation equal to the input before those that only contain it.
      {"PF", {"PF      民生银行", "PFYH    浦发银行"}},
      // A code match hides the abbreviations; two readings give two rows.
      {"600",
       {"000600  ST平安", "002600  长城开发", "600000  浦发银行", "600016  民生银行", "600036  招商银行",
        "601600  中国铝业"}},
      {"CKF", {"CCKF    长城开发", "ZCKF    长城开发"}},
      // Letters of the name itself (its abbreviation then is not searched), and a board's tag.
      {"ST", {"000600  ST平安"}},
      {"BK", {"BK0001  银行板块(BK)"}},
      {"YH", {"MSYH    民生银行", "PFYH    浦发银行", "YHBK    银行板块(BK)", "ZSYH    招商银行"}},
      {"X9", {}},
  };
  for (const Case& c : cases) {
    search.Search(c.input);
    EXPECT_EQ(Texts(), c.texts) << c.input;
    EXPECT_EQ(owner.results.back(), static_cast<int>(c.texts.size())) << c.input;
  }
  search.Search("600000");
  EXPECT_EQ(search.GetCurrent().key, "0600000");
  EXPECT_EQ(search.GetCurrent().id, 600000);
  EXPECT_EQ(search.GetCurrent().rank, kRankExact);
  search.Search("X9");
  EXPECT_EQ(search.GetCurrent().kind, 0);
  EXPECT_TRUE(search.GetCurrent().key.empty());
}

// The main window's box lists the shortcut codes that begin with the typed text: a code equal to
// the text before the stocks that are, the others before the stocks that only contain it.
TEST_F(KeyboardSearchTest, TheMainBoxListsTheShortcutCodesBeforeTheStocksOfTheirRank) {
  struct CodesOwner : Owner {
    bool ListsShortcutCodes() const override { return true; }
  } codesOwner;
  CKeyboardSearch box(&codesOwner, &table);
  std::vector<CInfoMenuItem>& info = InfoMenuGroups();
  const std::vector<CInfoMenuItem> saved = info;
  info = {{"衡川信息", {"宏观经济", "行业动态"}}};
  struct Case {
    const char* input;
    std::vector<std::string> first;  // the first rows
    int kind, rank;                  // of the first row
    const char* key;
  };
  const Case cases[] = {
      {"81", {"81      上Ａ综合排名"}, kMatchCommand, kRankExact, "81"},
      {"830", {"830     深创业综合排名"}, kMatchCommand, kRankExact, "830"},
      {"600000", {"600000  浦发银行"}, kMatchSecurity, kRankExact, "0600000"},
      {"06", {"06      自选股报价"}, kMatchCommand, kRankExact, "06"},
      {"6",
       {"6       深证基金报价", "6.      香港H股涨幅排名", "6/      深创业涨幅排名", "60      Ａ股涨幅排名",
        "61      上Ａ涨幅排名"},
       kMatchCommand, kRankExact, "6"},
      {"LO", {"LO      快速连接主机...", "LOGIN   连接主机..."}, kMatchCommand, kRankExact, "LO"},
      {"7", {"7       上证债券报价", "71      宏观经济", "72      行业动态"}, kMatchCommand, kRankExact, "7"},
      {"9.", {"9.     1分钟线"}, kMatchCommand, kRankExact, "9."},
      {"PF", {"PF      民生银行", "PFYH    浦发银行"}, kMatchSecurity, kRankExact, "0600016"},
  };
  for (const Case& c : cases) {
    box.Search(c.input);
    std::vector<std::string> texts;
    for (int i = 0; i < box.GetCount() && i < static_cast<int>(c.first.size()); ++i) texts.push_back(box.GetAt(i).text);
    EXPECT_EQ(texts, c.first) << c.input;
    EXPECT_EQ(box.GetCurrent().kind, c.kind) << c.input;
    EXPECT_EQ(box.GetCurrent().rank, c.rank) << c.input;
    EXPECT_EQ(box.GetCurrent().key, c.key) << c.input;
  }
  // "6": the codes that only begin with it before every stock that contains it.
  box.Search("6");
  int lastCode = -1, firstStock = box.GetCount();
  for (int i = 0; i < box.GetCount(); ++i) {
    if (box.GetAt(i).kind == kMatchCommand) lastCode = i;
    if (box.GetAt(i).kind == kMatchSecurity) firstStock = std::min(firstStock, i);
  }
  EXPECT_EQ(lastCode, 13);  // "6", "6.", "6/", "60" to "69", "630"
  EXPECT_EQ(firstStock, 14);
  // Another box lists stocks only.
  search.Search("81");
  EXPECT_EQ(search.GetCount(), 0);
  search.Search("6");
  EXPECT_EQ(search.GetAt(0).kind, kMatchSecurity);
  info = saved;
}

TEST_F(KeyboardSearchTest, SelectCopiesAMatchAndDisplayInfoStopsAtTheResults) {
  search.Search("YH");
  search.Select(2);
  EXPECT_EQ(search.GetCurrent().text, "YHBK    银行板块(BK)");
  EXPECT_EQ(search.GetCurrent().key, "2000001");
  search.Select(9);
  search.Select(-1);
  EXPECT_EQ(search.GetCurrent().text, "YHBK    银行板块(BK)");
  EXPECT_EQ(search.GetDispInfo(0, 0), "MSYH    民生银行");
  EXPECT_EQ(search.GetDispInfo(4, 0), "");
  EXPECT_EQ(search.GetDispInfo(0, 5), "");
  search.Reset();
  EXPECT_EQ(search.GetCount(), 0);
  EXPECT_EQ(search.GetCurrent().kind, 0);
}

TEST_F(KeyboardSearchTest, NamesFollowTheTableBetweenSearchesAndEqualTextsSortByKey) {
  search.Search("PFYH");
  ASSERT_EQ(Texts(), std::vector<std::string>{"PFYH    浦发银行"});
  // A record renamed in place, and records inserted ahead of it, between two searches.
  table.Find(MakeSecurityId(kMarketShanghai, 600000))->SetName("浦发新名");
  AddGoods(table, kMarketShenzhen, 2, "同名", {"PFYHX"});
  AddGoods(table, kMarketShanghai, 600002, "同名", {"PFYHX"});
  search.Search("PFYH");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"PFYH    浦发新名", "PFYHX   同名", "PFYHX   同名"}));
  EXPECT_EQ(search.GetAt(1).key, "0600002");
  EXPECT_EQ(search.GetAt(2).key, "1000002");
}

TEST_F(KeyboardSearchTest, LongResultsAreInOrderToTheLastRowAndReadingsAlikeGiveOneRow) {
  // More hits than the search orders at once, entered against their order: names and keys that
  // tie on text, texts longer than sixteen bytes, exact matches at the end of the table.
  static const char* kNames[] = {"乙名称", "甲名称长长长", "乙名称", "丙"};
  for (std::uint32_t i = 0; i < 300; ++i) {
    const std::uint32_t code = 603999 - i;
    const std::string name = kNames[i % 4];
    AddGoods(table, i % 2 == 0 ? kMarketShanghai : kMarketShenzhen, i % 2 == 0 ? code : code - 600000 + 300000, name,
             {i % 3 == 0 ? "QQ" : "QQX", "QQ"});
  }
  search.Search("QQ");
  std::vector<CKeyboardMatch> expected;
  for (std::size_t i = 0; i < table.GetCount(); ++i) {
    const CGoods& goods = *table.GetAt(i);
    if (goods.pinyin.empty() || goods.pinyin.back() != "QQ") continue;
    for (const std::string& abbreviation : goods.pinyin) {
      if (goods.pinyin.front() == "QQ" && &abbreviation != &goods.pinyin.front()) continue;
      char key[8];
      std::snprintf(key, sizeof key, "%07u", static_cast<unsigned>(goods.GetId()));
      expected.push_back({kMatchSecurity, key, KeyboardMatchText(abbreviation, goods.GetName()),
                          static_cast<std::int32_t>(goods.GetId()), abbreviation == "QQ" ? kRankExact : kRankPartial});
    }
  }
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(search.GetCount(), static_cast<int>(expected.size()));
  // A late row asked for first, as a list scrolled to the end asks.
  EXPECT_EQ(search.GetDispInfo(search.GetCount() - 1, 0), expected.back().text);
  for (int i = 0; i < search.GetCount(); ++i) EXPECT_EQ(search.GetAt(i), expected[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(search.GetCurrent(), expected.front());
  // Searched again, the order is made again from the new hits.
  search.Search("QQX");
  EXPECT_EQ(search.GetCount(), 200);
  EXPECT_EQ(search.GetAt(199).text, "QQX     甲名称长");
}

TEST_F(KeyboardSearchTest, TypingReplacesThePromptRefusesTheThirteenthAndBackspaceResets) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "box", WS_POPUP, CRect(0, 0, 200, 40), nullptr, 0));
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), &parent, 1048));
  edit.SetWindowText(std::string(kKeyboardPrompt));
  search.OnChar(edit, 'p');
  EXPECT_EQ(edit.GetWindowText(), "P");
  search.OnChar(edit, 'f');
  EXPECT_EQ(edit.GetWindowText(), "PF");
  EXPECT_EQ(search.GetCount(), 2);
  search.OnChar(edit, 0);
  EXPECT_EQ(edit.GetWindowText(), "PF");
  for (char c : std::string("1234567890")) search.OnChar(edit, c);
  EXPECT_EQ(edit.GetWindowText(), "PF1234567890");
  const std::size_t searches = owner.results.size();
  search.OnChar(edit, '9');
  EXPECT_EQ(edit.GetWindowText(), "PF1234567890");
  EXPECT_EQ(owner.results.size(), searches);
  // Two or more characters: one goes and the search runs again.
  edit.SetWindowText("PF");
  search.Search(edit);
  search.OnBackspace(edit);
  EXPECT_EQ(edit.GetWindowText(), "P");
  EXPECT_EQ(search.GetCount(), 3);
  const CKeyboardMatch current = search.GetCurrent();
  // One character: the owner resets the box; results and current match stay.
  search.OnBackspace(edit);
  EXPECT_EQ(owner.resets, 1);
  EXPECT_EQ(edit.GetWindowText(), "P");
  EXPECT_EQ(search.GetCount(), 3);
  EXPECT_EQ(search.GetCurrent(), current);
  parent.DestroyWindow();
}

TEST(WizardEntries, CommandsThenFormulasWithLineStylesThenStocks) {
  CGoodsTable table;
  AddGoods(table, kMarketShanghai, 600000, "浦发银行", {"PFYH"});
  AddGoods(table, kMarketShanghai, 601006, "大秦铁路", {"DQTL"});
  AddGoods(table, kMarketShenzhen, 1, "平安银行", {"PAYH"});
  AddGoods(table, kMarketShenzhen, 400006, "京中兴", {"K6"});
  AddGoods(table, kMarketBoard, 6, "板块六", {"BKL"});
  CIndLibrary library;
  CStockInd kdj;
  kdj.m_strName = "KDJ";
  kdj.m_strDescribe = "随机指标";
  library.m_arrInd.InsertSorted(kdj);
  CStockInd other;
  other.m_strName = "KAMA";
  other.m_group.m_nClass = 1;  // not an indicator of the first class
  library.m_arrInd.InsertSorted(other);
  CWizardSources sources;
  sources.goods = &table;
  sources.formulas = &library;
  auto texts = [&](const std::string& input) {
    std::vector<std::string> out;
    for (const KeyWizardEntry& e : BuildWizardEntries(input, sources))
      out.push_back(std::to_string(e.kind) + " " + e.text);
    return out;
  };
  // Formulas and line styles together in text order; the Shenzhen 4xxxxx is listed here.
  EXPECT_EQ(texts("K"), (std::vector<std::string>{"3 K       K线", "3 KDJ     随机指标", "4 BK0006  板块六",
                                                  "4 BKL     板块六", "4 K6      京中兴"}));
  EXPECT_EQ(texts("600"), (std::vector<std::string>{"4 600000  浦发银行"}));
  // Commands first; a stock whose code and abbreviation both contain the text is listed twice;
  // boards carry no tag.
  const std::vector<std::string> six = texts("6");
  ASSERT_EQ(six.size(), 19u);
  EXPECT_EQ(six[0], "1 6       深证基金报价");
  EXPECT_EQ(six[1], "1 6.      香港H股涨幅排名");
  EXPECT_EQ(six[2], "1 6/      深创业涨幅排名");
  EXPECT_EQ(six[3], "1 60      Ａ股涨幅排名");
  EXPECT_EQ(six[7], "1 630     深创业涨幅排名");
  EXPECT_EQ(std::vector<std::string>(six.end() - 5, six.end()),
            (std::vector<std::string>{"4 400006  京中兴", "4 600000  浦发银行", "4 601006  大秦铁路",
                                      "4 BK0006  板块六", "4 K6      京中兴"}));
  sources.stocksOnly = true;
  EXPECT_EQ(texts("6").front(), "4 400006  京中兴");
  sources.stocksOnly = false;
  // Codes never listed, and the fixed text of the one-minute period.
  std::vector<KeyWizardEntry> commands;
  AddShortcutEntries("9", {}, commands);
  EXPECT_EQ(commands.size(), 13u);  // "9", "90" to "99", "9.", "999"
  for (const KeyWizardEntry& e : commands) EXPECT_NE(e.code, "09");
  AddShortcutEntries("0", {}, commands);
  for (const KeyWizardEntry& e : commands) EXPECT_NE(e.code, "09");
  commands.clear();
  AddShortcutEntries("7", {"资讯一", "资讯二"}, commands);
  EXPECT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[1].text, "71      资讯一");
  EXPECT_TRUE(texts("").empty());
  EXPECT_TRUE(texts("1234567").empty());
}

}  // namespace
}  // namespace quotarium::test
