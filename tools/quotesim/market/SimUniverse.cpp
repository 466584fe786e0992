/*
 * Generates a reproducible list of securities: prices, volumes and most other values are drawn
 * from hashes of the seed and the security's id, so they do not depend on the order of generation.
 * BuildSimUniverse drives one Builder through the indices, the futures and then the groups of the
 * table, and sorts the outcome by id. The indices must come first because the futures are priced
 * from one of them. Names differ: many come from counters shared by the groups, so the order and
 * sizes of the groups affect them.
 */
#include "tools/quotesim/market/SimUniverse.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/goods/Goods.h"
#include "tools/quotesim/market/SimHash.h"
#include "tools/quotesim/market/SimNames.h"

namespace {

using namespace simhash;

enum class Style {
  kStock,       // stem and business; now and then ST, *ST or N
  kGrowth,      // stem and business
  kShanghaiB,   // stem and "B股"
  kShenzhenB,   // stem, a character and "Ｂ"
  kFund,        // "基金" and stem, or stem and "ETF" / "LOF" by code
  kGovBond,     // "国债" and the code's last four digits
  kConvertible, // stem and "转债"
  kCorpBond,    // year, stem and "债"
  kHongKong,    // stem and business
};

struct Range {
  std::uint32_t from, to;  // codes, inclusive
};

// One kind of security with its codes, price range and share of the universe. The weights are
// relative (the table's add up to 0.92), so BuildSimUniverse divides by their total.
struct Group {
  SimClass simClass;
  std::uint8_t market;
  double weight;
  std::vector<Range> ranges;
  std::uint8_t kind;
  std::uint32_t category;
  Style style;
  double priceFrom, priceTo;  // yuan (Hong Kong dollars, US dollars for Shanghai B shares)
  double limit;               // 0 without a limit
};

const std::vector<Group>& Groups() {
  using C = SimClass;
  // Code ranges of one market must not overlap each other or the codes of kIndices, since nothing
  // later removes duplicate ids. The start of a group's first range also feeds the hash that picks
  // its codes.
  static const std::vector<Group> groups = {
      {C::kShare, 0, 0.30, {{600000, 604999}}, 1, kCatShA, Style::kStock, 3, 60, 0.10},
      {C::kShare, 1, 0.13, {{1, 1999}}, 3, kCatSzA, Style::kStock, 3, 50, 0.10},
      {C::kShare, 1, 0.12, {{2001, 2999}}, 9, kCatSme, Style::kStock, 8, 80, 0.10},
      {C::kShare, 1, 0.06, {{300001, 300999}}, 14, kCatChiNext, Style::kGrowth, 15, 120, 0.10},
      {C::kShare, 0, 0.015, {{900901, 900999}}, 2, kCatShB, Style::kShanghaiB, 0.3, 1.5, 0.10},
      {C::kShare, 1, 0.015, {{200002, 200999}}, 4, kCatSzB, Style::kShenzhenB, 1.5, 15, 0.10},
      {C::kFund, 0, 0.03, {{500001, 500099}, {510010, 510999}}, 5, kCatShFund, Style::kFund, 0.6, 3.5, 0.10},
      {C::kFund, 1, 0.03, {{159901, 159999}, {160101, 160999}, {184688, 184728}}, 6, kCatSzFund, Style::kFund, 0.6, 3.5,
       0.10},
      {C::kBond, 0, 0.025, {{10001, 19999}}, 7, kCatShBond, Style::kGovBond, 97, 104, 0},
      {C::kBond, 0, 0.015, {{110001, 110999}}, 7, kCatShConvertible, Style::kConvertible, 100, 160, 0},
      {C::kBond, 0, 0.02, {{122001, 122999}}, 7, kCatShBond, Style::kCorpBond, 95, 108, 0},
      {C::kBond, 1, 0.015, {{100001, 109999}}, 8, kCatSzBond, Style::kGovBond, 97, 104, 0},
      {C::kBond, 1, 0.01, {{125001, 128999}}, 8, kCatSzConvertible, Style::kConvertible, 100, 160, 0},
      {C::kBond, 1, 0.015, {{111001, 112999}}, 8, kCatSzConvertible, Style::kCorpBond, 95, 108, 0},
      {C::kHongKong, 3, 0.12, {{1, 2999}}, 13, kCatHongKong, Style::kHongKong, 1, 200, 0},
  };
  return groups;
}

// The id alone gives the market and code; points is a base level that AddIndices varies by up to a
// tenth either way.
struct IndexRow {
  SecurityId id;
  const char* name;
  const char* pinyin;
  double points;
};

constexpr IndexRow kIndices[] = {
    {1, "上证指数", "SZZS", 2900},       {2, "Ａ股指数", "AGZS", 3040},      {3, "Ｂ股指数", "BGZS", 280},
    {8, "综合指数", "ZHZS", 2500},       {10, "上证180", "SZ180", 6700},     {16, "上证50", "SZ50", 2100},
    {300, "沪深300", "HS300", 3200},     {1399001, "深证成指", "SZCZ", 12500}, {1399002, "成份Ａ指", "CFAZ", 13200},
    {1399003, "成份Ｂ指", "CFBZ", 6300}, {1399004, "深证100R", "SZ100R", 4500}, {1399005, "中小板指", "ZXBZ", 7000},
    {1399006, "创业板指", "CYBZ", 1100}, {1399106, "深证综指", "SZZZ", 1300}, {1399107, "深证Ａ指", "SZAZ", 1380},
    {1399108, "深证Ｂ指", "SZBZ", 700},
};

// Hong Kong price steps by price band, in hundredths of a dollar.
std::uint32_t HongKongTick(double price) {
  // A price on a boundary takes the upper band's step: 20 gives 5, not 2.
  if (price < 10) return 1;
  if (price < 20) return 2;
  if (price < 100) return 5;
  if (price < 200) return 10;
  return 20;
}

class Builder {
 public:
  Builder(std::uint32_t seed, std::uint32_t date) : m_seed(seed), m_date(date) {}

  void AddIndices();
  void AddFutures();
  void AddGroup(const Group& g, int n);
  std::vector<CSimSecurity> Take() { return std::move(m_out); }

 private:
  // A salt stands for one attribute of a security. Using it twice for the same id would tie two
  // attributes to the same draw.
  std::uint64_t H(SecurityId id, std::uint64_t salt) const { return Hash(m_seed, id, salt, 0x5EC); }
  // A price in wire units on the tick and the stored previous close.
  void SetPrice(CSimSecurity& s, double units) const;
  void SetLimits(CSimSecurity& s) const;
  void SetHistory(CSimSecurity& s, double sigma) const;
  void Name(CSimSecurity& s, const SimName& name) const {
    s.name = name.text;
    s.pinyin = name.pinyin;
    s.englishName = name.pinyin;
  }
  SimName NextFullName() {
    // The business index moves along with the stem and one step further for each finished round.
    // With 100 stems, k = 5 pairs stem 5 with business 5, and k = 105 pairs it with business 106.
    const std::uint32_t k = m_fullNames++;
    return SimStem(k % SimStemCount()) + SimBusiness(k / SimStemCount() + k);
  }
  // Steps through the stems by seven; all come up before one repeats as long as their count is not
  // a multiple of 7.
  SimName NextStem() { return SimStem((m_stems++ * 7 + 1000) % SimStemCount()); }
  SimName NameFor(const Group& g, CSimSecurity& s, std::uint64_t h);

  std::uint32_t m_seed;
  std::uint32_t m_date;
  std::uint32_t m_fullNames = 0;
  std::uint32_t m_stems = 0;
  std::uint32_t m_indexHs300 = 0;
  std::vector<CSimSecurity> m_out;
};

void Builder::SetPrice(CSimSecurity& s, double units) const {
  // Rounds to whole ticks, at least one, so the previous close is never zero. With a price scale
  // of 10 and a tick of 1, 12347 units are 1234.7 on the wire, round to 1235 and are stored as
  // 12350.
  const double wire = units / s.priceScale;
  const std::uint32_t ticks = static_cast<std::uint32_t>(std::max(1.0, std::round(wire / s.tick)));
  s.prevClose = ticks * s.tick * s.priceScale;
}

// Needs the previous close, or for futures the previous settlement, to be set already. The limits
// are rounded to the nearest tick in wire units: a close of 12340 at scale 10 and ratio 0.10 gives
// 1357.4 and 1110.6, stored as 13570 and 11110.
void Builder::SetLimits(CSimSecurity& s) const {
  if (s.limitRatio <= 0) {
    s.limitUp = kNoPriceLimit;
    s.limitDown = 0;
    return;
  }
  const double base = (s.simClass == SimClass::kFutures ? s.prevSettlement : s.prevClose) / static_cast<double>(s.priceScale);
  auto onTick = [&](double v) { return static_cast<std::uint32_t>(std::llround(v / s.tick)) * s.tick * s.priceScale; };
  s.limitUp = onTick(base * (1 + s.limitRatio));
  s.limitDown = onTick(base * (1 - s.limitRatio));
}

// Draws each earlier close on its own around the previous one, with a spread that grows with the
// square root of the days; they do not form one path. With sigma 0.02 and 20 days, a normal draw
// of 1 gives exp(0.0894), about 9% higher. Price, tick, scale and avgVolume5 must be set before
// the call.
void Builder::SetHistory(CSimSecurity& s, double sigma) const {
  auto near = [&](std::uint64_t salt, double days) {
    const double f = std::exp(Normal(H(s.id, salt)) * sigma * std::sqrt(days));
    const double wire = s.prevClose / static_cast<double>(s.priceScale) * f / s.tick;
    return static_cast<std::uint32_t>(std::max(1.0, std::round(wire))) * s.tick * s.priceScale;
  };
  s.refCloses[0] = near(20, 1);
  s.refCloses[1] = near(21, 5);
  s.refCloses[2] = near(22, 5);
  s.close10 = near(23, 10);
  s.close20 = near(24, 20);
  s.volume4 = static_cast<std::int64_t>(static_cast<double>(s.avgVolume5) * 4 * Uniform(H(s.id, 25), 0.8, 1.2));
  s.mainNetBuy4 = std::llround(Normal(H(s.id, 26)) * static_cast<double>(s.avgVolume5) * s.prevClose / 1000.0 * 0.03);
}

void Builder::AddIndices() {
  for (const IndexRow& row : kIndices) {
    CSimSecurity s;
    s.id = row.id;
    s.market = static_cast<std::uint8_t>(MarketOf(row.id));
    s.code = CodeOf(row.id);
    s.simClass = SimClass::kIndex;
    s.name = row.name;
    s.pinyin = row.pinyin;
    s.englishName = row.pinyin;
    s.kind = 0;
    s.category = s.market == kMarketShanghai ? kCatShIndex : kCatSzIndex;
    if (row.id == 300) s.category |= kCatFutures;
    s.priceScale = 1;
    s.tick = 1;
    SetPrice(s, row.points * 1000 * Uniform(H(s.id, 1), 0.9, 1.1));
    s.limitRatio = 0;
    SetLimits(s);
    s.avgVolume5 = static_cast<std::int64_t>(LogUniform(H(s.id, 2), 5e6, 1.2e8));
    SetHistory(s, 0.012);
    // Kept in thousandths of a point: 3200 points are 3200000, which AddFutures divides by 100 to
    // get 32000 tenths.
    if (row.id == 300) m_indexHs300 = s.prevClose;
    m_out.push_back(std::move(s));
  }
}

void Builder::AddFutures() {
  // The current month, the next month and the next two quarter months.
  int year = static_cast<int>(m_date / 10000 % 100);
  int month = static_cast<int>(m_date / 100 % 100);
  std::vector<std::uint32_t> codes;
  // A code is the two-digit year and the month: year 10 and month 12 lead to 1012, 1101, 1103 and
  // 1106.
  auto push = [&] { codes.push_back(static_cast<std::uint32_t>(year * 100 + month)); };
  auto advance = [&] {
    if (++month > 12) {
      month = 1;
      year = (year + 1) % 100;
    }
  };
  push();
  advance();
  push();
  // Advances before testing, so a next month that is itself a quarter month is not added twice:
  // starting in February gives months 2, 3, 6 and 9.
  while (codes.size() < 4) {
    advance();
    if (month % 3 == 0) push();
  }
  for (std::size_t k = 0; k < codes.size(); ++k) {
    CSimSecurity s;
    s.market = kMarketFutures;
    s.code = codes[k];
    s.id = MakeSecurityId(s.market, s.code);
    s.simClass = SimClass::kFutures;
    Name(s, SimAscii(fmt::format("IF{:04d}", s.code)));
    s.kind = 15;
    s.category = kCatFutures;
    s.priceScale = 1;
    s.tick = 2;  // 0.2 points
    // Tenths of a point, a little above the index.
    SetPrice(s, m_indexHs300 / 100.0 * (1.0 + 0.004 * static_cast<double>(k + 1) + Normal(H(s.id, 1)) * 0.002));
    // Must precede SetLimits, which takes a future's limits from the settlement.
    s.prevSettlement = s.prevClose;
    s.limitRatio = 0.10;
    SetLimits(s);
    const bool front = k == 0;
    s.avgVolume5 = static_cast<std::int64_t>(front ? Uniform(H(s.id, 2), 2e5, 4e5) : Uniform(H(s.id, 2), 3e3, 2e4));
    s.prevOpenInterest = static_cast<std::int64_t>(front ? Uniform(H(s.id, 3), 2e4, 4e4) : Uniform(H(s.id, 3), 2e3, 1e4));
    SetHistory(s, 0.015);
    m_out.push_back(std::move(s));
  }
}

// Can change the security too: for kStock the drawn name decides limitRatio and category. The
// caller must fill both from the group before the call and work out price and limits after it.
SimName Builder::NameFor(const Group& g, CSimSecurity& s, std::uint64_t h) {
  switch (g.style) {
    case Style::kStock: {
      const double u = Unit(h);
      if (u < 0.04) {
        s.limitRatio = 0.05;
        s.category |= s.market == kMarketShanghai ? kCatShST : kCatSzST;
        return (u < 0.02 ? SimName{"*ST", "ST"} : SimAscii("ST")) + NextStem();
      }
      if (u < 0.05) {
        s.limitRatio = 0;  // no limit on the first day of trading
        s.category |= s.market == kMarketShanghai ? kCatShN : kCatSzN;
        return SimAscii("N") + NextStem();
      }
      return NextFullName();
    }
    case Style::kGrowth:
    case Style::kHongKong: return NextFullName();
    case Style::kShanghaiB: return NextStem() + SimName{"B股", "BG"};
    case Style::kShenzhenB: return NextStem() + SimFirstChar(SimBusiness(Below(h, SimBusinessCount()))) + SimName{"Ｂ", "B"};
    case Style::kFund:
      // Codes from 510010 and from 159901 become ETFs, those from 160101 LOFs; the rest, such as
      // 500001 or 184688, get the prefix below.
      if (s.code / 10000 == 51 || s.code / 1000 == 159) return NextStem() + SimAscii("ETF");
      if (s.code / 10000 == 16) return NextStem() + SimAscii("LOF");
      return SimName{"基金", "JJ"} + NextStem();
    case Style::kGovBond: return SimName{"国债", "GZ"} + SimAscii(fmt::format("{:04d}", s.code % 10000));
    case Style::kConvertible: return NextStem() + SimName{"转债", "ZZ"};
    case Style::kCorpBond: return SimAscii(fmt::format("0{}", 3 + Below(h, 7))) + NextStem() + SimName{"债", "Z"};
  }
  return NextFullName();
}

void Builder::AddGroup(const Group& g, int n) {
  std::uint32_t span = 0;
  for (const Range& r : g.ranges) span += r.to - r.from + 1;
  // With no more securities than codes, each slice below is at least one code wide, so the codes
  // differ and Below gets a bound above zero. Three securities in 1999 codes give slices starting
  // at 0, 666 and 1332.
  n = std::min<int>(n, static_cast<int>(span));
  if (n <= 0) return;
  for (int k = 0; k < n; ++k) {
    // One code from each of n equal slices of the ranges.
    const std::uint32_t lo = static_cast<std::uint32_t>(static_cast<std::uint64_t>(span) * k / n);
    const std::uint32_t hi = static_cast<std::uint32_t>(static_cast<std::uint64_t>(span) * (k + 1) / n);
    std::uint32_t offset = lo + Below(Hash(m_seed, g.market, g.ranges[0].from, static_cast<std::uint64_t>(k)), hi - lo);
    std::uint32_t code = 0;
    // Carries the offset across the gaps between ranges: in the Shanghai funds, offset 150 passes
    // the first range's 99 codes and lands at 510061.
    for (const Range& r : g.ranges) {
      const std::uint32_t size = r.to - r.from + 1;
      if (offset < size) {
        code = r.from + offset;
        break;
      }
      offset -= size;
    }

    CSimSecurity s;
    s.market = g.market;
    s.code = code;
    s.id = MakeSecurityId(g.market, code);
    s.simClass = g.simClass;
    s.kind = g.kind;
    s.category = g.category;
    s.limitRatio = g.limit;
    Name(s, NameFor(g, s, H(s.id, 1)));

    // An ST share, known as such only once it is named, is priced from 1.5 to 8 instead of in its
    // group's range.
    const double yuan = s.category & (kCatShST | kCatSzST) ? LogUniform(H(s.id, 2), 1.5, 8)
                                                          : LogUniform(H(s.id, 2), g.priceFrom, g.priceTo);
    s.priceScale = IsThreeDecimalPrice(s.id) ? 1 : 10;
    s.tick = g.simClass == SimClass::kHongKong ? HongKongTick(yuan) : 1;
    SetPrice(s, yuan * 1000);
    SetLimits(s);

    switch (g.simClass) {
      case SimClass::kShare:
      case SimClass::kHongKong: {
        s.floatShares = static_cast<std::int64_t>(LogUniform(H(s.id, 3), 6e7, 4e9)) / 10000 * 10000;
        s.totalShares = static_cast<std::int64_t>(static_cast<double>(s.floatShares) * Uniform(H(s.id, 4), 1, 2.5)) / 10000 * 10000;
        // A day's turnover of the float: most shares trade a percent or two, small ones more and
        // large ones less, B shares less still; one share in eight is in play and trades several
        // times as much. No share trades more than some twenty billion yuan a day.
        const double floatValue = static_cast<double>(s.floatShares) * yuan;
        double turnover = s.category & (kCatShB | kCatSzB) ? LogUniform(H(s.id, 5), 0.002, 0.015)
                                                           : LogUniform(H(s.id, 5), 0.006, 0.05);
        // A float worth 1e10 keeps its turnover, 1e11 multiplies it by about 0.45, and 1e9 would
        // give 2.24 but is held at 2.
        turnover *= std::clamp(std::pow(1e10 / floatValue, 0.35), 0.25, 2.0);
        if (Unit(H(s.id, 6)) < 0.125) turnover *= Uniform(H(s.id, 7), 2.5, 5);
        // The cap is applied last so that it also holds for the shares in play.
        s.avgVolume5 = static_cast<std::int64_t>(std::min(static_cast<double>(s.floatShares) * turnover, 2e10 / yuan));
        break;
      }
      case SimClass::kFund:
        s.floatShares = s.totalShares = static_cast<std::int64_t>(LogUniform(H(s.id, 3), 5e8, 1e10)) / 10000 * 10000;
        s.avgVolume5 = static_cast<std::int64_t>(LogUniform(H(s.id, 5), 1e6, 5e7));
        break;
      default:  // bonds: lots of ten
        s.avgVolume5 = static_cast<std::int64_t>(LogUniform(H(s.id, 5), 200, 80000));
        break;
    }
    SetHistory(s, g.simClass == SimClass::kBond ? 0.004 : 0.02);
    m_out.push_back(std::move(s));
  }
}

}  // namespace

std::vector<CSimSecurity> BuildSimUniverse(std::uint32_t seed, int count, std::uint32_t tradingDate) {
  Builder b(seed, tradingDate);
  b.AddIndices();
  b.AddFutures();
  const auto& groups = Groups();
  double total = 0;
  for (const Group& g : groups) total += g.weight;
  // Indices and futures are present even when count is smaller than their number; the 4 must match
  // the contracts AddFutures makes. A count of 1000 leaves 980, and the first group gets 980 ×
  // 0.30 / 0.92, rounded to 320. Rounding and exhausted code ranges can move the total away from
  // count.
  const int rest = std::max(0, count - static_cast<int>(std::size(kIndices)) - 4);
  for (const Group& g : groups) b.AddGroup(g, static_cast<int>(std::lround(rest * g.weight / total)));
  std::vector<CSimSecurity> all = b.Take();
  std::sort(all.begin(), all.end(), [](const CSimSecurity& x, const CSimSecurity& y) { return x.id < y.id; });
  return all;
}
