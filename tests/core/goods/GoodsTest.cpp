/*
 * Checks a single security record: classification, texts, price rules, pinyin abbreviations,
 * attached data series, parameter files and the daily reset. Make builds a record the way the code
 * needs it, with market, code and name set before Classify. Pinyin lists, series factories and
 * folders are global, so the fixtures and tests put them back when they finish. Series and records
 * are counted by reference, and the last release triggers saving and, for a series, destruction.
 */
#include "core/goods/Goods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/goods/Folders.h"
#include "platform/base/Encoding.h"
#include "tests/support/TestEnvironment.h"

namespace {

std::unique_ptr<CGoods> Make(SecurityId id, const char* name = "") {
  auto g = std::make_unique<CGoods>();
  g->market = static_cast<std::uint8_t>(MarketOf(id));
  g->code = CodeOf(id);
  g->SetName(name);
  // Classify also reads the name, for prefixes such as ST and N, so the name has to be set first.
  g->Classify();
  return g;
}

TEST(Goods, Construction) {
  CGoods g;
  // A new record has no valid identity: market and code hold all-ones values until they are filled
  // in.
  EXPECT_EQ(g.market, 255);
  EXPECT_EQ(g.code, 0xFFFFFFFFu);
  EXPECT_EQ(g.levelFlag, 2);
  EXPECT_EQ(g.phase, -1);
  EXPECT_EQ(g.indexStats[8], 0xFFFFFFFFu);
  EXPECT_DOUBLE_EQ(g.limitRatio, 0.10);
  EXPECT_EQ(g.saveFlag, 1u);
  EXPECT_EQ(g.kind, 0);
  EXPECT_EQ(g.categoryFlags, 0u);
  EXPECT_EQ(g.GetNameBytes(), "");
}

struct ClassCase {
  SecurityId id;
  int kind;
  std::uint32_t flags;
};

TEST(Goods, ClassifyById) {
  // The market is the id divided by a million. Each class sets one flag bit, except index 300,
  // which adds the futures bit to the index bit.
  const ClassCase cases[] = {
      {600000, 1, 0x2},          {1, 0, 0x1},           {300, 0, 0x40000001},  {580001, 12, 0x4000000},
      {510050, 5, 0x8},          {110001, 7, 0x20},     {204001, 7, 0x400},    {900901, 2, 0x4},
      {10303, 7, 0x10},          {122001, 7, 0x10},     {201001, 7, 0x40},     {1002001, 9, 0x2000000},
      {1300001, 14, 0x10000000}, {1200002, 4, 0x4000}, {1399001, 0, 0x1000},  {1430001, 20, 0x800},
      {1100001, 8, 0x10000},     {1000001, 3, 0x2000}, {1150001, 6, 0x8000},  {1110001, 8, 0x20000},
      {1030001, 12, 0x4000000},  {1500001, 8, 0x20000000}, {2001001, 41, 0x200000}, {2002001, 42, 0x400000},
      {2003001, 43, 0x800000},   {2004001, 44, 0x1000000}, {3000005, 13, 0x8000000}, {4001106, 15, 0x40000000},
  };
  for (const ClassCase& c : cases) {
    auto g = Make(c.id);
    EXPECT_EQ(g->kind, c.kind) << c.id;
    EXPECT_EQ(g->categoryFlags, c.flags) << c.id;
  }
  // An id in a range that Classify does not know keeps its kind and gets no flags.
  auto board = Make(2005001);
  board->kind = 77;
  board->Classify();
  EXPECT_EQ(board->kind, 77);  // unchanged
  EXPECT_EQ(board->categoryFlags, 0u);
}

TEST(Goods, ClassifyByName) {
  auto st = Make(600001, "*ST东电");
  // The prefix adds a flag next to the class flag and halves the price limit to 5 %.
  EXPECT_EQ(st->categoryFlags, 0x2u | 0x80u);
  EXPECT_DOUBLE_EQ(st->limitRatio, 0.05);
  // The two letters alone set the 5 % limit but not the flag.
  auto bare = Make(600001, "ST");
  EXPECT_EQ(bare->categoryFlags, 0x2u);
  EXPECT_DOUBLE_EQ(bare->limitRatio, 0.05);
  auto fresh = Make(600002, "N中冶");
  EXPECT_EQ(fresh->categoryFlags, 0x2u | 0x200u);
  EXPECT_DOUBLE_EQ(fresh->limitRatio, 0.10);
  auto sz = Make(1000002, "ST万科");
  // Shenzhen uses other bits than Shanghai for the same two prefixes.
  EXPECT_EQ(sz->categoryFlags, 0x2000u | 0x40000u);
  auto szN = Make(1000002, "N万科");
  EXPECT_EQ(szN->categoryFlags, 0x2000u | 0x100000u);
  auto hk = Make(3000005, "ST汇丰");
  // In this market the name has no influence on the flags.
  EXPECT_EQ(hk->categoryFlags, 0x8000000u);
}

TEST(Goods, IdentityTexts) {
  auto g = Make(600009, "上海机场");
  EXPECT_EQ(g->GetName(), "上海机场");
  EXPECT_EQ(g->GetCodeText(), "600009");
  EXPECT_EQ(g->GetCode6(), "600009");
  // A future without a name gets one made from the last four digits of its code.
  EXPECT_EQ(Make(4001106)->GetName(), "股指1106");
  EXPECT_EQ(Make(5000005)->GetCodeText(), "HK0005");
  EXPECT_TRUE(Make(5000005)->IsHongKong());
  // A name of 8 bytes has no terminating zero; a character that does not fit is dropped.
  auto full = Make(600010, "包钢股份公司");
  EXPECT_EQ(full->GetName(), "包钢股份");
  std::memcpy(g->statusLetters, "HAXL", 4);
  std::vector<std::string> states;
  g->GetTradingStates(states);
  // One text per status letter, in the order of the letters.
  EXPECT_EQ(states, (std::vector<std::string>{"暂停交易", "可融资融券", "除权除息", "上市开放式基金"}));
  g->phase = 2;
  EXPECT_EQ(g->GetPhaseName(), "连续竞价阶段");
  g->phase = 9;
  EXPECT_EQ(g->GetPhaseName(), "");
}

TEST(Goods, PriceScaleAndReferencePrice) {
  EXPECT_EQ(Make(600000)->GetPriceScale(), 10u);
  EXPECT_EQ(Make(510050)->GetPriceScale(), 1u);
  EXPECT_EQ(Make(1)->GetPriceScale(), 1u);
  EXPECT_EQ(Make(2001001)->GetPriceScale(), 1u);
  EXPECT_EQ(Make(4001106)->GetPriceScale(), 1u);
  auto g = Make(600000);
  // A scale set on the record takes precedence over the one derived from its class.
  g->priceScale = 7;
  EXPECT_EQ(g->GetPriceScale(), 7u);
  auto f = Make(4001106);
  f->lastClose = 100;
  EXPECT_EQ(f->GetRefPrice(), 100u);
  // A future is measured against the previous settlement as soon as there is one, and against the
  // last close until then.
  f->prevSettlement = 90;
  EXPECT_EQ(f->GetRefPrice(), 90u);
}

TEST(Goods, BarAveragePrice) {
  CKLineBar bar;
  bar.close = 10;
  bar.high = 12;
  bar.low = 8;
  bar.amount = 50000;
  bar.volume = 40;
  auto stock = Make(600000);
  // Amount / volume / 100, as stock volume counts lots of 100: 50000 / 40 / 100 = 12.5. For the
  // bond the divisor is 10, giving 125.
  EXPECT_DOUBLE_EQ(stock->GetBarAvgPrice(bar), 12.5);
  auto bond = Make(1100001);
  EXPECT_DOUBLE_EQ(bond->GetBarAvgPrice(bar), 125);
  auto index = Make(1);
  // For an index the result comes from the bar's prices, as 50000 / 40 would give 1250.
  EXPECT_DOUBLE_EQ(index->GetBarAvgPrice(bar), 10);
}

// Gives access to BuildPinyin and clears both global lists after each test, so that a supplement
// or polyphone from one test cannot change the abbreviations in another.
class PinyinTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetPinyinSupplement({});
    SetPolyphoneList({});
  }
  std::vector<std::string> Pinyin(const char* name) {
    auto g = Make(600000, name);
    g->BuildPinyin();
    return g->pinyin;
  }
};

TEST_F(PinyinTest, Abbreviations) {
  EXPECT_EQ(Pinyin("上海机场"), std::vector<std::string>{"SHJC"});
  EXPECT_EQ(Pinyin("万科Ａ"), std::vector<std::string>{"WKA"});
  EXPECT_EQ(Pinyin("G天威"), std::vector<std::string>{"GTW"});
  // Letters are raised to upper case, digits stay, and the star and the space are dropped.
  EXPECT_EQ(Pinyin("*st a1"), std::vector<std::string>{"STA1"});
  // An empty name gives one empty abbreviation, not an empty list.
  EXPECT_EQ(Pinyin(""), std::vector<std::string>{""});
}

TEST_F(PinyinTest, LeadByteInTheLastPositionIsIgnored) {
  CGoods g;
  g.market = 0;
  g.code = 600000;
  // Three letters, two characters of two bytes and the single lead byte fill the 8 bytes exactly,
  // so a reader that looks for the second byte would leave the field. The bytes are copied
  // straight in, because SetName drops a character that does not fit.
  std::string gbk = Utf8ToGbk("ABC中国") + '\xB9';  // a lead byte without its second byte
  ASSERT_EQ(gbk.size(), 8u);
  std::memcpy(g.name, gbk.data(), 8);
  g.BuildPinyin();
  EXPECT_EQ(g.pinyin, std::vector<std::string>{"ABCZG"});
}

TEST_F(PinyinTest, SupplementAndPolyphones) {
  // 鑫 is outside the level-1 ranges; the supplement gives X. 重 reads Z by the table, C as polyphone.
  SetPinyinSupplement({"A", Utf8ToGbk("X鑫淼")});
  SetPolyphoneList({"", Utf8ToGbk("C重")});
  EXPECT_EQ(Pinyin("鑫科"), std::vector<std::string>{"XK"});
  EXPECT_EQ(Pinyin("重庆"), (std::vector<std::string>{"ZQ", "CQ"}));
  // Each polyphone doubles the list. The table reading comes first, and the first position changes
  // fastest.
  EXPECT_EQ(Pinyin("重重"), (std::vector<std::string>{"ZZ", "CZ", "ZC", "CC"}));
}

// Both list files cut at every length: a character counts once its two bytes are in the file,
// and nothing of a cut line past the cut is read.
TEST_F(PinyinTest, CutListFilesHoldOnlyWholeCharacters) {
  quotarium::test::TempDir dir;
  SetSharedFolder(dir.str());
  // The two lists live in different places: the supplement in the shared folder, the polyphones in
  // L2Data below the program folder. One directory serves as both here.
  SetProgramFolder(dir.str());
  std::filesystem::create_directories(dir.path() / "L2Data");
  const std::string hanzi = "A\r\n" + Utf8ToGbk("X鑫") + "\r\n" + Utf8ToGbk("M淼");
  // The first line takes 3 bytes and X with its character 3 more, so the first character is
  // complete at byte 6 and the second only at the end, byte 11.
  const std::size_t xinEnd = 3 + 3, miaoEnd = hanzi.size();
  for (std::size_t cut = 0; cut <= hanzi.size(); ++cut) {
    std::ofstream(dir.path() / "HZNew.txt", std::ios::binary) << hanzi.substr(0, cut);
    LoadPinyinSupplement();
    // A character found in neither the table nor the supplement adds nothing, so short cuts give
    // an empty abbreviation.
    const std::string want = std::string(cut >= xinEnd ? "X" : "") + (cut >= miaoEnd ? "M" : "");
    ASSERT_EQ(Pinyin("鑫淼"), std::vector<std::string>{want}) << "cut " << cut;
  }
  const std::string profile = "[PY]\r\nPY1=" + Utf8ToGbk("C重") + "\r\n";
  // The entry is complete without its line end, so the last two bytes make no difference.
  const std::size_t entryEnd = profile.size() - 2;
  for (std::size_t cut = 0; cut <= profile.size(); ++cut) {
    std::ofstream(dir.path() / "L2Data" / "ZXMenu.ini", std::ios::binary) << profile.substr(0, cut);
    LoadPolyphoneList();
    const auto want = cut >= entryEnd ? std::vector<std::string>{"ZQ", "CQ"} : std::vector<std::string>{"ZQ"};
    ASSERT_EQ(Pinyin("重庆"), want) << "cut " << cut;
  }
  SetSharedFolder("");
  SetProgramFolder("");
}

class CountingSeries : public CGoodsSeries {
 public:
  // Static counters outlive the objects, so a test can still see the destruction after the series
  // is gone. They are shared by all instances and have to be reset before each test.
  static inline int loads = 0, saves = 0, unsubscribes = 0, refreshes = 0, destroyed = 0;
  ~CountingSeries() override { ++destroyed; }
  void LoadCache() override { ++loads; }
  void SaveCache() override { ++saves; }
  void Unsubscribe() override { ++unsubscribes; }
  void Refresh() override { ++refreshes; }
  static void Reset() { loads = saves = unsubscribes = refreshes = destroyed = 0; }
};

std::unique_ptr<CGoodsSeries> MakeCounting(CGoods&, const SeriesKeys&) { return std::make_unique<CountingSeries>(); }

// Installs the counting factory for five kinds and removes it afterwards, as the factories are
// global.
class SeriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CountingSeries::Reset();
    for (std::uint16_t k : {2, 3, 4, 5, 13}) SetSeriesFactory(k, MakeCounting);
  }
  void TearDown() override {
    for (std::uint16_t k : {2, 3, 4, 5, 13}) SetSeriesFactory(k, nullptr);
  }
};

TEST_F(SeriesTest, CachedSeriesAreSharedAndCounted) {
  auto g = Make(600000);
  CGoodsSeries* a = g->GetSeries(4, 1, 0, 0);
  ASSERT_NE(a, nullptr);
  // Equal keys return the same object with its count raised, without a second load.
  CGoodsSeries* b = g->GetSeries(4, 1, 0, 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->refCount, 2);
  EXPECT_EQ(a->owner, g.get());
  EXPECT_EQ(CountingSeries::loads, 1);
  // A difference in the last key alone is enough for a separate series.
  CGoodsSeries* other = g->GetSeries(4, 1, 0, 7);
  EXPECT_NE(other, a);
  EXPECT_EQ(g->GetSeriesCount(), 2u);
  g->ReleaseSeries(a);
  EXPECT_EQ(CountingSeries::destroyed, 0);
  // The last release saves, unsubscribes, destroys the series and takes it out of its owner's
  // list; the pointer is dead from here on.
  a->Release();
  EXPECT_EQ(CountingSeries::destroyed, 1);
  EXPECT_EQ(CountingSeries::saves, 1);
  EXPECT_EQ(CountingSeries::unsubscribes, 1);
  EXPECT_EQ(g->GetSeriesCount(), 1u);
  g->ReleaseSeries(nullptr);
  g->NotifySeries();
  EXPECT_EQ(CountingSeries::refreshes, 1);
  // One series is left, so index 5 is out of range.
  EXPECT_THROW(g->GetCachedSeries(5), std::out_of_range);
  // Destroying the owner also destroys a series that still has references.
  g.reset();  // the remaining series goes without saving
  EXPECT_EQ(CountingSeries::destroyed, 2);
  EXPECT_EQ(CountingSeries::saves, 1);
}

TEST_F(SeriesTest, UnknownKindsAndTemporarySeries) {
  auto g = Make(600000);
  EXPECT_EQ(g->GetSeries(7, 0, 0, 0), nullptr);
  EXPECT_EQ(g->GetSeries(11, 0, 0, 0), nullptr);  // no factory installed
  EXPECT_EQ(g->GetSeriesCount(), 0u);
  // Kind 50 works without a factory and gives a plain series, whereas kinds 7 and 11 give null.
  CGoodsSeries* plain = g->GetSeries(50, 0, 0, 0);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->kind, 50);
  // Kind 2 has a factory here, yet it is not available as a temporary series.
  EXPECT_EQ(g->CreateTempSeries(2, 0, 0), nullptr);
  CGoodsSeries* temp = g->CreateTempSeries(3, 5, 2);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->period, 5);
  EXPECT_EQ(temp->subKey, 2);
  // Only the plain series is counted; a temporary one stays outside the owner's list and is
  // destroyed by its release.
  EXPECT_EQ(g->GetSeriesCount(), 1u);
  g->ReleaseSeries(temp);
  EXPECT_EQ(CountingSeries::destroyed, 1);
  CGoodsSeries* day = g->CreateKind5Series(20110519);
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->key, 1);
  day->Release();
  EXPECT_EQ(CountingSeries::destroyed, 2);
}

TEST(Goods, ReferenceCountLoadsAndSavesParameters) {
  quotarium::test::TempDir dir;
  SetSharedFolder(dir.str());
  auto g = Make(600000);
  // The first reference loads the parameter file and the release of the last one saves it; the
  // count in between has no effect on the file.
  g->AddRef();
  g->AddRef();
  EXPECT_EQ(g->refCount, 2);
  g->Release();
  g->Release();
  EXPECT_EQ(g->refCount, 0);
  EXPECT_FALSE(std::filesystem::exists(g->GetParamFilePath()));  // an empty list writes nothing
  g->AddRef();
  CParamValue v;
  v.m_strIndName = "MACD";
  v.m_strParamName = "SHORT";
  v.m_dValue = 9;
  g->params.push_back(v);
  g->Release();
  EXPECT_TRUE(std::filesystem::exists(g->GetParamFilePath()));
  EXPECT_NE(g->GetParamFilePath().find("Self/shase/Tool/600000.par"), std::string::npos);
  // The list is cleared in memory so that the values checked below can only come from the file.
  g->params.clear();
  g->AddRef();
  ASSERT_EQ(g->params.size(), 1u);
  EXPECT_EQ(g->params[0].m_strIndName, "MACD");
  EXPECT_DOUBLE_EQ(g->params[0].m_dValue, 9);
  g->Release();
  // A release too many leaves the count at 0 instead of going below it.
  g->Release();
  EXPECT_EQ(g->refCount, 0);
  SetSharedFolder("");
}

TEST(Goods, FundamentalsSetShareCounts) {
  CJbmRecord r;
  r.id = 900901;
  r.SetInt64(CJbmRecord::kTotalShares, 5000000000);
  r.SetInt64(CJbmRecord::kAShares, 3000000);
  r.SetInt64(CJbmRecord::kBShares, 4000000);
  auto b = Make(900901);
  b->SetFundamentals(r);
  EXPECT_EQ(b->totalShares.GetValue(), 5000000000);
  // The float is taken from the B shares for a B stock and from the A shares for an A stock.
  EXPECT_EQ(b->floatShares.GetValue(), 4000000);
  auto a = Make(600000);
  // The record's id is 900901, yet it is applied to 600000: matching the ids is up to the caller.
  a->SetFundamentals(r);
  EXPECT_EQ(a->floatShares.GetValue(), 3000000);
  auto hk = Make(3000005);
  hk->SetFundamentals(r);
  // This market ignores the fundamentals altogether.
  EXPECT_EQ(hk->totalShares.GetValue(), 0);
}

TEST(Goods, DailyResetKeepsIdentity) {
  auto g = Make(600000, "浦发银行");
  g->last = 10500;
  g->lastClose = 10000;
  g->volume.SetValue(1000);
  g->ladderPrices[3] = 5;
  g->phase = 3;
  g->totalShares.SetValue(77);
  g->detail = std::make_unique<CGoodsL2Detail>();
  g->detail->rising = 4;
  g->book.bidTime = 9;
  // Clears the day's quotes, the book and the phase, and the last close as well, so the new day
  // has to supply it. Name, class and share counts stay.
  g->ResetForNewDay();
  EXPECT_EQ(g->last, 0u);
  EXPECT_EQ(g->lastClose, 0u);
  EXPECT_EQ(g->volume.GetValue(), 0);
  EXPECT_EQ(g->ladderPrices[3], 0u);
  EXPECT_EQ(g->phase, -1);
  // The detail object is kept and only its contents are cleared.
  EXPECT_EQ(g->detail->rising, 0);
  EXPECT_EQ(g->book.bidTime, 0u);
  EXPECT_EQ(g->totalShares.GetValue(), 77);
  EXPECT_EQ(g->GetName(), "浦发银行");
  EXPECT_EQ(g->categoryFlags, 0x2u);
}

}  // namespace

namespace {

TEST(Goods, PinyinListsFromTheirFiles) {
  quotarium::test::TempDir dir;
  SetProgramFolder(dir.str());
  std::filesystem::create_directories(dir.path() / "L2Data");
  std::ofstream(dir.path() / "L2Data" / "ZXMenu.ini", std::ios::binary)
      << "[PY]\r\nPY2=" << Utf8ToGbk("C重") << "\r\nPY1=\r\nPYX=" << Utf8ToGbk("Q重") << "\r\n";
  EXPECT_TRUE(LoadPolyphoneList());
  // A second load of the unchanged file returns false.
  EXPECT_FALSE(LoadPolyphoneList());
  auto g = Make(600000, "重庆");
  g->BuildPinyin();
  EXPECT_EQ(g->pinyin, (std::vector<std::string>{"ZQ", "CQ"}));
  SetPolyphoneList({});
  SetProgramFolder("");

  SetSharedFolder(dir.str());
  std::ofstream(dir.path() / "HZNew.txt", std::ios::binary) << "A\r\n" << Utf8ToGbk("X鑫") << "\r\n";
  LoadPinyinSupplement();
  auto x = Make(600000, "鑫科");
  x->BuildPinyin();
  EXPECT_EQ(x->pinyin, std::vector<std::string>{"XK"});
  SetPinyinSupplement({});
  SetSharedFolder("");
}

}  // namespace
