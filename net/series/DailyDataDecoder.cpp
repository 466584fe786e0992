/*
 * Decodes the daily data of a stock or futures contract from a bit stream in three forms that
 * share one routine. Values are first read into a local structure while a byte sum runs along, and
 * they reach the goods record only once the sum matches the check byte. Since fields have no
 * markers, each must be read in exactly the order shown, and the form decides which are present.
 */
#include "net/series/DailyDataDecoder.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/util/Date.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"
#include "net/series/QuoteParts.h"

namespace {

using namespace QuoteCode;

enum class DailyForm { kShort, kLong, kFutures };

// The decoded values, kept apart until the check byte has matched.
struct DailyValues {
  std::uint8_t levelFlag = 0;
  std::uint32_t floatShares = 0, totalShares = 0;
  std::uint32_t date = 0;
  std::uint32_t prices[9] = {};  // reference closes, limit-up, limit-down, 10 and 20 days, settlements
  std::uint32_t avgVolume5 = 0, volume4 = 0, mainNetBuy4 = 0;
  std::uint16_t industryCode = 0;
  std::uint8_t dayCounters[4] = {};
  std::int32_t tradingLine = 0;
  std::uint32_t prevOpenInterest = 0;
};

// Adds the value byte by byte from the lowest, wrapping at 256: 0x00010203 adds 3 + 2 + 1 = 6. The
// byte count has to fit the width of the field, hence 2 and 1 for the shorter ones.
struct RunningSum {
  std::uint8_t sum = 0;
  void Add(std::uint32_t v, int bytes = 4) {
    for (int i = 0; i < bytes; ++i) sum = static_cast<std::uint8_t>(sum + (v >> (8 * i) & 0xFF));
  }
};

int PriceCount(DailyForm form) { return form == DailyForm::kShort ? 5 : form == DailyForm::kLong ? 7 : 9; }

int Decode(CBitStream& bits, CGoods& goods, DailyForm form, bool skipTradingLine) {
  DailyValues v;
  RunningSum s;
  const std::uint32_t m = QuoteParts::ReadUnit(bits);
  if (form != DailyForm::kFutures) {
    v.levelFlag = QuoteBits::Bit(bits) ? 2 : 1;
    v.floatShares = QuoteBits::Compact(bits, AmountDiff);
    // The total is coded relative to the floating shares, so those must be decoded first.
    v.totalShares = QuoteBits::CompactOn(bits, AmountDiff, QuoteBits::Value(v.floatShares));
    s.Add(v.floatShares);
    s.Add(v.totalShares);
  }
  v.date = DecodeDate(bits);
  s.Add(v.date);
  // Prices are coded in units of m relative to the last close, which therefore must be set
  // beforehand. With m 10 and a last close of 12340 the base is 1234; a decoded 1240 is stored as
  // 12400, while the sum takes 1240.
  const std::uint32_t r = goods.lastClose / m;
  for (int i = 0; i < PriceCount(form); ++i) {
    const std::uint32_t p = QuoteBits::IntOn(bits, PriceDiff, r);
    s.Add(p);
    v.prices[i] = p * m;
  }
  v.avgVolume5 = QuoteBits::Compact(bits, VolumeAbs);
  v.volume4 = QuoteBits::Compact(bits, AmountDiff);
  s.Add(v.avgVolume5);
  s.Add(v.volume4);
  if (form == DailyForm::kFutures) {
    v.prevOpenInterest = QuoteBits::Compact(bits, InterestDiff);
    s.Add(v.prevOpenInterest);
  } else {
    v.mainNetBuy4 = QuoteBits::Compact(bits, AmountDiff);
    s.Add(v.mainNetBuy4);
  }
  if (form == DailyForm::kLong) {
    v.industryCode = static_cast<std::uint16_t>(QuoteBits::Int(bits, IndustryCode));
    s.Add(v.industryCode, 2);
    for (std::uint8_t& d : v.dayCounters) {
      d = static_cast<std::uint8_t>(QuoteBits::Int(bits, DayCounter));
      s.Add(d, 1);
    }
    // The caller must know whether the message carries the trading line: a wrong flag shifts the
    // position from which the check byte is read.
    if (!skipTradingLine) {
      const bool positive = QuoteBits::Bit(bits);
      v.tradingLine = QuoteBits::Signed(positive, DecodeSmallCount(bits));
      s.Add(static_cast<std::uint32_t>(v.tradingLine));
    }
  }
  // Nothing has been written to the record up to here, so a mismatch leaves its former values
  // whole.
  if (QuoteBits::Raw(bits, 8) != s.sum) return -5;

  if (form != DailyForm::kFutures) {
    goods.levelFlag = v.levelFlag;
    goods.floatShares.AssignWord(v.floatShares);
    goods.totalShares.AssignWord(v.totalShares);
  }
  goods.reserved2 = v.date;
  std::copy(v.prices, v.prices + 3, goods.refCloses);
  goods.limitUp = v.prices[3];
  goods.limitDown = v.prices[4];
  if (form != DailyForm::kShort) {
    goods.close10 = v.prices[5];
    goods.close20 = v.prices[6];
  }
  goods.avgVolume5.AssignWord(v.avgVolume5);
  goods.volume4.AssignWord(v.volume4);
  // Slots 7 and 8 are filled only in the futures form, whose price count is 9.
  if (form == DailyForm::kFutures) {
    goods.prevSettlement = v.prices[7];
    goods.settlement = v.prices[8];
    goods.prevOpenInterest.AssignWord(v.prevOpenInterest);
  } else {
    goods.mainNetBuy4.AssignWord(v.mainNetBuy4);
  }
  if (form == DailyForm::kLong) {
    goods.industryCode = v.industryCode;
    std::copy(v.dayCounters, v.dayCounters + 4, goods.dayCounters);
    if (!skipTradingLine) goods.tradingLine = v.tradingLine;
  }
  return 0;
}

// A null record is refused before any bit is read, and the guard turns the exception of a short
// stream into a result code.
int Run(CBitStream& bits, CGoods* goods, DailyForm form, bool skipTradingLine) {
  if (goods == nullptr) return -1;
  return QuoteParts::Guarded([&] { return Decode(bits, *goods, form, skipTradingLine); });
}

}  // namespace

int DecodeDailyDataShort(CBitStream& bits, CGoods* goods) { return Run(bits, goods, DailyForm::kShort, true); }

int DecodeDailyData(CBitStream& bits, CGoods* goods, bool skipTradingLine) {
  return Run(bits, goods, DailyForm::kLong, skipTradingLine);
}

int DecodeFuturesDailyData(CBitStream& bits, CGoods* goods) { return Run(bits, goods, DailyForm::kFutures, true); }

std::uint32_t DecodeDate(CBitStream& bits) {
  static const std::int64_t kEpoch = DateToDayNumber(19800101);
  // Day 0 is 19800101 and day 31 is 19800201.
  return DayNumberToDate(kEpoch + QuoteBits::Int(bits, DayNumber));
}

std::int32_t DecodeSmallCount(CBitStream& bits) { return QuoteBits::Int(bits, SmallCount); }
