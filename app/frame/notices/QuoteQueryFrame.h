#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The local quote query of other programs. A frame is a little-endian u32 kind, a u32 size and
// size bytes of 24-byte records: kind 100 asks for n records (1 to 199), kind 101 answers with
// the same n records filled in. A record: u32 security id, u32 price in thousandths, the 8 name
// bytes (GBK), a terminating 0 and 7 bytes kept as they came.
inline constexpr std::uint32_t kQuoteQueryKind = 100;
inline constexpr std::uint32_t kQuoteAnswerKind = 101;
inline constexpr std::size_t kQuoteRecordSize = 24;
inline constexpr std::size_t kQuoteRecordsMax = 199;

// Reads request frames off a connection's bytes, as they come.
class CQuoteQueryReader {
 public:
  using FrameHandler = std::function<void(std::vector<std::uint8_t>& records)>;
  // Each whole request's records go to onFrame. False when the stream is not a request: a kind
  // other than 100 or a size other than n × 24 with 1 ≤ n ≤ 199, told by the header before any
  // record is read; the connection then ends.
  bool Feed(const std::uint8_t* data, std::size_t size, const FrameHandler& onFrame);

 private:
  std::vector<std::uint8_t> m_header;
  std::vector<std::uint8_t> m_records;
  std::size_t m_expected = 0;  // record bytes of the frame being read; 0 while a header is read
};

// What an answer needs of a stock: its latest price (negative or 0 before the first trade), its
// previous close and its 8 name bytes. False for an unknown security.
struct CQuoteOfStock {
  std::int32_t last = 0;
  std::int32_t previousClose = 0;
  char name[8] = {};
};
using QuoteLookup = std::function<bool(std::uint32_t id, CQuoteOfStock& quote)>;

// Fills the records in place: a known stock gets its latest price (the previous close before its
// first trade), its name and the terminator; an unknown one is left as it came.
void FillQuoteRecords(std::vector<std::uint8_t>& records, const QuoteLookup& lookup);
// The answer frame of filled records.
std::string QuoteAnswerFrame(const std::vector<std::uint8_t>& records);
