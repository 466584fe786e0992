#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/QuoteSnapshot.h"

class CBuffer;
class CGoods;

// The quote-grid page request and its replies.
inline constexpr std::uint16_t kTypeGridPage = 23239;
inline constexpr std::uint8_t kGridReplyKeyPage = 1;
inline constexpr int kGridMaxReplyRows = 100;
inline constexpr int kGridMaxRequestRows = 200;
inline constexpr int kGridMaxListIds = 3000;

// Flags of a grid quote record: which parts follow the stock id.
enum GridQuoteFlag : std::uint8_t {
  kGridStaticPart = 0x01,
  kGridQuotePart = 0x02,
  kGridStatusPart = 0x10,
  kGridIndexStatsPart = 0x20,
};

// The last quote the server sent of a stock: the base of its next delta-coded quote.
struct CQuoteBase {
  std::uint32_t id = 0;
  CQuoteSnapshot quote;
};

// The base of a stock in records sorted by id, inserted cleared when missing.
CQuoteSnapshot& FindOrAddQuoteBase(std::vector<CQuoteBase>& bases, std::uint32_t id);

// Reads the flags byte and the parts it announces of one grid quote record (after its stock id)
// into the record under its lock, the quote decoded against base. True when the static or the
// quote part was read. A short body throws the buffer's short-read error; the lock is released.
bool ReadGridQuoteRecord(CGoods& goods, CBuffer& body, CQuoteSnapshot& base);
