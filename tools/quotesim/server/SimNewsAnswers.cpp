/*
 * Answers the two families of list requests. AnswerInfoList remembers in m_sent the newest item of
 * each category and stock, and a later request for the same pair gets only what is newer.
 * AnswerServerList keeps no state: it makes the entries anew, writes either the list or one
 * entry's text, and packs that with LZHUF behind a plain head.
 */
#include "tools/quotesim/server/SimNewsAnswers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/streams/LzhufCodec.h"
#include "net/protocol/RequestTypes.h"
#include "platform/base/Encoding.h"
#include "tools/quotesim/market/SimNews.h"
#include "tools/quotesim/server/SimInfoTexts.h"

namespace {

// The key that selects category 803 instead of 800 when the request is neither an expert nor a
// notice list.
constexpr std::uint32_t kAllStocksKey = 999999999;

}  // namespace

CBuffer CSimNewsAnswers::AnswerInfoList(CBuffer& body, int hhmmss) {
  std::string ignored;
  body.ReadString(ignored);
  const std::uint16_t category = body.ReadShort();
  const std::uint32_t stockId = body.ReadInt();
  const std::uint16_t rows = body.ReadShort();
  const std::uint16_t wanted = body.ReadShort();
  // A company's section list always goes whole: the terminal replaces its list with it.
  const bool sections = category == 100;
  const std::vector<CSimNewsItem> list =
      sections ? siminfo::CompanySections(m_market, stockId) : SimNewsList(m_market, category, stockId, hhmmss);

  const auto key = std::make_pair(static_cast<int>(category), stockId);
  const auto sent = m_sent.find(key);
  // Sections count as a first request every time, so they are sent with the replace flag set.
  const bool first = sent == m_sent.end() || sections;
  std::size_t from = 0;
  if (first) {
    // The larger of the two counts decides, and at least one item is asked for even when both are
    // 0. With 30 items, rows 20 and wanted 10, from becomes 10 and the newest 20 go out.
    const std::size_t want = std::max<std::size_t>({rows, wanted, 1});
    from = list.size() > want ? list.size() - want : 0;
  } else {
    while (from < list.size() && std::make_pair(list[from].date, list[from].time) <= sent->second) ++from;
  }
  // The list runs oldest first, so its back is the newest item. An empty list leaves no mark, and
  // the next request still counts as the first.
  if (!list.empty()) m_sent[key] = {list.back().date, list.back().time};

  CBuffer reply;
  reply.WriteString("");
  reply.WriteShort(category);
  reply.WriteInt(stockId);
  reply.WriteByte(first ? 1 : 0);
  // The list's full size goes first, then the number of items that follow in this reply.
  reply.WriteShort(static_cast<std::uint16_t>(list.size()));
  reply.WriteShort(static_cast<std::uint16_t>(list.size() - from));
  for (std::size_t i = from; i < list.size(); ++i) {
    const CSimNewsItem& item = list[i];
    reply.WriteByte(1);
    reply.WriteShort(0);
    reply.WriteInt(item.date);
    reply.WriteInt(item.time);
    reply.WriteString(item.title);
    reply.WriteInt(item.textOffset);
    reply.WriteInt(item.textLength);
    reply.WriteInt(item.stockId);
  }
  return reply;
}

CBuffer CSimNewsAnswers::AnswerServerList(std::uint16_t type, CBuffer& body) {
  const std::uint32_t key = body.ReadInt();
  const std::uint32_t serverId = body.ReadInt();
  // The request type decides first; the key matters to the category only for the remaining type.
  const int category = type == kTypeExpertList ? 801 : type == kTypeNoticeList ? 802 : key == kAllStocksKey ? 803 : 800;
  const std::vector<CSimServerEntry> entries = SimServerList(m_market, category, key);
  CBuffer list;
  if (serverId != 0) {
    // One entry's text: byte 1, the text, the title and two spare strings.
    const auto e = std::find_if(entries.begin(), entries.end(),
                                [&](const CSimServerEntry& x) { return x.serverId == serverId; });
    if (e == entries.end()) return {};
    list.WriteByte(1);
    // The server id stands in for the text offset, so each entry gets its own generated text, the
    // same on every request. NewsText returns GBK, hence the conversion before it joins the UTF-8
    // title and author.
    list.WriteString(e->title + "\r\n" + e->author + "：" +
                     GbkToUtf8(siminfo::NewsText(m_market, category, key, serverId, 600)));
    list.WriteString(e->title);
    list.WriteString(e->author);
    list.WriteString(e->dateTime);
  } else {
    list.WriteByte(0);
    list.WriteShort(0);
    list.WriteInt(static_cast<std::uint32_t>(entries.size()));
    for (const CSimServerEntry& e : entries) {
      list.WriteInt(e.serverId);
      list.WriteString(e.title);
      list.WriteString(e.dateTime);
      list.WriteString(e.author);
      list.WriteString("");
      list.WriteString("");
    }
  }
  CLzhufCodec codec;
  codec.SetInput(list.GetData(), list.GetLength());
  codec.Encode();
  CBuffer reply;
  // The key and the packed size stay outside the compression, so the receiver can read them before
  // unpacking.
  reply.WriteInt(key);
  reply.WriteInt(codec.GetOutputLength());
  reply.Write(codec.GetOutput(), codec.GetOutputLength());
  return reply;
}
