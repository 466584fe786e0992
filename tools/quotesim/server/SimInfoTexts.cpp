/*
 * Produces the bytes behind the information lists and cuts them into replies. AskedText reads the
 * request and takes either a slice of the company text or a generated news text; TextChunks then
 * splits such a text. CompanyText and CompanySections walk the same sections in the same order,
 * which keeps the listed offsets true to the text.
 */
#include "tools/quotesim/server/SimInfoTexts.h"

#include <algorithm>

#include "core/streams/TextHelpers.h"
#include "platform/base/Encoding.h"
#include "tools/quotesim/market/SimCompanyInfo.h"
#include "tools/quotesim/market/SimHash.h"
#include "tools/quotesim/market/SimMarket.h"

namespace siminfo {
namespace {

constexpr std::uint32_t kChunk = 4096;

const char* const kSentences[] = {
    "今日两市震荡整理，成交额较上一交易日小幅放大。", "从盘面看，科技与消费板块表现活跃，资金轮动明显。",
    "分析人士认为，短期市场仍以结构性机会为主。", "公司表示，将继续加大研发投入，提升核心竞争力。",
    "机构建议投资者关注业绩确定性较高的品种。", "北向资金全天净流入，银行与保险板块获得增持。",
    "相关部门表示，将进一步完善资本市场基础制度。", "截至收盘，沪指微涨，深成指与创业板指小幅回落。"};

}  // namespace

// Sentences are picked by hashing the market's seed, the list, the stock and the offset with a
// running counter, so the same request gives the same text each time. A line break follows every
// third sentence.
std::string NewsText(const CSimMarket& market, int category, std::uint32_t stockId, std::uint32_t offset,
                     std::uint32_t length) {
  std::string gbk;
  std::uint64_t n = 0;
  while (gbk.size() < length) {
    const std::uint64_t h = simhash::Hash(simhash::Hash(market.Seed(), static_cast<std::uint64_t>(category), stockId, offset), n++);
    gbk += Utf8ToGbk(kSentences[h % std::size(kSentences)]);
    if (n % 3 == 0) gbk += "\r\n";
  }
  // The first cut is at a character boundary, since a two-byte GBK character could straddle the
  // end; the spaces then make up the exact length.
  gbk.resize(WholeCharacters(gbk, length));
  gbk.resize(length, ' ');
  return gbk;
}

std::string CompanyText(const CSimMarket& market, std::uint32_t stockId) {
  const CSimSecurity* s = market.Find(static_cast<SecurityId>(stockId));
  if (s == nullptr) return {};
  std::string text;
  for (const SimInfoSection& section : SimCompanyInfo(market.Seed(), *s, market.TradingDate()))
    text += Utf8ToGbk(section.text);
  return text;
}

std::vector<CSimNewsItem> CompanySections(const CSimMarket& market, std::uint32_t stockId) {
  std::vector<CSimNewsItem> list;
  const CSimSecurity* s = market.Find(static_cast<SecurityId>(stockId));
  if (s == nullptr) return list;
  std::uint32_t offset = 0;
  for (const SimInfoSection& section : SimCompanyInfo(market.Seed(), *s, market.TradingDate())) {
    // Lengths count GBK bytes, as in CompanyText, not the UTF-8 source: sections of 300 and 200
    // bytes get offsets 0 and 300. Another encoding here would shift every later section.
    const auto length = static_cast<std::uint32_t>(Utf8ToGbk(section.text).size());
    list.push_back({section.date, 0, section.title, offset, length, stockId});
    offset += length;
  }
  return list;
}

// The fields are read in wire order, and the output parameters are set before any early return, so
// they hold the request's values even when the text is empty.
std::string AskedText(const CSimMarket& market, CBuffer& body, std::uint16_t& category, std::uint32_t& stockId,
                      std::uint32_t& offset, std::uint32_t& length) {
  std::string ignored;
  body.ReadString(ignored);
  category = body.ReadShort();
  stockId = body.ReadInt();
  offset = body.ReadInt();
  length = body.ReadInt();
  if (category == 100) {
    const std::string whole = CompanyText(market, stockId);
    if (offset >= whole.size()) return {};
    // Length 0 asks for all that remains. For a 5,000-byte text, offset 4500 with length 1000
    // gives the last 500 bytes.
    const std::size_t take = length == 0 ? whole.size() - offset : std::min<std::size_t>(length, whole.size() - offset);
    return whole.substr(offset, take);
  }
  // News text is generated to whatever length is asked, so this caps it at 1 MiB.
  if (length == 0 || length > (1u << 20)) return {};
  return NewsText(market, category, stockId, offset, length);
}

// A text of 10,000 bytes gives chunks of 4096, 4096 and 1808 at 0, 4096 and 8192. An empty text
// gives no reply at all.
std::vector<CBuffer> TextChunks(std::uint16_t category, std::uint32_t stockId, std::uint32_t offset,
                                const std::string& text) {
  std::vector<CBuffer> chunks;
  for (std::uint32_t at = 0; at < text.size(); at += kChunk) {
    const auto n = static_cast<std::uint16_t>(std::min<std::size_t>(kChunk, text.size() - at));
    CBuffer reply;
    reply.WriteString("");
    reply.WriteShort(category);
    reply.WriteInt(stockId);
    reply.WriteInt(offset);
    reply.WriteInt(static_cast<std::uint32_t>(text.size()));
    reply.WriteInt(at);
    reply.WriteShort(n);
    reply.Write(text.data() + at, n);
    chunks.push_back(std::move(reply));
  }
  return chunks;
}

}  // namespace siminfo
