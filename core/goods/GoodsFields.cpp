/*
 * Turns numeric field ids into names, display classes, column widths and values of a goods record.
 * Ids from kFieldFundamentals upwards go to the fundamentals with that base subtracted; lower ids
 * are looked up in one static table or computed from the record's members. GetFieldValue yields
 * integers, with prices in the record's own unit and many percentages in hundredths, and
 * GetFieldDouble passes them through ScaleFieldValue. Compare's default case sorts on the same
 * integers, so changing a case in GetFieldValue can also change how a list sorts on that field.
 */
#include "core/goods/GoodsFields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "platform/base/Encoding.h"

namespace {

// Given to ids that have no table entry. Entries in the table that carry 62 are therefore
// indistinguishable from unknown ids by class.
constexpr int kNoClass = 62;

struct FieldInfo {
  std::string name;
  int displayClass;
};

// Built once on the first call; initialisation of a function-local static is thread-safe in C++,
// and the map is only read afterwards.
const std::unordered_map<int, FieldInfo>& FieldTable() {
  static const std::unordered_map<int, FieldInfo> table = [] {
    std::unordered_map<int, FieldInfo> t = {
        {0, {"昨收", 1}}, {1, {"开盘", 1}}, {2, {"最高", 1}}, {3, {"最低", 1}}, {4, {"最新价", 1}},
        {5, {"笔数", 31}}, {6, {"均买价", 1}}, {7, {"均卖价", 1}}, {8, {"涨停", 1}}, {9, {"跌停", 1}},
        {10, {"收盘", 1}}, {11, {"", 62}}, {12, {"", 62}}, {13, {"强弱", 5}}, {14, {"", 62}},
        {15, {"按盘", 1}}, {16, {"结算价", 1}}, {17, {"前结算", 1}},
        {500, {"总手", 2}}, {501, {"总金额", 3}}, {502, {"总买量", 30}}, {503, {"总卖量", 30}},
        {504, {"总股本", 2}}, {505, {"流通股", 2}}, {506, {"内盘", 10}}, {507, {"现手", 4}},
        {508, {"", 62}}, {509, {"", 62}}, {510, {"", 62}}, {511, {"持仓量", 35}}, {512, {"现增仓", 35}},
        {513, {"日增仓", 35}}, {520, {"样本数量", 14}}, {521, {"样本均价", 44}}, {522, {"平均股本", 41}},
        {523, {"总市值", 43}}, {524, {"占比%", 16}}, {525, {"静态市盈率", 45}}, {526, {"级别", 14}},
        {-1, {"名称", 0}}, {-2, {"代码", 18}}, {-101, {"均价", 1}}, {-102, {"", 62}},
        {-120, {"涨跌额", 5}}, {-121, {"", 5}}, {-122, {"基差", 5}},
        {-140, {"涨跌幅", 6}}, {-141, {"涨速", 6}}, {-142, {"5日涨跌", 6}}, {-143, {"周涨跌", 6}},
        {-144, {"昨涨跌", 6}}, {-145, {"震幅", 6}}, {-146, {"10日涨跌", 6}}, {-147, {"20日涨跌", 6}},
        {-148, {"5日增仓", 14}}, {-149, {"10日增仓", 14}}, {-150, {"20日增仓", 14}}, {-151, {"基差%", 6}},
        {-152, {"主力强买", 14}}, {-153, {"Veltrace", 37}},
        {-160, {"量比", 9}}, {-161, {"市盈率", 15}}, {-162, {"换手率", 16}}, {-163, {"5日换手", 16}},
        {-164, {"市净率", 15}}, {-165, {"主力净买", 33}}, {-166, {"5日净买", 33}}, {-167, {"大单比率", 36}},
        {-180, {"委比", 7}}, {-201, {"上涨", 12}}, {-202, {"下跌", 13}}, {-203, {"平盘", 14}},
        {-204, {"", 34}}, {-301, {"每股收益", 21}}, {-302, {"每股公积", 21}}, {-303, {"每股净资", 21}},
        {-500, {"外盘", 11}}, {-501, {"每笔均量", 32}}, {-502, {"委差", 8}},
        {-601, {"总市值", 22}}, {-602, {"流通市值", 22}},
        {-701, {"英文简称", 0}}, {-702, {"前缀", 0}}, {-703, {"交易状态", 0}}, {-704, {"所属行业", 0}},
        {-705, {"开平", 62}},
        {-8000, {"公司运营", 53}}, {-8001, {"消息测评", 53}}, {-8002, {"行业背景", 53}},
        {-8003, {"主力动向", 53}}, {-8004, {"综评", 53}}, {-8005, {"质地分", 53}}, {-8006, {"走势分", 53}},
        {-8007, {"行业走势", 53}}, {-8008, {"诊断评级", 54}}, {-9995, {"备注", 52}}, {-9997, {"预警", 51}},
    };
    static const char* const kLevels[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    // Asks run downwards and bids upwards, so the two best levels sit side by side: i = 0 names
    // 101 as ask ten and 111 as bid one, i = 9 names 110 as ask one and 120 as bid ten. The
    // volumes at 601 to 620 follow the same layout.
    for (int i = 0; i < 10; ++i) {
      t[101 + i] = {std::string("卖价") + kLevels[9 - i], 1};
      t[111 + i] = {std::string("买价") + kLevels[i], 1};
      t[601 + i] = {std::string("卖量") + kLevels[9 - i], 30};
      t[611 + i] = {std::string("买量") + kLevels[i], 30};
    }
    return t;
  }();
  return table;
}

// Takes the full id, not the index: 1103 is tested before the base is subtracted. Index 15 is left
// out of the 7 to 16 group and shares its class with 28 to 31, so id 1015 gives 0x15, which is 21,
// the class that -301 to -303 have in the table.
int JbmDisplayClass(int fieldId) {
  if (fieldId == 1103) return 26;
  int i = fieldId - kFieldFundamentals;
  if ((i >= 0 && i <= 6) || (i >= 34 && i <= 37)) return 0x17;
  if ((i >= 7 && i <= 14) || i == 16) return 0x18;
  if (i == 15 || (i >= 28 && i <= 31)) return 0x15;
  if (i >= 17 && i <= 27) return 0x19;
  if (i == 32 || i == 33) return 0x10;
  return 20;
}

// (q ± 5) / 10 away from zero: the percentage in hundredths from a value in thousandths.
std::int64_t RoundTenth(std::int64_t q, bool up) { return up ? (q + 5) / 10 : (q - 5) / 10; }

// Works in thousandths of a percent, then rounds half away from zero to hundredths. For k = 1003
// and x = 1070, -67 * 100000 / 1070 truncates to -6261, and (-6261 - 5) / 10 gives -626, that is
// -6.26 %. A zero on either side means there is no price, so the result is 0 rather than -100 % or
// a division by zero.
std::int64_t ChangeOf(std::int64_t k, std::int64_t x) {
  if (k == 0 || x == 0) return 0;
  std::int64_t q = (k - x) * 100000 / x;
  return k == x ? 0 : RoundTenth(q, k > x);
}

// The cast truncates towards zero, so adding one half rounds correctly only for v >= 0. Callers
// with a negative quantity must round its magnitude and negate the result.
std::int64_t RoundPositive(double v) { return static_cast<std::int64_t>(v + 0.5); }

}  // namespace

// An unknown id gives an empty string, just as the table's nameless entries do.
std::string GetFieldName(int fieldId) {
  if (fieldId >= kFieldFundamentals) return GetJbmFieldName(fieldId - kFieldFundamentals);
  auto it = FieldTable().find(fieldId);
  return it != FieldTable().end() ? it->second.name : "";
}

int GetFieldDisplayClass(int fieldId) {
  if (fieldId >= kFieldFundamentals) return JbmDisplayClass(fieldId);
  // Asked for every cell of a list at every push: the table's classes by id.
  constexpr int kLowest = -10000;
  static const std::vector<std::int8_t> classes = [] {
    // One slot per id from -10000 to 999, prefilled with the default so that gaps need no test. Id
    // -140, for example, lies at index 9860. The classes must fit in a signed byte.
    std::vector<std::int8_t> c(kFieldFundamentals - kLowest, kNoClass);
    for (const auto& [id, info] : FieldTable())
      if (id >= kLowest) c[static_cast<std::size_t>(id - kLowest)] = static_cast<std::int8_t>(info.displayClass);
    return c;
  }();
  // Only the lower bound needs checking here, because ids of 1000 and above have already returned.
  return fieldId >= kLowest ? classes[static_cast<std::size_t>(fieldId - kLowest)] : kNoClass;
}

int GetFieldWidth(int fieldId) {
  int width = 8;
  if (fieldId >= kFieldFundamentals) {
    width = GetJbmFieldWidth(fieldId - kFieldFundamentals);
  } else if (fieldId == 500) {
    width = 9;
  } else if (fieldId == -9998 || fieldId == -9997 || fieldId == -9995 || fieldId == -9994 || fieldId == -702) {
    width = 4;
  }
  // The heading sets a lower bound, so the widths chosen above are minimums: a column given 4
  // still grows if its name's GBK length plus one is larger.
  return std::max(width, static_cast<int>(GbkLength(GetFieldName(fieldId))) + 1);
}

// Prices are divided by the security's price divisor, and ratios kept in hundredths are multiplied
// by 0.01, so 500 in field -140 becomes 5.0. An id in neither list comes back as the plain integer
// converted to double, so a new price or ratio field has to be added here as well as in
// GetFieldValue.
double ScaleFieldValue(SecurityId id, int f, std::int64_t value) {
  if ((f >= 0 && f <= 4) || f == 6 || f == 7 || f == 15 || (f >= 106 && f <= 115) || f == -101 || f == -120 ||
      f == -121) {
    return static_cast<double>(value) / GetPriceDivisor(id);
  }
  if (f == -140 || (f <= -142 && f >= -147) || (f <= -160 && f >= -164) || f == -180) {
    return static_cast<double>(value) * 0.01;
  }
  return static_cast<double>(value);
}

namespace {

// Main net buy: the big buy orders' amount minus the big sell orders'.
std::int64_t MainNetBuy(const CGoods& g) {
  const CTickSizeStat& s = g.book.sizeStats[0];
  return s.BigOrders(CTickSizeStat::kBuyAmount) - s.BigOrders(CTickSizeStat::kSellAmount);
}

// The quote's own figure wins; the fundamentals are asked only when it is 0, with kind 2 or 4
// selecting the B share count. Fields 505, -162 and -163 use this fallback, while -167 and -602
// read floatShares directly.
std::int64_t FloatSharesOrFundamentals(const CGoods& g) {
  std::int64_t shares = g.floatShares.GetValue();
  if (shares != 0) return shares;
  return g.jbm.GetInt64(g.kind == 2 || g.kind == 4 ? CJbmRecord::kBShares : CJbmRecord::kAShares);
}

// Both outputs are cleared first because the ladder branch accumulates into them. With levelFlag 1
// in Shanghai or Shenzhen the sums cover the five best levels; otherwise the quoted totals are
// taken as they are.
void BidAsk(const CGoods& g, std::int64_t& bid, std::int64_t& ask) {
  bid = 0;
  ask = 0;
  if ((g.market == kMarketShanghai || g.market == kMarketShenzhen) && g.levelFlag == 1) {
    for (int level = 1; level <= 5; ++level) {
      bid += g.ladderVolumes[CGoods::BidIndex(level)].GetValue();
      ask += g.ladderVolumes[CGoods::AskIndex(level)].GetValue();
    }
  } else {
    bid = g.totalBidVolume.GetValue();
    ask = g.totalAskVolume.GetValue();
  }
}

// A last price of 0 means no trade yet, so the previous close stands in for it.
std::int64_t PriceOrClose(const CGoods& g) { return g.last != 0 ? g.last : g.lastClose; }

// Index minus future, so the result is negative when the future is the dearer one. The future's
// price is multiplied by 100 to match the index's unit: index 3500000 and future 35100 give
// 3500000 - 3510000 = -10000, returned as -100, or as the ratio -29, that is -0.29 %. Anything but
// a future, or a missing price on either side, gives 0.
std::int64_t Basis(const CGoods& g, bool ratio) {
  if (!g.IsFutures() || g.last == 0) return 0;
  const CGoods* index = GoodsTable().GetFuturesUnderlying();
  if (index == nullptr) return 0;
  std::int64_t x = index->last != 0 ? index->last : index->lastClose;
  if (x == 0) return 0;
  std::int64_t gp = 100 * static_cast<std::int64_t>(g.last);
  if (!ratio) return (x - gp) / 100;
  std::int64_t q = (x - gp) * 100000 / x;
  return x == gp ? 0 : RoundTenth(q, x > gp);
}

}  // namespace

std::int64_t ChangeRatioOf(std::int64_t price, std::int64_t reference) { return ChangeOf(price, reference); }

// The array-backed ranges are resolved before the switch, and the rest is one case per id. A
// result of 0 also stands for a missing input, so callers cannot tell "no data" from a true zero.
std::int64_t CGoods::GetFieldValue(int f) const {
  if (f >= kFieldFundamentals) return jbm.GetInt64(f - kFieldFundamentals);
  if (f >= 101 && f <= 120) return ladderPrices[f - 101];
  if (f >= 601 && f <= 620) return ladderVolumes[f - 601].GetValue();
  // Ids run downwards from -8000, so -8003 reads scores[3]. The cast drops whatever is left beyond
  // two decimals.
  if (f <= -8000 && f >= -8007) return static_cast<std::int64_t>(scores[-8000 - f] * 100);
  switch (f) {
    case 0: return lastClose;
    case 1: return open;
    case 2: return high;
    case 3: return low;
    case 4: return last;
    case 5: return trades;
    case 6: return avgBidPrice;
    case 7: return avgAskPrice;
    // The sentinel for a security without a limit is turned into 0, so it is never shown or sorted
    // as a huge price.
    case 8: return limitUp == kNoPriceLimit ? 0 : limitUp;
    case 9: return limitDown;
    case 10: return refCloses[0];
    case 11: return refCloses[1];
    case 12: return refCloses[2];
    case 13: return strength;
    case 14: return earlierPrice;
    case 15: return nominalPrice;
    case 16: return settlement;
    case 17: return prevSettlement;
    case 500: return volume.GetValue();
    case 501: return amount.GetValue() * (1000 / GetAmountUnit());
    case 502: return totalBidVolume.GetValue();
    case 503: return totalAskVolume.GetValue();
    case 504: return totalShares.GetValue();
    case 505: return FloatSharesOrFundamentals(*this);
    case 506: return innerVolume.GetValue();
    case 507: return currentVolume.GetValue();
    case 508: return volume4.GetValue();
    case 509: return SharesToLots(avgVolume5.GetValue(), GetId());
    case 510: return mainNetBuy4.GetValue();
    case 511: return openInterest.GetValue();
    case 512: return openInterestChange.GetValue();
    case 513: return openInterest.GetValue() - prevOpenInterest.GetValue();
    case 520: return indexStats[kSampleCount];
    case 521: return indexStats[kSampleAverage];
    case 522: return indexStats[kAverageShares];
    case 523: return indexStats[kMarketValue];
    case 524: return indexStats[kShare];
    case 525: return indexStats[kStaticPe];
    // Narrowing to 32 signed bits lets a level stored as 0xFFFFFFFF come out as -1.
    case 526: return static_cast<std::int32_t>(indexStats[kLevel]);
    case -2: return code;
    // Amount divided by volume, with a further divisor for futures and for Shanghai bonds: an
    // amount of 3000000 over a volume of 1000 gives 3000, or 100 for a future.
    case -101: {
      std::int64_t v = volume.GetValue();
      if (v <= 0) return 0;
      std::int64_t avg = amount.GetValue() / v;
      if (IsFutures()) return avg / 30;
      if (market == kMarketShanghai && IsBondId(code)) return avg / 10;
      return avg;
    }
    case -102: return quoteFlag;
    case -120: {
      std::int64_t ref = GetRefPrice();
      return last == 0 || ref == 0 ? 0 : last - ref;
    }
    // The prices are unsigned 32-bit words, so one side is widened first. Without that, 1000 -
    // 1010 would wrap to 4294967286 instead of giving -10.
    case -121: return last == 0 || earlierPrice == 0 ? 0 : std::int64_t{last} - earlierPrice;
    case -122: return Basis(*this, false);
    case -140: return ChangeOf(last, GetRefPrice());
    case -141: return ChangeOf(last, earlierPrice);
    case -142: return ChangeOf(last, refCloses[2]);
    case -143: return ChangeOf(last, refCloses[1]);
    case -144: return ChangeOf(lastClose, refCloses[0]);
    case -145: {
      if (lastClose == 0 || high == 0 || low == 0) return 0;
      std::int64_t q = (std::int64_t{high} - low) * 100000 / lastClose;
      return high == low ? 0 : RoundTenth(q, high > low);
    }
    case -146: return ChangeOf(last, close10);
    case -147: return ChangeOf(last, close20);
    case -148:
    case -149:
    // The stored counters do not include the current day; it is added here while its main net buy
    // is positive. Ids -148, -149 and -150 select counters 0, 1 and 2.
    case -150: return dayCounters[-148 - f] + (MainNetBuy(*this) > 0 ? 1 : 0);
    case -151: return Basis(*this, true);
    // A running streak: the stored count plus the current day, dropping to 0 as soon as the net
    // buy is no longer positive.
    case -152: return MainNetBuy(*this) <= 0 ? 0 : dayCounters[3] + 1;
    case -153: return tradingLine;
    case -160: {
      std::int64_t r = avgVolume5.GetValue();
      if (r <= 0) return 0;
      int w = TimeToMinute(NextMinuteInSession(static_cast<int>(quoteTime), market), market);
      int minutes = GetMinutesPerDay(GetId(), 0);
      // Projects the volume so far to a full day and compares it with the average, in hundredths.
      // With volume 500, 240 minutes, w = 119 and an average of 800: 500 * 240 / 120 = 1000, and
      // 1000 / 800 * 100 = 125, that is 1.25. The + 1 keeps the divisor above zero in minute 0.
      return RoundPositive(static_cast<double>(volume.GetValue()) * minutes / (w + 1) / static_cast<double>(r) * 100);
    }
    case -161: {
      std::int64_t e = jbm.GetInt64(CJbmRecord::kEarningsPerShare);
      // Takes the month out of a yyyymmdd date: 20240930 gives 930, then 9. Earnings of 600000
      // over nine months are then annualised to 800000, and a price of 16000 gives 2000, shown as
      // 20.00. Negative earnings give a negative ratio.
      std::int64_t month = jbm.date % 10000 / 100;
      if (month != 0) e = e * 12 / month;
      if (e == 0) return 0;
      return PriceOrClose(*this) * 100000 / e;
    }
    case -162:
    case -163: {
      std::int64_t s = FloatSharesOrFundamentals(*this);
      if (s <= 0) return 0;
      std::int64_t v = volume.GetValue() + (f == -163 ? volume4.GetValue() : 0);
      return RoundPositive(static_cast<double>(v) * 10000 / static_cast<double>(s));
    }
    case -164: {
      std::int64_t b = jbm.GetInt64(CJbmRecord::kAdjustedNetAssets);
      return b <= 0 ? 0 : std::int64_t{last} * 100000 / b;
    }
    case -165: return MainNetBuy(*this) / GetAmountUnit();
    // mainNetBuy4 is added after the division, so it must already be held in amount units.
    case -166: return MainNetBuy(*this) / GetAmountUnit() + mainNetBuy4.GetValue();
    case -167: {
      std::int64_t shares = floatShares.GetValue();
      if (shares <= 0) return 0;
      const CTickSizeStat& s = book.sizeStats[0];
      std::int64_t r = s.BigOrders(CTickSizeStat::kBuyVolume) - s.BigOrders(CTickSizeStat::kSellVolume);
      if (r == 0) return 0;
      return RoundTenth(r * 1000000 / shares, r > 0);
    }
    // Ranges from -10000 to 10000: bids of 300 against asks of 100 give 200 * 10000 / 400 = 5000,
    // that is 50.00 %. The two signs are handled apart because RoundPositive needs a positive
    // argument.
    case -180: {
      std::int64_t b, a;
      BidAsk(*this, b, a);
      if (b + a <= 0) return 0;
      double sum = static_cast<double>(b + a);
      if (b > a) return RoundPositive(static_cast<double>(b - a) * 10000 / sum);
      if (a > b) return -RoundPositive(static_cast<double>(a - b) * 10000 / sum);
      return 0;
    }
    case -201: return detail ? detail->rising : 0;
    case -202: return detail ? detail->falling : 0;
    case -203: return detail ? detail->flat : 0;
    case -204:
      // Two counts in one word, falling in the upper half and rising in the lower: 3 falling and 5
      // rising give 196613. The product is unsigned because a large falling count would overflow a
      // signed int.
      return detail ? static_cast<std::int32_t>(static_cast<std::uint32_t>(detail->falling) * 65536u + detail->rising) : 0;
    case -301: return jbm.GetInt64(CJbmRecord::kEarningsPerShare);
    case -302: return jbm.GetInt64(CJbmRecord::kReservePerShare);
    case -303: return jbm.GetInt64(CJbmRecord::kAdjustedNetAssets);
    case -500: return std::max<std::int64_t>(0, volume.GetValue() - innerVolume.GetValue());
    case -501: return trades == 0 ? 0 : volume.GetValue() / trades;
    case -502: {
      std::int64_t b, a;
      BidAsk(*this, b, a);
      return b - a;
    }
    case -601: return PriceOrClose(*this) * totalShares.GetValue() / GetPriceDivisor();
    case -602: return PriceOrClose(*this) * floatShares.GetValue() / GetPriceDivisor();
    case -703: return phase;
    case -8008: return grade;
    default: return 0;
  }
}

double CGoods::GetFieldDouble(int fieldId) const {
  if (fieldId >= kFieldFundamentals) return jbm.GetDouble(fieldId - kFieldFundamentals);
  return ScaleFieldValue(GetId(), fieldId, GetFieldValue(fieldId));
}

// Stores quoted values under the record's lock. Ids that are computed from other members, or that
// have no branch here, are ignored without notice.
void CGoods::SetFieldValue(int f, std::int64_t value) {
  std::lock_guard guard(lock);
  const auto word = static_cast<std::uint32_t>(value);
  if (f >= 101 && f <= 120) {
    ladderPrices[f - 101] = word;
    return;
  }
  if (f >= 601 && f <= 620) {
    ladderVolumes[f - 601].SetValue(value);
    return;
  }
  // Indexed directly by field id, so the order must match cases 0 to 15 of GetFieldValue. Slot 13
  // is null because strength is signed; its own branch has to be tested first.
  std::uint32_t* words[16] = {&lastClose,    &open,         &high,         &low,        &last,
                              &trades,       &avgBidPrice,  &avgAskPrice,  &limitUp,    &limitDown,
                              &refCloses[0], &refCloses[1], &refCloses[2], nullptr,     &earlierPrice,
                              &nominalPrice};
  if (f == 13) {
    strength = static_cast<std::int32_t>(word);
  } else if (f >= 0 && f <= 15) {
    *words[f] = word;
  } else if (f >= 500 && f <= 510) {
    // Index is f - 500, in the order of cases 500 to 510. Values are stored as given, whereas
    // GetFieldValue converts 501 and 509 on the way out.
    CompactNumber* numbers[11] = {&volume,       &amount,      &totalBidVolume, &totalAskVolume,
                                  &totalShares,  &floatShares, &innerVolume,    &currentVolume,
                                  &volume4,      &avgVolume5,  &mainNetBuy4};
    numbers[f - 500]->SetValue(value);
  } else if (f == -301) {
    jbm.SetInt64(CJbmRecord::kEarningsPerShare, value);
  } else if (f == -302) {
    jbm.SetInt64(CJbmRecord::kReservePerShare, value);
  } else if (f == -303) {
    jbm.SetInt64(CJbmRecord::kAdjustedNetAssets, value);
  }
}

namespace {

template <typename T>
int Order(const T& a, const T& b) {
  return a > b ? 1 : (a < b ? -1 : 0);
}

}  // namespace

// d is the direction, 1 or -1, and 0 asks for the plain name order. Ties on another field fall
// back to the name order with the same d, so a descending list also reverses its ties. The
// kFieldName case always returns, which ends the recursion, and it yields 0 only when level,
// market and code all agree.
std::int8_t CGoods::Compare(const CGoods& other, int f, int d) const {
  if (d == 0) return Compare(other, kFieldName, 1);
  int order = 0;
  switch (f) {
    case kFieldName: {
      order = Order(indexStats[kLevel], other.indexStats[kLevel]);
      if (order == 0) order = Order(static_cast<std::int8_t>(market), static_cast<std::int8_t>(other.market));
      if (order == 0) order = Order(code, other.code);
      return static_cast<std::int8_t>(order * d);
    }
    case kFieldGrade: order = Order(grade, other.grade); break;
    // The ids -701, -702 and -704 are texts, for which GetFieldValue returns 0, so they are
    // compared here as strings.
    case -701: order = Order(englishName, other.englishName); break;
    case -702: order = Order(GetStatusLetters(), other.GetStatusLetters()); break;
    // GBK orders its common characters by pinyin, so comparing the converted bytes sorts
    // industries as a Chinese reader expects, which UTF-8 bytes would not.
    case -704: order = Order(Utf8ToGbk(GetIndustryName()), Utf8ToGbk(other.GetIndustryName())); break;
    default:
      // Values that become the same CompactNumber count as equal and are then separated by the
      // name order.
      order = Order(CompactNumber(GetFieldValue(f)).GetValue(), CompactNumber(other.GetFieldValue(f)).GetValue());
      break;
  }
  if (order != 0) return static_cast<std::int8_t>(order * d);
  return Compare(other, kFieldName, d);
}
