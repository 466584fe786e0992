/*
 * Renders the simulated market as cache items, mostly JSON documents about shares and boards, and
 * writes such items to a memcached server. SimAnalysisDocuments walks the securities once, then
 * the boards, and returns the items without touching the network; SeedAnalysisCache sends them.
 * Scores come from hashes of the market's seed and the share, except the trend score, which
 * follows the day's price change, and the overall score, which averages the others. The documents
 * and the joined score table both take them from ScoresOf, so they agree.
 */
#include "tools/quotesim/server/SimAnalysisDocuments.h"

#include <fmt/format.h>
#include <libmemcached/memcached.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/goods/Goods.h"
#include "net/analysis/SddDocuments.h"
#include "tools/quotesim/market/SimBoards.h"
#include "tools/quotesim/market/SimHash.h"
#include "tools/quotesim/market/SimMarket.h"

namespace {

using Json = nlohmann::ordered_json;
// Mixed into the hashes here together with a number for what is drawn: 0 to 7 are the scores, 20
// the industry type, 30 the growth and 40 to 43 the technical table. A new value needs a number of
// its own, or it will follow an existing one.
constexpr std::uint32_t kSalt = 0x5DD;

bool IsAShare(const CSimSecurity& s) { return s.simClass == SimClass::kShare && (s.category & kCatAShares) != 0; }

std::string Code6(const CSimSecurity& s) { return fmt::format("{:06d}", s.code); }

// A half-point score in [low, high) of the hash of the share and what it scores.
double HalfPoints(std::uint32_t seed, const CSimSecurity& s, int what, double low, double high) {
  // A draw of 71.83 doubles to 143.66, drops to 143 and halves to 71.5. The bounds should be whole
  // or half points, so that rounding down cannot go below low.
  return std::floor(simhash::Uniform(simhash::Hash(seed, kSalt, s.id, static_cast<std::uint64_t>(what)), low, high) *
                    2) /
         2;
}

// The day's change at the close, in percent.
double DayChange(const CSimMarket& market, const CSimSecurity& s) {
  const CQuoteSnapshot close = market.SnapshotAt(s.id, 150000);
  const double last = close[CQuoteSnapshot::kLast], before = s.PrevCloseWire();
  // A missing last price or previous close counts as no change, which also avoids dividing by
  // zero.
  return last > 0 && before > 0 ? (last - before) * 100 / before : 0;
}

const char* GradeOf(double overall) {
  static constexpr const char* kGrades[] = {"D-", "D", "D+", "C-", "C", "C+", "B-", "B", "B+", "A-", "A", "A+"};
  // Each grade spans five points from 30 up: 65.5 gives step 7, a "B". Below 35 stays "D-" and
  // from 85 on it is "A+".
  const int step = std::clamp(static_cast<int>((overall - 30) / 5), 0, 11);
  return kGrades[step];
}

// By index, as the documents use them: 0 operations, 1 news, 2 industry background, 3 main funds,
// 4 overall, 5 quality, 6 trend. Index 7 appears only in the average and the score row.
struct Scores {
  double values[8];
  const char* grade;
};

Scores ScoresOf(const CSimMarket& market, const CSimSecurity& s) {
  Scores sc{};
  const std::uint32_t seed = market.Seed();
  for (int i = 0; i < 8; ++i) sc.values[i] = HalfPoints(seed, s, i, 35, 95);
  // Replaces the hashed value, so it must run before the sum. No change scores 50 and each percent
  // moves it by 4: a rise of 2.3% gives 59.2, cut to 59. Beyond 12.5% either way the score stays
  // at 0 or 100.
  sc.values[6] = std::clamp(std::floor((50 + DayChange(market, s) * 4) * 2) / 2, 0.0, 100.0);
  double sum = 0;
  for (int i = 0; i < 8; ++i)
    if (i != 4) sum += sc.values[i];
  // The mean of the seven others, cut to a half point: a sum of 460 gives 65.71, then 65.5.
  sc.values[4] = std::floor(sum / 7 * 2) / 2;
  sc.grade = GradeOf(sc.values[4]);
  return sc;
}

// {"root":[element]} with each part an array of {"data":[rows]}.
Json Root(Json element) { return Json{{"root", Json::array({std::move(element)})}}; }
// In a braced list, pairs that start with a string become one JSON object. A row therefore needs
// its own braces around its pairs; leaving them out changes the shape of the document without an
// error here.
Json Rows(std::initializer_list<Json> rows) {
  Json data = Json::array();
  for (const Json& row : rows) data.push_back(row);
  return Json::array({Json{{"data", std::move(data)}}});
}

const char* IndustryTypeOf(std::uint32_t seed, const CSimSecurity& s) {
  static constexpr const char* kTypes[] = {"less", "new", "none", "more"};
  return kTypes[simhash::Below(simhash::Hash(seed, kSalt, s.id, 20), 4)];
}

// Adds six documents for one share. Their keys hold the code without the market, so shares passed
// in must not have the same code on both exchanges.
void AddShareDocuments(const CSimMarket& market, const CSimSecurity& s, const CSimBoard& industry,
                       std::vector<SimCacheItem>& items) {
  const std::uint32_t seed = market.Seed();
  const std::string code = Code6(s);
  const Scores sc = ScoresOf(market, s);
  const double change = DayChange(market, s);
  const std::string trend = change >= 0 ? fmt::format("上涨{:.2f}%", change) : fmt::format("下跌{:.2f}%", -change);
  // The two other figures follow from this one: a growth of 20 gives 15.0% for income and 0.50 for
  // cash flow.
  const double growth = HalfPoints(seed, s, 30, -20, 40);
  items.emplace_back(
      CategoryDocumentKey(SddCategory::kCoStock, static_cast<int>(s.code)),
      Root(
          {{"top", Rows({{{"info", fmt::format("{}（{}）属{}板块，公司运营得分{:.1f}。", s.name, code, industry.name,
                                               sc.values[0])}}})},
           {"XDataIndustry",
            Rows(
                {{{"less", "机构减仓3家"}, {"more", "机构增仓5家"}, {"new", "新进机构2家"}, {"quit", "退出机构1家"}}})},
           {"XData", Rows({{{"TYPE", "净利润增长率"}, {"Value", fmt::format("{:.1f}%", growth)}},
                           {{"TYPE", "主营收入增长率"}, {"Value", fmt::format("{:.1f}%", growth / 2 + 5)}},
                           {{"TYPE", "每股现金流"}, {"Value", fmt::format("{:.2f}", growth / 40)}}})},
           {"XWord", Rows({{{"TYPE", "industry"}, {"DES", industry.name + "板块景气平稳。"}},
                           {{"TYPE", "company"}, {"DES", s.name + "主营业务清晰。"}}})},
           {"result", Json::array({Json{{"group", Rows({{{"GoodBad", "利好"}, {"info", s.name + "发布业绩预告"}},
                                                        {{"GoodBad", "中性"}, {"info", s.name + "召开股东大会"}}})}}})},
           {"grow", Json::array({Json{{"graph", Rows({{{"Date", "2008"}, {"line", "0.35"}},
                                                      {{"Date", "2009"}, {"line", "0.41"}},
                                                      {{"Date", "2010"}, {"line", "0.48"}}})}}})}})
          .dump());
  items.emplace_back(
      CategoryDocumentKey(SddCategory::kMsgEval, static_cast<int>(s.code)),
      Root({{"top", Rows({{{"info", fmt::format("消息测评得分{:.1f}", sc.values[1])}}})},
            {"recentNews", Rows({{{"Date", "2010-12-17"}, {"DES", "利好"}, {"Info", s.name + "获得政府补贴"}},
                                 {{"Date", "2010-12-10"}, {"DES", "中性"}, {"Info", s.name + "公布月度经营数据"}}})}})
          .dump());
  items.emplace_back(
      CategoryDocumentKey(SddCategory::kIndBack, static_cast<int>(s.code)),
      Root(
          {{"stockinfo", Rows({{{"info", s.name + "所属板块：" + industry.name}}})},
           {"nowfuture", Rows({{{"cur", industry.name + "板块当前平稳"}, {"future", industry.name + "板块前景向好"}}})},
           {"evaluate", Json::array({Json{{"title", fmt::format("行业背景得分{:.1f}", sc.values[2])}}})},
           {"grow", Json::array({Json{{"title", "行业增长居中"}}})},
           {"posi", Json::array({Json{{"title", "公司地位稳固"}}})},
           {"rank", Json::array({Json{{"title", "行业排名中游"}}})}})
          .dump());
  // Used both as a field of the kPgFirst document and in the key of the last document, so the two
  // must share one value.
  const std::string industryType = IndustryTypeOf(seed, s);
  items.emplace_back(
      CategoryDocumentKey(SddCategory::kPgFirst, static_cast<int>(s.code)),
      Root({{"top", Rows({{{"Summarize", fmt::format("{}综合评分{:.1f}，评级{}。", s.name, sc.values[4], sc.grade)},
                           {"HowToDo", sc.values[4] >= 65 ? "可适当关注" : "建议观望"},
                           {"Con", fmt::format("今日{}", trend)},
                           {"TotalScore", fmt::format("{:.1f}", sc.values[4])},
                           {"IndustryType", industryType}}})},
            {"stock_tech",
             Json::array({Json{{"title", fmt::format("走势分{:.1f}", sc.values[6])},
                               {"group", Rows({{{"Bright", "短期均线向上"}}, {{"Bright", "成交量温和放大"}}})}}})},
            {"stock_texture", Json::array({Json{{"title", fmt::format("质地分{:.1f}", sc.values[5])},
                                                {"group", Rows({{{"Bright", "盈利能力良好"}}})}}})}})
          .dump());
  items.emplace_back(CategoryDocumentKey(SddCategory::kStockTrend, static_cast<int>(s.code)),
                     Root({{"top", Rows({{{"info", "今日" + trend},
                                          {"Chips", "筹码较为集中"},
                                          {"TodayDes", "盘中震荡"},
                                          {"LongDes", "中期趋势向上"}}})}})
                         .dump());
  items.emplace_back(
      MajorDocumentKey(industryType, static_cast<int>(s.code)),
      Root({{"CapitalInOutGraph", Rows({{{"TradeDate", "2010-12-16"}, {"NetCapital", "1200"}},
                                        {{"TradeDate", "2010-12-17"}, {"NetCapital", "-300"}}})},
            {"share", Rows({{{"EndDate", "2010-09-30"}, {"Rate", "35.2"}}})},
            {"CapitalInOut", Rows({{{"Type", "主力"}, {"Capital", "900"}}, {{"Type", "散户"}, {"Capital", "-900"}}})},
            {"info", Rows({{{"info", fmt::format("主力动向得分{:.1f}", sc.values[3])}}})}})
          .dump());
}

void AddBoardDocuments(const CSimMarket& market, const CSimBoard& board, std::vector<SimCacheItem>& items) {
  // A board without members gets an empty name. Otherwise the first member must exist in the
  // market, as the result of Find is used directly.
  const std::string first = board.members.empty() ? std::string() : market.Find(board.members.front())->name;
  items.emplace_back(
      CategoryDocumentKey(SddCategory::kBigInd, static_cast<int>(board.id)),
      Root({{"news", Rows({{{"date", "2010-12-17"}, {"effect", "利好"}, {"title", board.name + "板块政策出台"}},
                           {{"date", "2010-12-15"}, {"effect", "中性"}, {"title", board.name + "板块数据公布"}}})}})
          .dump());
  items.emplace_back(
      CategoryDocumentKey(SddCategory::kBlockTrend, static_cast<int>(board.id)),
      Root({{"top",
             Rows({{{"info", fmt::format("{}板块共{}只股票，领涨{}", board.name, board.members.size(), first)}}})},
            {"rise", Rows({{{"TYPE", "5日"}, {"IndexChange", "1.20"}, {"PriceChange", "1.50"}},
                           {{"TYPE", "20日"}, {"IndexChange", "3.40"}, {"PriceChange", "4.10"}}})}})
          .dump());
}

std::string TechTableOf(const CSimMarket& market, const CSimSecurity& s) {
  Json quote = Json::object();
  const double change = DayChange(market, s);
  const int days[] = {5, 10, 20, 30};
  for (int i = 0; i < 4; ++i) {
    // Stretches the day's change in proportion to the days, to two decimals: 1.2% gives 1.2, 2.4,
    // 4.8 and 7.2. Unlike the figures in the other documents, these are JSON numbers, not strings.
    quote[fmt::format("I{}", days[i])] = std::round(change * days[i] / 5 * 100) / 100;
    quote[fmt::format("F{}", days[i])] = HalfPoints(market.Seed(), s, 40 + i, -10, 10);
  }
  return Json::array({quote}).dump();
}

}  // namespace

// One line of code, eight scores and grade, separated by commas; an unknown id gives an empty
// string.
std::string SimDotScoreRow(const CSimMarket& market, std::uint32_t securityId) {
  const CSimSecurity* s = market.Find(securityId);
  if (s == nullptr) return {};
  const Scores sc = ScoresOf(market, *s);
  std::string row = Code6(*s);
  for (double v : sc.values) row += fmt::format(",{:.1f}", v);
  return row + "," + sc.grade;
}

std::vector<SimCacheItem> SimAnalysisDocuments(const CSimMarket& market) {
  const CSimBoards& boards = SimBoardsOf(market);
  std::vector<SimCacheItem> items;
  std::string scores;
  for (const CSimSecurity& s : market.Securities()) {
    // Comes before the A-share test, so that B shares and indices get a technical table although
    // they get no other document.
    if ((s.simClass == SimClass::kShare || s.simClass == SimClass::kIndex) && s.market <= 1)
      items.emplace_back(CategoryName(SddCategory::kQuotes) + MarketCodeKey(static_cast<int>(s.id)),
                         TechTableOf(market, s));
    if (!IsAShare(s)) continue;
    // The industry board is dereferenced unchecked: IndustryOf must name a board that boards
    // holds.
    AddShareDocuments(market, s, *boards.Find(CSimBoards::IndustryOf(market.Seed(), s)), items);
    scores += (scores.empty() ? "" : "|") + SimDotScoreRow(market, s.id);
  }
  for (const CSimBoard& board : boards.OfClass(1)) AddBoardDocuments(market, board, items);
  // All score rows go into one item, joined with "|". The string is moved from, so this has to
  // follow the loop.
  items.emplace_back("sdstockscore", std::move(scores));
  return items;
}

bool SeedAnalysisCache(const std::vector<SimCacheItem>& items, const std::string& host, std::uint16_t port,
                       std::string& error) {
  memcached_st* client = memcached_create(nullptr);
  memcached_return_t rc = memcached_server_add(client, host.c_str(), port);
  // Stops at the first failure; items sent before it stay in the cache. With no items nothing is
  // sent, and success only means that the server entry was accepted.
  for (std::size_t i = 0; rc == MEMCACHED_SUCCESS && i < items.size(); ++i) {
    const auto& [key, value] = items[i];
    // Overwrites an existing value under the key; the two zeros mean no expiry time and no flags.
    rc = memcached_set(client, key.data(), key.size(), value.data(), value.size(), 0, 0);
    if (rc != MEMCACHED_SUCCESS) error = key + ": ";
  }
  // Appended, so a failed item reads as its key and the reason. The caller should pass an empty
  // error, since a failure to add the server keeps any text already there. The client must still
  // exist here, so it is freed afterwards.
  if (rc != MEMCACHED_SUCCESS) error += memcached_strerror(client, rc);
  memcached_free(client);
  return rc == MEMCACHED_SUCCESS;
}
