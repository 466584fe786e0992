// Minute trend, history minutes, day minutes (plain and dated) and bars of the three
// resolutions. Selector: bits 0-2 the decoder, bit 3 index futures. The records stay in strictly
// rising time order.
#include <cstddef>
#include <cstdint>

#include "core/streams/BitStream.h"
#include "core/streams/StreamError.h"
#include "fuzz/net/series/SeriesFuzzInput.h"
#include "net/series/MinuteDecoders.h"

namespace {

// Decodes one body with the decoder the selector names and traps unless each record's time is
// later than the one before it. The decoders fill a vector that CheckOrder then walks; a stream
// error skips that check and ends the input quietly.
template <typename R>
void CheckOrder(const std::vector<R>& records) {
  // Starting at 1 lets an empty list and a single record pass without reading before the first
  // element.
  for (std::size_t i = 1; i < records.size(); ++i)
    if (!(records[i - 1].time < records[i].time)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  CGoods goods;
  MakeFuzzGoods(goods, (data[0] & 8) != 0);
  CBuffer body;
  body.Write(data + 1, static_cast<std::uint32_t>(size - 1));
  body.readMode = true;
  CBitStream bits(&body, true);
  try {
    switch (data[0] & 7) {
      case 0: {
        std::vector<CTrendRecord> r;
        DecodeTrend(bits, &goods, r);
        CheckOrder(r);
        break;
      }
      case 1: {
        std::vector<CHistoryMinuteRecord> r;
        DecodeHistoryMinutes(bits, &goods, r);
        CheckOrder(r);
        break;
      }
      case 2:
      case 3: {
        CDayMinutes day;
        if ((data[0] & 7) == 2) {
          DecodeDayMinutes(bits, day);
        } else {
          DecodeDatedDayMinutes(bits, day);
        }
        CheckOrder(day.records);
        // Runs after the order check, which therefore judges the records as they were decoded.
        CleanHongKongMinutes(MakeSecurityId(kMarketHongKong, 5), 20110301, day.records);
        break;
      }
      default: {
        std::vector<CBarRecord> r;
        // Selectors 4, 5, 6 and 7 give a last argument of 1, 2, 3 and 4.
        DecodeBars(bits, &goods, r, 1 + (data[0] & 7) % 4);
        CheckOrder(r);
        break;
      }
    }
  } catch (const CStreamError&) {
  }
  return 0;
}
