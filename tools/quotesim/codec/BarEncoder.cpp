#include "tools/quotesim/codec/BarEncoder.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "core/streams/BitStream.h"
#include "core/util/Date.h"
#include "net/series/MinuteDecoders.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"
#include "net/series/SeriesCodeTables.h"
#include "tools/quotesim/codec/CodeWriter.h"
#include "tools/quotesim/codec/SeriesEncoder.h"

namespace {

std::uint32_t Wire(std::uint32_t price, std::uint32_t scale) {
  if (scale == 0 || price % scale != 0) throw std::out_of_range("price off the scale");
  return price / scale;
}

int MinutesBetween(std::uint32_t from, std::uint32_t to) {
  return static_cast<int>(to / 100 * 60 + to % 100) - static_cast<int>(from / 100 * 60 + from % 100);
}

}  // namespace

void EncodeBars(CBitStream& bits, const std::vector<CBarRecord>& bars, std::uint32_t scale, int resolution) {
  SeriesEncode::RecordCount(bits, static_cast<std::uint32_t>(bars.size()));
  if (bars.empty()) return;
  bits.WriteBit(false);  // amounts on their prediction
  static const std::int64_t kEpoch = DateToDayNumber(19800101);
  const int baseStep = resolution == kBarsMinute5 ? 5 : resolution == kBarsMinute30 ? 30 : 1;
  std::uint32_t day = 0, timeOfDay = 0, c = 0, sum = 0;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const CBarRecord& bar = bars[i];
    CBarRecord sent;  // the bar as the decoder rebuilds it
    sent.time = bar.time;
    if (resolution == kBarsDay) {
      const auto d = static_cast<std::uint32_t>(DateToDayNumber(bar.time) - kEpoch);
      CodeWriter::IntOn(bits, QuoteCode::DayNumber, d, day);
      day = d;
    } else {
      const auto d = static_cast<std::uint32_t>(DateToDayNumber(bar.time / 10000 + 20000000) - kEpoch);
      CodeWriter::IntOn(bits, SeriesCode::BarMinuteDay, d, day);
      if (d != day) timeOfDay = 0;
      day = d;
      const int step = MinutesBetween(timeOfDay, bar.time % 10000);
      bits.WriteBit(step != baseStep);
      if (step != baseStep) CodeWriter::Int(bits, SeriesCode::BarMinuteStep, step);
      timeOfDay = bar.time % 10000;
    }
    const std::uint32_t close = Wire(bar.close, scale);
    if (i == 0) {
      CodeWriter::Int(bits, SeriesCode::PriceFirst, static_cast<std::int32_t>(close));
    } else {
      CodeWriter::IntOn(bits, QuoteCode::PriceDiff, close, c);
    }
    c = close;
    sent.close = bar.close;
    CodeWriter::Compact(bits, SeriesCode::MinuteQuantity, bar.volume);
    sent.volume = bar.volume;
    const std::int64_t volume = QuoteBits::Value(bar.volume);
    if (volume > 0) {
      const std::uint32_t high = Wire(bar.high, scale), low = Wire(bar.low, scale), open = Wire(bar.open, scale);
      CodeWriter::IntOn(bits, QuoteCode::PriceRise, high, c);
      CodeWriter::IntBelow(bits, QuoteCode::PriceRise, low, c);
      CodeWriter::IntOn(bits, QuoteCode::PriceRise, open, low);
      sent.high = bar.high;
      sent.low = bar.low;
      sent.open = bar.open;
      const auto prediction = static_cast<std::int64_t>((std::uint64_t{bar.low} + bar.high) / 2 * scale *
                                                        static_cast<std::uint64_t>(volume));
      CodeWriter::CompactOn(bits, QuoteCode::AmountDiff, bar.amount, prediction);
      sent.amount = bar.amount;
      CodeWriter::Int(bits, SeriesCode::BarTrades, static_cast<std::int32_t>(bar.trades));
      sent.trades = bar.trades;
      CodeWriter::Compact(bits, SeriesCode::MinuteQuantity, bar.innerVolume);
      sent.innerVolume = bar.innerVolume;
    } else {
      sent.open = sent.high = sent.low = sent.close;
    }
    // The orders by size, when the bar has them.
    const bool sizes = std::uint64_t{bar.plainSum1} + bar.plainSum2 != 0;
    bits.WriteBit(sizes);
    if (sizes) {
      CodeWriter::Int(bits, SeriesCode::BarTrades, static_cast<std::int32_t>(bar.plainSum1));
      CodeWriter::Int(bits, SeriesCode::BarTrades, static_cast<std::int32_t>(bar.plainSum2));
      for (int k = 0; k < 3; ++k) {
        CodeWriter::Compact(bits, SeriesCode::MinuteQuantity, bar.classes[k]);
        CodeWriter::Compact(bits, SeriesCode::MinuteQuantity, bar.classes[3 + k]);
        CodeWriter::Compact(bits, QuoteCode::AmountDiff, bar.classes[6 + k]);
        CodeWriter::Compact(bits, QuoteCode::AmountDiff, bar.classes[9 + k]);
      }
      sent.plainSum1 = bar.plainSum1;
      sent.plainSum2 = bar.plainSum2;
      std::copy(std::begin(bar.classes), std::end(bar.classes), std::begin(sent.classes));
    }
    sum += BarRecordChecksum(sent);
  }
  bits.WriteBits(sum & 0xFFu, 8);
}
