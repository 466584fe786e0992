#include "tools/quotesim/server/SimSession.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/streams/BitStream.h"
#include "net/protocol/GridQuoteRecord.h"
#include "net/protocol/RequestTypes.h"
#include "tools/quotesim/server/SimBarAnswers.h"
#include "tools/quotesim/server/SimDownloadAnswers.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimServerKey.h"
#include "tools/quotesim/server/SimInfoTexts.h"

namespace {

constexpr int kAesBits = 128;
constexpr int kXorKeyLength = 32;

std::vector<std::uint8_t> RandomBytes(std::size_t n) {
  static std::random_device device;
  std::vector<std::uint8_t> bytes(n);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(device());
  return bytes;
}

void WriteHeader(CBuffer& packet, const CPacketHeader& h) {
  std::uint8_t head[CPacketHeader::kSize];
  h.ToBytes(head);
  packet.Write(head, CPacketHeader::kSize);
}

}  // namespace

CSimSession::CSimSession(const CSimMarket& market, CSimServerKey& key, Clock clock)
    : m_market(market), m_key(key), m_clock(std::move(clock)), m_grids(market), m_snapshots(market), m_series(market), m_news(market), m_ranks(market), m_sectors(market), m_industries(market), m_level2(market) {}

bool CSimSession::Receive(const std::uint8_t* data, std::size_t length) {
  m_parser.Feed(data, length);
  for (;;) {
    CPacketHeader header = CPacketHeader::Unnumbered();
    CBuffer body;
    const CSimRequestParser::Result r = m_parser.Next(header, body);
    if (r == CSimRequestParser::Result::kNeedMore) return true;
    if (r == CSimRequestParser::Result::kBad || m_codec.Decode(header, body) != 0) return false;
    if (!Answer(header, body)) return false;
  }
}

bool CSimSession::Answer(CPacketHeader& header, CBuffer& body) {
  body.readMode = true;
  CBuffer reply;
  try {
    switch (header.type) {
      case kTypeServerTime:
        AnswerServerTime(reply);
        break;
      case kTypeSnapshots:
        reply = m_snapshots.Answer(header, body, m_clock.timeOfDay());
        break;
      case kTypeKeyList:
        AnswerKeyList(body, reply);
        break;
      case kTypeBalancer:
        if (m_host == nullptr) return true;
        AnswerBalancer(*m_host, reply);
        break;
      case kTypeHostProbe:
        if (m_host == nullptr) return true;
        AnswerProbe(*m_host, m_openConnections != nullptr ? *m_openConnections : 1, reply);
        break;
      case kTypeKLineBars:
        if (!AnswerBarRequest(m_market, body, reply)) return true;
        break;
      case kTypeGridPage:
        for (const CBuffer& answer : m_grids.Answer(header, body, m_clock.timeOfDay()))
          if (!SendReply(header, header.type, answer)) return false;
        return true;
      case kTypeMultiDayMinutes:
        for (const CBuffer& answer : AnswerMultiDayRequest(m_market, body))
          if (!SendReply(header, header.type, answer)) return false;
        return true;
      case kTypeInfoList:
        reply = m_news.AnswerInfoList(body, m_clock.timeOfDay());
        break;
      case kTypeInfoText: {
        std::uint16_t category = 0;
        std::uint32_t stockId = 0, offset = 0, length = 0;
        const std::string text = siminfo::AskedText(m_market, body, category, stockId, offset, length);
        for (const CBuffer& chunk : siminfo::TextChunks(category, stockId, offset, text))
          if (!SendReply(header, header.type, chunk)) return false;
        return true;
      }
      case kTypeStockServerList:
      case kTypeExpertList:
      case kTypeNoticeList:
        reply = m_news.AnswerServerList(header.type, body);
        if (reply.GetLength() == 0) return true;
        break;
      case kTypeRankCells:
        reply = m_ranks.Answer(header, body, m_clock.timeOfDay());
        break;
      case kTypeSectorList:
        reply = m_sectors.Answer(header, body, m_clock.timeOfDay());
        break;
      case kTypeIndustryRank:
        reply = m_industries.Answer(header, body, m_clock.timeOfDay());
        break;
      case kTypeRelatedBoards:
        reply = m_sectors.AnswerRelated(header, body, m_clock.timeOfDay());
        break;
      case kTypeCancelNotice:
        m_ranks.Cancel(header.requestId);
        m_sectors.Cancel(header.requestId);
        m_industries.Cancel(header.requestId);
        m_grids.Cancel(header.requestId);
        m_snapshots.Cancel(header.requestId);
        m_series.Cancel(header.requestId);
        m_level2.Cancel(header.requestId);
        return true;
      default:
        if (IsDownloadRequest(header.type)) {
          for (const CBuffer& answer : AnswerDownloadRequest(m_market, header.type, body))
            if (!SendReply(header, header.type, answer)) return false;
        }
        if (CSimLevel2Answers::Serves(header.type)) {
          for (const CBuffer& answer : m_level2.Answer(header, body, m_clock.timeOfDay()))
            if (!SendReply(header, header.type, answer)) return false;
        }
        if (CSimSeriesAnswers::IsSeriesRequest(header.type)) {
          for (const CBuffer& answer : m_series.Answer(header, body, m_clock.timeOfDay()))
            if (!SendReply(header, header.type, answer)) return false;
        }
        // Cancel notices and what this server does not serve yet: no answer.
        return true;
    }
  } catch (const CStreamError&) {
    return false;
  }
  return SendReply(header, header.type, reply);
}

void CSimSession::AnswerServerTime(CBuffer& reply) {
  const std::uint32_t date = m_clock.date();
  const auto time = static_cast<std::uint32_t>(m_clock.timeOfDay());
  reply.WriteInt(date);
  reply.WriteInt(time);
  reply.WriteInt(m_market.TradingDate());
  reply.WriteInt(time);
  for (int i = 0; i < 5; ++i) reply.WriteInt(DownloadReadyDate(m_market, static_cast<int>(time)));
}

bool CSimSession::PushUpdates() {
  const int hhmmss = m_clock.timeOfDay();
  const auto send = [this](const CPacketHeader& request, const CBuffer& reply) {
    return SendReply(request, request.type, reply);
  };
  return m_grids.Push(hhmmss, send) && m_snapshots.Push(hhmmss, send) && m_series.Push(hhmmss, send) &&
         m_ranks.Push(hhmmss, send) && m_sectors.Push(hhmmss, send) &&
         m_industries.Push(hhmmss, send) && m_level2.Push(hhmmss, send);
}

bool CSimSession::SendSessionNotice(std::uint8_t code) {
  const CPacketHeader request = CPacketHeader::Unnumbered();
  CBuffer body;
  body.WriteByte(code);
  return SendReply(request, kTypeSessionNotice, body);
}

void CSimSession::AnswerKeyList(CBuffer& body, CBuffer& reply) {
  const std::uint32_t counter = body.ReadInt();
  body.ReadInt();  // current stock
  const auto field = static_cast<std::int16_t>(body.ReadShort());
  const std::uint8_t direction = body.ReadByte();
  std::vector<std::uint32_t> ids;
  if (body.ReadByte() == 1) {
    const auto kind = static_cast<std::int8_t>(body.ReadByte());
    if (kind <= 0) {
      const std::uint16_t n = body.ReadShort();
      if (std::uint64_t{n} * 4 > body.GetSize()) throw CStreamError(-1);
      for (std::uint16_t i = 0; i < n; ++i) ids.push_back(body.ReadInt());
    } else if (kind == 1) {
      const std::uint32_t mask = body.ReadInt();
      for (const CSimSecurity& s : m_market.Securities())
        if (s.category & mask) ids.push_back(s.id);
    }
  }
  // The ranking: by the last price's change against the previous close.
  if (field != -1 && direction != 0) {
    const int hhmmss = m_clock.timeOfDay();
    std::vector<std::pair<double, std::uint32_t>> ranked;
    for (const std::uint32_t id : ids) {
      const CSimSecurity* s = m_market.Find(id);
      double change = 0;
      if (s != nullptr && s->prevClose != 0) {
        const double last = static_cast<double>(m_market.SnapshotAt(id, hhmmss)[CQuoteSnapshot::kLast]) * s->priceScale;
        change = last == 0 ? 0 : last / s->prevClose - 1;
      }
      ranked.emplace_back(direction == 1 ? -change : change, id);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < ranked.size(); ++i) ids[i] = ranked[i].second;
  }
  ids.resize(std::min<std::size_t>(ids.size(), 0x7FFF));
  reply.WriteInt(counter);
  reply.WriteShort(static_cast<std::uint16_t>(ids.size()));
  for (const std::uint32_t id : ids) reply.WriteInt(id);
}

bool CSimSession::SendReply(const CPacketHeader& request, std::uint16_t type, const CBuffer& body) {
  CPacketHeader h = CPacketHeader::Unnumbered();
  h.type = type;
  h.requestId = request.requestId;
  CBuffer packet;
  if (!m_keysSent) {
    WriteHeader(packet, h);
    if (!AppendKeyPacket(packet, body)) return false;
    m_keysSent = true;
  } else {
    h.bodyLength = body.GetSize();
    WriteHeader(packet, h);
    packet.Write(body.GetData(), body.GetSize());
    if (m_codec.Encode(kEncodingXor, packet) != 0) return false;
  }
  Frame(packet);
  return true;
}

bool CSimSession::AppendKeyPacket(CBuffer& packet, const CBuffer& payload) {
  // The key block: AES key bits, key, initial counter, XOR key length and XOR key.
  const std::vector<std::uint8_t> aesKey = RandomBytes(kAesBits / 8);
  const std::vector<std::uint8_t> counter = RandomBytes(16);
  const std::vector<std::uint8_t> xorKey = RandomBytes(kXorKeyLength);
  std::vector<std::uint8_t> block{static_cast<std::uint8_t>(kAesBits & 0xFF), static_cast<std::uint8_t>(kAesBits >> 8)};
  block.insert(block.end(), aesKey.begin(), aesKey.end());
  block.insert(block.end(), counter.begin(), counter.end());
  block.push_back(static_cast<std::uint8_t>(xorKey.size()));
  block.insert(block.end(), xorKey.begin(), xorKey.end());
  const std::vector<std::uint8_t> sealed = m_key.SignBlock(block);
  if (sealed.empty() || sealed.size() > 0xFF) return false;
  if (m_codec.Aes().Init(aesKey.data(), kAesBits, counter.data()) != 0) return false;
  if (m_codec.Xor().SetKey(xorKey.data(), kXorKeyLength) != 0) return false;

  std::vector<std::uint8_t> plain(payload.GetData(), payload.GetData() + payload.GetSize());
  const std::uint16_t checksum = BodyChecksum(plain.data(), plain.size());
  m_codec.Xor().Apply(plain.data(), static_cast<int>(plain.size()));
  packet.WriteByte(static_cast<std::uint8_t>(sealed.size()));
  packet.Write(sealed.data(), static_cast<std::uint32_t>(sealed.size()));
  packet.Write(plain.data(), static_cast<std::uint32_t>(plain.size()));
  CPacketHeader h = CPacketHeader::FromBytes(packet.GetData());
  h.bodyLength = packet.GetSize() - CPacketHeader::kSize;
  h.encodingWord = static_cast<std::uint16_t>(kEncodingKeyXor | (checksum << 4));
  h.ToBytes(packet.GetData());
  return true;
}

void CSimSession::Frame(const CBuffer& packet) {
  if (m_parser.Tunnelled()) {
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                             std::to_string(packet.GetSize()) + "\r\n\r\n";
    m_output.Write(head.data(), static_cast<std::uint32_t>(head.size()));
  }
  m_output.Write(packet.GetData(), packet.GetSize());
}
