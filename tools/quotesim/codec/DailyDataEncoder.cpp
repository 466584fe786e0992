#include "tools/quotesim/codec/DailyDataEncoder.h"

#include "core/goods/Goods.h"
#include "core/util/Date.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"
#include "tools/quotesim/codec/CodeWriter.h"

namespace {

using namespace QuoteCode;

enum class DailyForm { kShort, kLong, kFutures };

struct RunningSum {
  std::uint8_t sum = 0;
  void Add(std::uint32_t v, int bytes = 4) {
    for (int i = 0; i < bytes; ++i) sum = static_cast<std::uint8_t>(sum + (v >> (8 * i) & 0xFF));
  }
};

void Encode(CBitStream& bits, const CGoods& g, std::uint32_t m, DailyForm form, bool skipTradingLine) {
  RunningSum s;
  bits.WriteBit(m == 10);
  if (form != DailyForm::kFutures) {
    bits.WriteBit(g.levelFlag == 2);
    CodeWriter::Compact(bits, AmountDiff, g.floatShares.GetWord());
    CodeWriter::CompactOn(bits, AmountDiff, g.totalShares.GetWord(), g.floatShares.GetValue());
    s.Add(g.floatShares.GetWord());
    s.Add(g.totalShares.GetWord());
  }
  EncodeDate(bits, g.reserved2);
  s.Add(g.reserved2);
  const std::uint32_t prices[9] = {g.refCloses[0], g.refCloses[1], g.refCloses[2], g.limitUp,      g.limitDown,
                                   g.close10,      g.close20,      g.prevSettlement, g.settlement};
  const int count = form == DailyForm::kShort ? 5 : form == DailyForm::kLong ? 7 : 9;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t p = prices[i] / m;
    CodeWriter::IntOn(bits, PriceDiff, p, g.lastClose / m);
    s.Add(p);
  }
  CodeWriter::Compact(bits, VolumeAbs, g.avgVolume5.GetWord());
  CodeWriter::Compact(bits, AmountDiff, g.volume4.GetWord());
  s.Add(g.avgVolume5.GetWord());
  s.Add(g.volume4.GetWord());
  if (form == DailyForm::kFutures) {
    CodeWriter::Compact(bits, InterestDiff, g.prevOpenInterest.GetWord());
    s.Add(g.prevOpenInterest.GetWord());
  } else {
    CodeWriter::Compact(bits, AmountDiff, g.mainNetBuy4.GetWord());
    s.Add(g.mainNetBuy4.GetWord());
  }
  if (form == DailyForm::kLong) {
    CodeWriter::Int(bits, IndustryCode, g.industryCode);
    s.Add(g.industryCode, 2);
    for (std::uint8_t d : g.dayCounters) {
      CodeWriter::Int(bits, DayCounter, d);
      s.Add(d, 1);
    }
    if (!skipTradingLine) {
      bits.WriteBit(g.tradingLine >= 0);
      EncodeSmallCount(bits, QuoteBits::Signed(g.tradingLine >= 0, g.tradingLine));
      s.Add(static_cast<std::uint32_t>(g.tradingLine));
    }
  }
  bits.WriteBits(s.sum, 8);
}

}  // namespace

void EncodeDailyDataShort(CBitStream& bits, const CGoods& goods, std::uint32_t unit) {
  Encode(bits, goods, unit, DailyForm::kShort, true);
}

void EncodeDailyData(CBitStream& bits, const CGoods& goods, std::uint32_t unit, bool skipTradingLine) {
  Encode(bits, goods, unit, DailyForm::kLong, skipTradingLine);
}

void EncodeFuturesDailyData(CBitStream& bits, const CGoods& goods, std::uint32_t unit) {
  Encode(bits, goods, unit, DailyForm::kFutures, true);
}

void EncodeDate(CBitStream& bits, std::uint32_t yyyymmdd) {
  CodeWriter::Int(bits, DayNumber, static_cast<std::int32_t>(DateToDayNumber(yyyymmdd) - DateToDayNumber(19800101)));
}

void EncodeSmallCount(CBitStream& bits, std::int32_t value) { CodeWriter::Int(bits, SmallCount, value); }
