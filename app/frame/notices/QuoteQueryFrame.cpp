/*
 * Cuts a byte stream into quote requests, fills their records and builds the answer. The reader
 * keeps an unfinished header or record block between calls, so the stream may be split anywhere.
 * Records are filled in place, which keeps the answer's order and length equal to the request's.
 */
#include "app/frame/notices/QuoteQueryFrame.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

void PutU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

bool CQuoteQueryReader::Feed(const std::uint8_t* data, std::size_t size, const FrameHandler& onFrame) {
  while (size > 0) {
    if (m_expected == 0) {
      // Takes no more than the header still lacks: after 5 bytes in one call, the next gives 3
      // here and the rest to the records.
      const std::size_t take = std::min(size, 8 - m_header.size());
      m_header.insert(m_header.end(), data, data + take);
      data += take;
      size -= take;
      if (m_header.size() < 8) return true;
      const std::uint32_t kind = U32(m_header.data());
      const std::uint32_t bytes = U32(m_header.data() + 4);
      m_header.clear();
      if (kind != kQuoteQueryKind || bytes == 0 || bytes % kQuoteRecordSize != 0 ||
          bytes / kQuoteRecordSize > kQuoteRecordsMax)
        return false;
      // The size has been checked by now, so the reserve is at most 199 × 24 = 4776 bytes.
      m_expected = bytes;
      m_records.clear();
      m_records.reserve(bytes);
      continue;
    }
    const std::size_t take = std::min(size, m_expected - m_records.size());
    m_records.insert(m_records.end(), data, data + take);
    data += take;
    size -= take;
    if (m_records.size() < m_expected) return true;
    // Back to reading a header before the handler runs; the loop then goes on, as one call may
    // bring several requests.
    m_expected = 0;
    onFrame(m_records);
  }
  return true;
}

void FillQuoteRecords(std::vector<std::uint8_t>& records, const QuoteLookup& lookup) {
  for (std::size_t at = 0; at + kQuoteRecordSize <= records.size(); at += kQuoteRecordSize) {
    std::uint8_t* r = records.data() + at;
    CQuoteOfStock quote;
    if (!lookup(U32(r), quote)) continue;
    PutU32(r + 4, static_cast<std::uint32_t>(quote.last > 0 ? quote.last : quote.previousClose));
    std::memcpy(r + 8, quote.name, sizeof(quote.name));
    // The name fills bytes 8 to 15 completely, so its terminator goes into byte 16.
    r[16] = 0;
  }
}

std::string QuoteAnswerFrame(const std::vector<std::uint8_t>& records) {
  std::string frame(8, '\0');
  PutU32(reinterpret_cast<std::uint8_t*>(frame.data()), kQuoteAnswerKind);
  PutU32(reinterpret_cast<std::uint8_t*>(frame.data()) + 4, static_cast<std::uint32_t>(records.size()));
  frame.append(records.begin(), records.end());
  return frame;
}
