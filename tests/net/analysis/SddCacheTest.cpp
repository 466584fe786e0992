// The analysis cache over a real memcached: what is fetched when, and how each category's document
// reaches the entries. The documents are written by hand after their layouts.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "net/analysis/SddCache.h"
#include "tests/net/analysis/AnalysisFixture.h"

namespace {

using Rows = std::vector<std::string>;
using SddCacheTest = AnalysisFixture;

// The first request reads the whole document into the entries, so later keys of either kind are
// answered from memory. A list or plain text that the document lacks also counts as answered and
// costs no get, unlike the paired keys tested further down.
TEST_F(SddCacheTest, OneFetchAnswersEveryKeyOfACategoryUntilTheCacheIsCleared) {
  ASSERT_TRUE(server.Set("costock600000", R"({"root":[{
      "top":[{"data":[{"info":"经营稳健"}]}],
      "XWord":[{"data":[{"TYPE":"company","DES":"公司简介"},{"TYPE":"industry","DES":"行业简介"}]}],
      "XData":[{"data":[{"TYPE":"净利润增长率","Value":"12%"},{"TYPE":"主营收入增长率","Value":"8%"},
                        {"TYPE":"每股现金流","Value":"0.3"}]}]}]})"));
  NewGets();
  EXPECT_EQ(cache->GetString(600000, "coDes"), "公司简介");
  EXPECT_EQ(NewGets(), 1u);
  EXPECT_EQ(cache->GetString(600000, "cofinance"), "经营稳健");
  EXPECT_EQ(cache->GetString(600000, "indusDes"), "行业简介");
  EXPECT_EQ(cache->GetString(600000, "coMGXJL"), "0.3");
  EXPECT_EQ(cache->GetVector(600000, "coNewsType"), Rows{});  // the list exists, empty
  EXPECT_EQ(cache->GetString(600000, "majorLess"), "");
  EXPECT_EQ(NewGets(), 0u);
  cache->Clear();
  EXPECT_EQ(cache->GetString(600000, "cofinance"), "经营稳健");
  EXPECT_EQ(NewGets(), 1u);
}

TEST_F(SddCacheTest, AKeyOfTheOtherKindAsksNothingAndAMissingDocumentIsAskedAgain) {
  NewGets();
  // coNewsType is a list key and coDes a text key. Asking through the wrong getter is turned away
  // by kind before anything is fetched.
  EXPECT_EQ(cache->GetString(600000, "coNewsType"), "");
  EXPECT_EQ(cache->GetVector(600000, "coDes"), Rows{});
  EXPECT_EQ(NewGets(), 0u);
  // No document: nothing is kept, and the next request asks again; so does a key outside the table.
  EXPECT_EQ(cache->GetString(600000, "coDes"), "");
  EXPECT_EQ(cache->GetString(600000, "coDes"), "");
  EXPECT_EQ(cache->GetString(600000, "noSuchKey"), "");
  // Two gets for coDes and one for the unknown key, which counts as a text of the costock category
  // and so is looked up in that document.
  EXPECT_EQ(NewGets(), 3u);
}

// TYPE and Value texts are gathered into two lists and paired by position, not by object. The
// fourth TYPE, 主营收入增长率, finds no fourth value, so coZYSRPer never gets an entry and each request
// for it fetches the document again.
TEST_F(SddCacheTest, APairedKeyWhoseSelectorIsMissingFetchesAgainWithoutDoublingTheLists) {
  // Four TYPE texts but three values: the first three pair.
  ASSERT_TRUE(server.Set("costock600001", R"({"root":[{
      "XData":[{"data":[{"TYPE":"每股现金流","Value":"0.5"},{"TYPE":"净利润增长率","Value":"9%"},
                        {"TYPE":"other","Value":"x"},{"TYPE":"主营收入增长率"}]}],
      "result":[{"group":[{"data":[{"GoodBad":"利好","info":"新闻一"},{"info":"新闻二"}]}]}]}]})"));
  NewGets();
  EXPECT_EQ(cache->GetString(600001, "coMGXJL"), "0.5");
  EXPECT_EQ(cache->GetString(600001, "coJLRPer"), "9%");
  EXPECT_EQ(NewGets(), 1u);
  EXPECT_EQ(cache->GetString(600001, "coZYSRPer"), "");
  EXPECT_EQ(cache->GetString(600001, "coZYSRPer"), "");
  EXPECT_EQ(NewGets(), 2u);
  // Read after the two extra fetches on purpose: lists that were appended to on each reading would
  // now hold 利好 three times.
  EXPECT_EQ(cache->GetVector(600001, "coNewsType"), Rows{"利好"});
  EXPECT_EQ(cache->GetVector(600001, "coNewsContent"), (Rows{"新闻一", "新闻二"}));
}

// How a second root element combines with the first depends on the category. Texts are overwritten
// by the later element, the msgeval, bigind and blocktrend lists are replaced, and the costock
// growth and stocktrend lists are appended to. A change to one reader must keep its own rule.
TEST_F(SddCacheTest, TwoRootElements) {
  const std::string twoNews = R"([{"data":[{"Date":"d1","DES":"a1","Info":"i1"}]}])";
  ASSERT_TRUE(server.Set("msgeval000002", R"({"root":[
      {"top":[{"data":[{"info":"first"}]}],"recentNews":)" +
                                              twoNews + R"(},
      {"top":[{"data":[{"info":"second"}]}],"recentNews":[{"data":[{"Date":"d2","DES":"a2","Info":"i2"}]}]}]})"));
  EXPECT_EQ(cache->GetString(2, "msgTitle"), "second");
  EXPECT_EQ(cache->GetVector(2, "msgDate"), Rows{"d2"});
  EXPECT_EQ(cache->GetVector(2, "msgInfo"), Rows{"i2"});
  ASSERT_TRUE(server.Set("costock000002", R"({"root":[
      {"top":[{"data":[{"info":"one"}]}],"grow":[{"graph":[{"data":[{"Date":"2009","line":"1"}]}]}]},
      {"top":[{"data":[{"info":"two"}]}],"grow":[{"graph":[{"data":[{"Date":"2010","line":"2"}]}]}]}]})"));
  EXPECT_EQ(cache->GetString(2, "cofinance"), "two");
  EXPECT_EQ(cache->GetVector(2, "coGrowDate"), (Rows{"2009", "2010"}));
  ASSERT_TRUE(server.Set("stocktrend000002", R"({"root":[
      {"top":[{"data":[{"info":"i","Chips":"c","LongDes":"l"}]}]},
      {"top":[{"data":[{"TodayDes":"t"},{"info":"i2"}]}]}]})"));
  // All description fields go into one list in reading order, whatever their names, and the second
  // element adds to it.
  EXPECT_EQ(cache->GetVector(2, "generalTechDes"), (Rows{"i", "c", "l", "t", "i2"}));
  ASSERT_TRUE(server.Set("bigind0123", R"({"root":[
      {"news":[{"data":[{"date":"x","effect":"e","title":"t1"}]}]},
      {"news":[{"data":[{"date":"y","title":"t2"},{"date":"z","title":"t3"}]}]}]})"));
  EXPECT_EQ(cache->GetVector(123, "indusNewsTitle"), (Rows{"t2", "t3"}));
  // The second element has no "effect", and the list is still emptied: keeping "e" would leave one
  // effect beside two titles that it does not belong to.
  EXPECT_EQ(cache->GetVector(123, "indusNewsEffec"), Rows{});
  ASSERT_TRUE(server.Set("blocktrend0123", R"({"root":[
      {"top":[{"data":[{"info":"b1"}]}],"rise":[{"data":[{"TYPE":"5日","IndexChange":"1","PriceChange":"2"}]}]},
      {"rise":[{"data":[{"TYPE":"20日","IndexChange":"3","PriceChange":"4"}]}]}]})"));
  // The second element has no "top", so the text of the first stays while the lists taken from
  // "rise" are replaced.
  EXPECT_EQ(cache->GetString(123, "blockTrendInfo"), "b1");
  EXPECT_EQ(cache->GetVector(123, "blcokTrendPriceChange"), Rows{"4"});
  EXPECT_EQ(cache->GetVector(123, "blockTrendType"), Rows{"20日"});
}

TEST_F(SddCacheTest, JoinedTextsAndTheTitlesAfterTheirLines) {
  ASSERT_TRUE(server.Set("indback600003", R"({"root":[{
      "stockinfo":[{"data":[{"info":"行业"}]}],"nowfuture":[{"data":[{"cur":"现在","future":"将来"}]}],
      "evaluate":[{"title":"e1"},{"title":"e2"}],"grow":[],"posi":[{"title":"p1"}],"rank":[{"title":"r1"},{"x":1}]}]})"));
  // The titles of evaluate, grow, posi and rank are joined in that order, each followed by a line
  // break. The empty grow and the rank member without a title add nothing, not even a blank line.
  EXPECT_EQ(cache->GetString(600003, "industAna"), "e1\ne2\np1\nr1\n");
  EXPECT_EQ(cache->GetString(600003, "indusFuture"), "将来");
  ASSERT_TRUE(server.Set("pgfirst600003", R"({"root":[{
      "top":[{"data":[{"Summarize":"s","TotalScore":"71.5","IndustryType":"new"}]}],
      "stock_tech":[{"title":"t1","group":[{"data":[{"Bright":"a"},{"Bright":"b"}]}]},
                    {"title":"t2","group":[{"data":[{"Bright":"c"}]}]}]}]})"));
  EXPECT_EQ(cache->GetString(600003, "generalTech"), "a\nb\nc\n");
  // The Bright lines of both groups are joined, but the title is a single text, so the last one
  // read wins.
  EXPECT_EQ(cache->GetString(600003, "generalTechTitle"), "t2");
  EXPECT_EQ(cache->GetString(600003, "generalTexture"), "");
  EXPECT_EQ(cache->GetString(600003, "TotalScore"), "71.5");
}

TEST_F(SddCacheTest, TheMajorDocumentIsChosenByTheIndustryType) {
  struct Case {
    int code;
    const char* type;  // null: no pgfirst document
    const char* key;
  };
  // Three types have their own document: "new", "less" and "none". Everything else falls to
  // imfund: "more", an empty type, and a pgfirst document that does not exist. Each case has its
  // own code because the cache is not cleared in between, and a type kept from one case would
  // otherwise decide the next.
  const Case cases[] = {{600010, "new", "inewstock600010"}, {600011, "less", "ilifund600011"},
                        {600012, "none", "inofund600012"},  {600013, "more", "imfund600013"},
                        {600014, "", "imfund600014"},       {600015, nullptr, "imfund600015"}};
  for (const Case& c : cases) {
    // In the format string doubled braces stand for single ones; the lone {} takes the type.
    if (c.type != nullptr)
      ASSERT_TRUE(server.Set(fmt::format("pgfirst{}", c.code),
                             fmt::format(R"({{"root":[{{"top":[{{"data":[{{"IndustryType":"{}"}}]}}]}}]}})", c.type)));
    ASSERT_TRUE(server.Set(c.key, R"({"root":[{"info":[{"data":[{"info":"主力"}]}],
        "share":[{"data":[{"EndDate":"2010-09-30","Rate":"35"}]}]}]})"));
    EXPECT_EQ(cache->GetString(c.code, "MajorTitle"), "主力") << c.key;
    EXPECT_EQ(cache->GetVector(c.code, "MajorCGRat"), Rows{"35"}) << c.key;
  }
}

TEST_F(SddCacheTest, ReadingStopsAtARootElementThatIsNoObjectAndSkipsMembersOfAnotherKind) {
  ASSERT_TRUE(server.Set("costock000004", R"({"root":[
      {"top":[{"data":[{"info":"kept"}]}],"XDataIndustry":[{"data":[{"less":7,"more":"m"}]},3,"x"]},
      5,
      {"top":[{"data":[{"info":"never"}]}]}]})"));
  // The number 5 ends the reading, so the third element never overwrites "kept", as a later
  // element otherwise would.
  EXPECT_EQ(cache->GetString(4, "cofinance"), "kept");
  EXPECT_EQ(cache->GetString(4, "majorMore"), "m");
  // The value is the number 7, and only strings are taken as texts. The 3 and "x" beside its
  // object are passed over without ending the reading.
  EXPECT_EQ(cache->GetString(4, "majorLess"), "");
  // No root array, or no JSON at all: nothing is stored.
  for (const char* text : {R"({"root":{}})", R"([{"root":[]}])", "{\"root\":[", "", "\xFF"}) {
    ASSERT_TRUE(server.Set("msgeval000005", text));
    // Forgets whatever the previous text may have left, so both requests below have to go to the
    // server.
    cache->Clear();
    NewGets();
    EXPECT_EQ(cache->GetString(5, "msgTitle"), "") << text;
    EXPECT_EQ(cache->GetString(5, "msgTitle"), "") << text;
    // Two requests, two gets: a document that cannot be read is treated like a missing one and is
    // not remembered as empty.
    EXPECT_EQ(NewGets(), 2u) << text;
  }
}

TEST_F(SddCacheTest, DocumentsWithInvalidBytesAreReadAsSoundText) {
  ASSERT_TRUE(server.Set("msgeval000006", "{\"root\":[{\"top\":[{\"data\":[{\"info\":\"坏\xFF字\"}]}]}]}"));
  // Only the bad byte is replaced, by EF BF BD (U+FFFD); the document still parses and the
  // characters around it survive.
  EXPECT_EQ(cache->GetString(6, "msgTitle"), "坏\xEF\xBF\xBD字");
}

TEST_F(SddCacheTest, TechnicalTablesByMarketAndTheQuoteTexts) {
  const std::string table = R"([{"I5":12.5,"I10":-1,"I20":"3","F5":0.1234567,"F30":2},{"I30":4},7])";
  for (const char* key : {"ORVANE_SDD_QUOTES_sh000001", "ORVANE_SDD_QUOTES_sz399001", "ORVANE_SDD_QUOTES_"})
    ASSERT_TRUE(server.Set(key, table));
  // Numbers are written with six decimals, so 0.1234567 is rounded to 0.123457. The string "3" and
  // the bare 7 are skipped without leaving a gap, so a row's position does not tell which field it
  // came from.
  const Rows expected{"12.500000", "-1.000000", "0.123457", "2.000000", "4.000000"};
  EXPECT_EQ(cache->GetTechTable(1), expected);
  EXPECT_EQ(cache->GetTechTable(1399001), expected);
  ASSERT_TRUE(server.Set("ORVANE_SDD_QUOTES_sz399001", R"([{"I5":1}])"));
  EXPECT_EQ(cache->GetTechTable(1399001), Rows{"1.000000"});  // fetched on every call
  // The id's millions digit is the market. 2 has no market code, so the key is the bare prefix,
  // whose table was not changed above.
  EXPECT_EQ(cache->GetTechTable(2000123), expected);
  // Through the entries the code has no market: the Shanghai form.
  EXPECT_EQ(cache->GetString(1, "I5"), "12.500000");
  // Entries use the sh000001 document, which still holds the full table; only the sz399001 one was
  // replaced.
  EXPECT_EQ(cache->GetString(1, "I20"), "");  // a string, skipped
  EXPECT_EQ(cache->GetString(1, "I30"), "4.000000");
}

TEST_F(SddCacheTest, TheDotScoreListIsSplitAsItArrives) {
  ASSERT_TRUE(server.Set("sdstockscore", "600000,1,2,3,4,5,6,7,8,B+|坏\xFF|"));
  // The bytes are not converted here: \xFF stays as it is, where the JSON documents would get
  // U+FFFD. The closing separator gives one more, empty row.
  EXPECT_EQ(cache->GetStockScores(), (Rows{"600000,1,2,3,4,5,6,7,8,B+", "坏\xFF", ""}));
}

TEST(SddDocumentsTest, KeysKindsCategoriesAndDocumentKeys) {
  EXPECT_EQ(GetItemKind("coNewsType"), 1);
  EXPECT_EQ(GetItemKind("coDes"), 0);
  // The key is spelled this way in the table, and callers must use the same spelling: the other
  // one is unknown and falls back to kind 0, a text.
  EXPECT_EQ(GetItemKind("blcokTrendPriceChange"), 1);
  EXPECT_EQ(GetItemKind("blockTrendPriceChange"), 0);  // not in the table
  EXPECT_EQ(GetItemKind("CODES"), 0);
  EXPECT_EQ(CategoryName(GetCategory("generalTechDes")), "stocktrend");
  EXPECT_EQ(CategoryName(GetCategory("MajorTitle")), "Major");
  EXPECT_EQ(CategoryName(GetCategory("F30")), "ORVANE_SDD_QUOTES_");
  EXPECT_EQ(CategoryName(GetCategory("nothing")), "costock");
  EXPECT_EQ(CategoryDocumentKey(SddCategory::kCoStock, 600000), "costock600000");
  // These categories pad the code to four digits, so 123 becomes 0123 and 2001 stays as it is.
  EXPECT_EQ(CategoryDocumentKey(SddCategory::kBigInd, 123), "bigind0123");
  EXPECT_EQ(CategoryDocumentKey(SddCategory::kBlockTrend, 2001), "blocktrend2001");
  // The market is taken off the front and the rest padded to six digits: 1 gives sh and 000001,
  // 1399001 gives sz and 399001.
  EXPECT_EQ(MarketCodeKey(1), "sh000001");
  EXPECT_EQ(MarketCodeKey(1399001), "sz399001");
  EXPECT_EQ(MarketCodeKey(2000001), "");
}

TEST(SddDocumentsTest, SplitString) {
  // There is always one field more than there are separators, so an empty text gives one empty
  // field and not an empty list.
  EXPECT_EQ(SplitString("a|b|", "|"), (Rows{"a", "b", ""}));
  EXPECT_EQ(SplitString("", "|"), Rows{""});
  EXPECT_EQ(SplitString("abc", "|"), Rows{"abc"});
  EXPECT_EQ(SplitString("||", "|"), (Rows{"", "", ""}));
}

}  // namespace
