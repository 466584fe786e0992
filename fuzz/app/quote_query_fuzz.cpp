// The local quote query's frame reader: bytes of any program of the user, fed in pieces of any
// size. Whatever comes, only whole requests of 1 to 199 records are answered, each with a frame of
// the same records, and a bad header ends the stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/frame/notices/QuoteQueryFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets how the stream arrives: in pieces of 1 to 256 bytes.
  const std::size_t piece = std::size_t{data[0]} + 1;
  ++data;
  --size;
  CQuoteQueryReader reader;
  const auto lookup = [](std::uint32_t id, CQuoteOfStock& quote) {
    if (id % 3 == 0) return false;
    quote.last = static_cast<std::int32_t>(id % 100000) - 1000;
    quote.previousClose = 12345;
    std::memcpy(quote.name, "ABCDEFGH", 8);
    return true;
  };
  for (std::size_t at = 0; at < size; at += piece) {
    const bool good = reader.Feed(data + at, std::min(piece, size - at), [&](std::vector<std::uint8_t>& records) {
      if (records.empty() || records.size() % kQuoteRecordSize != 0 || records.size() / kQuoteRecordSize > kQuoteRecordsMax)
        std::abort();
      FillQuoteRecords(records, lookup);
      if (QuoteAnswerFrame(records).size() != records.size() + 8) std::abort();
    });
    if (!good) break;
  }
  return 0;
}
