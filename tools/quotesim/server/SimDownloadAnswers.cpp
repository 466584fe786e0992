#include "tools/quotesim/server/SimDownloadAnswers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "core/goods/Goods.h"
#include "core/goods/SecurityId.h"
#include "core/streams/BitStream.h"
#include "core/streams/Coder.h"
#include "core/streams/LzhufCodec.h"
#include "net/protocol/RequestTypes.h"
#include "platform/base/Encoding.h"
#include "tools/quotesim/codec/BarEncoder.h"
#include "tools/quotesim/codec/DailyDataEncoder.h"
#include "tools/quotesim/codec/PackageSigner.h"
#include "tools/quotesim/market/SimBars.h"
#include "tools/quotesim/market/SimFundamentals.h"
#include "tools/quotesim/market/SimBoards.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimF10Files.h"
#include "tools/quotesim/server/SimQuoteEncoding.h"

namespace {

constexpr std::uint32_t kShortChunk = 60000;  // code list and files: u16 chunk lengths
constexpr std::uint32_t kLongChunk = 65536;   // history and packages: u32 chunk lengths
constexpr std::uint32_t kStampTime = 153000;
constexpr int kCloseTime = 150000;

using Bytes = std::vector<std::uint8_t>;
using Digest = std::array<std::uint8_t, 16>;

Bytes Pack(const Bytes& plain) {
  CLzhufCodec codec;
  codec.SetInput(plain.data(), static_cast<std::uint32_t>(plain.size()));
  if (plain.empty() || codec.Encode() == 0) return {};
  return {codec.GetOutput(), codec.GetOutput() + codec.GetOutputLength()};
}

Bytes Of(const CBuffer& b) { return b.GetLength() == 0 ? Bytes{} : Bytes{b.GetData(), b.GetData() + b.GetLength()}; }

Digest Md5(const Bytes& data) {
  Digest d{};
  CMD5Coder::EncodeMD5Raw(data.data(), data.size(), d.data());
  return d;
}

// A chunked transfer with u16 chunk lengths; file downloads carry stamps after the size.
std::vector<CBuffer> ShortChunks(const Bytes& data, bool stamps, std::uint32_t date) {
  std::vector<CBuffer> out;
  std::size_t at = 0;
  do {
    CBuffer packet;
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(kShortChunk, data.size() - at));
    packet.WriteByte(at == 0 ? 1 : 0);
    if (at == 0) {
      packet.WriteInt(static_cast<std::uint32_t>(data.size()));
      if (stamps) {
        packet.WriteInt(date);
        packet.WriteInt(kStampTime);
      }
    }
    packet.WriteShort(static_cast<std::uint16_t>(n));
    if (n > 0) packet.Write(data.data() + at, n);
    at += n;
    out.push_back(std::move(packet));
  } while (at < data.size());
  return out;
}

// A transfer with u32 chunk lengths; the start packet's head comes from the caller (it gets the
// digest to announce). When the terminal already holds exactly this data, one end packet without a
// start. The faults of the settings apply.
std::vector<CBuffer> LongChunks(const Bytes& data, std::uint32_t heldSize, const Digest& heldDigest,
                                const std::function<void(CBuffer&, const Digest&)>& head) {
  const Digest digest = Md5(data);
  std::vector<CBuffer> out;
  if (heldSize == data.size() && heldDigest == digest && DownloadSettings().fault == SimDownloadFault::kNone) {
    CBuffer packet;
    packet.WriteByte(4);
    packet.WriteInt(0);
    out.push_back(std::move(packet));
    return out;
  }
  Digest announced = digest;
  if (DownloadSettings().fault == SimDownloadFault::kSpoilMd5) announced[0] ^= 0xFF;
  std::size_t at = 0;
  do {
    CBuffer packet;
    const bool cut = DownloadSettings().fault == SimDownloadFault::kCut && data.size() > 1;
    // A cut transfer ends with the end flag after half of its data, or its first chunk.
    const std::size_t want = cut ? std::min<std::size_t>(kLongChunk, data.size() / 2) : kLongChunk;
    const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(want, data.size() - at));
    const bool last = at + n >= data.size() || cut;
    packet.WriteByte(static_cast<std::uint8_t>((at == 0 ? 2 : 0) | (last ? 4 : 0)));
    if (at == 0) head(packet, announced);
    packet.WriteInt(n);
    if (n > 0) packet.Write(data.data() + at, n);
    at += n;
    out.push_back(std::move(packet));
    if (cut) break;
  } while (at < data.size());
  return out;
}

std::string GbkName(const CSimSecurity& s) {
  std::string gbk = Utf8ToGbk(s.name);
  gbk.resize(8, '\0');
  return gbk;
}

std::vector<CBuffer> StockList(const CSimMarket& market) {
  CBuffer plain;
  for (const CSimSecurity& s : market.Securities()) {
    plain.WriteInt(s.id);
    plain.Write(GbkName(s).data(), 8);
  }
  return ShortChunks(Pack(Of(plain)), false, 0);
}

std::vector<const CSimSecurity*> Shares(const CSimMarket& market, std::size_t limit) {
  std::vector<const CSimSecurity*> out;
  for (const CSimSecurity& s : market.Securities()) {
    if (s.simClass == SimClass::kShare && out.size() < limit) out.push_back(&s);
  }
  return out;
}

Bytes FileKind(const CSimMarket& market, std::uint8_t kind) {
  CBuffer plain;
  const std::uint32_t date = market.TradingDate();
  switch (kind) {
    case 1:  // a cash dividend a year ago for the first shares
      for (const CSimSecurity* s : Shares(market, 20)) {
        plain.WriteInt(s->id);
        plain.WriteInt(date - 10000);
        const std::uint64_t cash = 1500000;
        plain.WriteInt(static_cast<std::uint32_t>(cash));
        plain.WriteInt(static_cast<std::uint32_t>(cash >> 32));
        for (int i = 0; i < 6; ++i) plain.WriteInt(0);
        for (int i = 0; i < 4; ++i) plain.WriteInt(0);
      }
      break;
    case 2:  // the latest report of every stock
      for (const CSimSecurity& s : market.Securities()) {
        const CJbmRecord r = SimFundamentals(market.Seed(), s, date);
        if (r.id != 0) r.Write(plain);
      }
      break;
    case 5:  // the server boards of each class with their members
      for (int c = 0; c < 3; ++c) {
        const std::vector<CSimBoard>& boards = SimBoardsOf(market).OfClass(c);
        plain.WriteShort(static_cast<std::uint16_t>(boards.size()));
        for (const CSimBoard& board : boards) {
          plain.WriteString(board.name);
          plain.WriteShort(static_cast<std::uint16_t>(board.members.size()));
          for (std::uint32_t id : board.members) plain.WriteInt(id);
        }
      }
      break;
    case 6: {
      const std::string text = Utf8ToGbk("模拟行情服务器: 今日收盘数据已备好。");
      plain.Write(text.data(), static_cast<std::uint32_t>(text.size()));
      break;
    }
    case 11:
      for (const CSimSecurity* s : Shares(market, 3)) {
        plain.WriteInt(s->id);
        plain.WriteInt(date);
      }
      break;
    case 12: {  // the ids and names of the server boards
      const CSimBoards& boards = SimBoardsOf(market);
      plain.WriteShort(static_cast<std::uint16_t>(boards.OfClass(0).size() + boards.OfClass(1).size() + boards.OfClass(2).size()));
      for (int c : {0, 1, 2})
        for (const CSimBoard& board : boards.OfClass(c)) {
          plain.WriteInt(board.id);
          plain.WriteString(board.name);
        }
      break;
    }
    default: break;
  }
  return Pack(Of(plain));
}

// The bars of one board's stocks, one stock per packet, then the end.
std::vector<CBuffer> BarDownload(const CSimMarket& market, std::uint8_t kind, const std::vector<std::uint32_t>& ids,
                                 std::uint32_t from, std::uint32_t to) {
  std::vector<CBuffer> out;
  std::vector<const CSimSecurity*> stocks;
  for (std::uint32_t id : ids) {
    if (const CSimSecurity* s = market.Find(id)) stocks.push_back(s);
  }
  const int minutes = kind == 1 ? 1 : kind == 2 ? 5 : 30;
  for (std::size_t i = 0; i < stocks.size(); ++i) {
    const CSimSecurity& s = *stocks[i];
    std::vector<CBarRecord> bars = kind == 0 ? simbars::DayBars(market.Seed(), s, market.TradingDate(), 250)
                                             : simbars::MinuteBars(market.Seed(), s, market.TradingDate(), minutes, 3);
    std::erase_if(bars, [&](const CBarRecord& b) {
      const std::uint32_t day = kind == 0 ? b.time : b.time / 10000 + 20000000;
      return (from != 0 && day < from) || (to != 0 && day > to);
    });
    CBuffer packet;
    packet.WriteByte(1);
    CBitStream bits(&packet, false);
    bits.WriteBit(false);
    bits.WriteBit(true);
    EncodeSmallCount(bits, static_cast<std::int32_t>(stocks.size()));
    EncodeSmallCount(bits, static_cast<std::int32_t>(i));
    bits.WriteBit(true);
    bits.WriteBits(s.id, 32);
    try {
      EncodeBars(bits, bars, s.priceScale, kind + 1);
    } catch (const std::out_of_range&) {
      std::fprintf(stderr, "quotesim: bars of %u cannot be coded\n", s.id);
      continue;
    }
    bits.WriteBit(true);
    out.push_back(std::move(packet));
  }
  CBuffer end;
  end.WriteByte(0);
  CBitStream bits(&end, false);
  bits.WriteBit(true);
  out.push_back(std::move(end));
  return out;
}

// Each stock's packed company information in packets of at most a short chunk: the first opens
// the stock, the last closes it; then the end.
std::vector<CBuffer> F10Download(const CSimMarket& market, const std::vector<std::uint32_t>& ids) {
  std::vector<CBuffer> out;
  std::uint16_t done = 0;
  for (std::uint32_t id : ids) {
    const CSimSecurity* s = market.Find(id);
    if (s == nullptr) continue;
    const Bytes packed = Pack(SimF10Pair(market.Seed(), *s, market.TradingDate()));
    std::size_t at = 0;
    do {
      const auto n = static_cast<std::uint16_t>(std::min<std::size_t>(kShortChunk, packed.size() - at));
      const bool first = at == 0, last = at + n >= packed.size();
      CBuffer packet;
      packet.WriteByte(static_cast<std::uint8_t>((first ? 2 | 4 : 0) | (last ? 8 : 0)));
      if (first) {
        packet.WriteShort(static_cast<std::uint16_t>(ids.size()));
        packet.WriteShort(++done);
        packet.WriteInt(id);
        packet.WriteInt(static_cast<std::uint32_t>(packed.size()));
      }
      packet.WriteShort(n);
      packet.Write(packed.data() + at, n);
      at += n;
      out.push_back(std::move(packet));
    } while (at < packed.size());
  }
  CBuffer end;
  end.WriteByte(1);
  out.push_back(std::move(end));
  return out;
}

// The day's file of one market and kind: every security of the market with its last close and
// its bit stream.
Bytes HistoryFile(const CSimMarket& market, std::uint8_t marketId, std::uint8_t kind) {
  std::vector<const CSimSecurity*> stocks;
  for (const CSimSecurity& s : market.Securities()) {
    if (s.market == marketId) stocks.push_back(&s);
  }
  CBuffer plain;
  plain.WriteShort(0);
  plain.WriteInt(static_cast<std::uint32_t>(stocks.size()));
  for (const CSimSecurity* s : stocks) {
    plain.WriteInt(s->id);
    plain.WriteInt(s->prevClose);
    CBitStream bits(&plain, false);
    if (kind == 0) {
      CGoods goods;
      market.FillGoods(goods, s->id);
      if (s->market == kMarketFutures) {
        EncodeFuturesDailyData(bits, goods, s->priceScale);
      } else {
        EncodeDailyData(bits, goods, s->priceScale, true);
      }
      const CQuoteSnapshot q = market.SnapshotAt(s->id, kCloseTime);
      const QuoteForm form = SimQuoteForm(*s);
      if (s->market == kMarketHongKong) {
        EncodeHKQuote(bits, q, s->prevClose, nullptr, form);
      } else if (s->market == kMarketFutures) {
        EncodeFuturesQuote(bits, q, s->prevClose, nullptr, form);
      } else {
        EncodeShareQuote(bits, q, s->prevClose, nullptr, s->market, form);
      }
    } else {
      const int minutes = kind == 2 ? 1 : kind == 3 ? 5 : 30;
      std::vector<CBarRecord> bars = simbars::MinuteBars(market.Seed(), *s, market.TradingDate(), minutes, 1);
      EncodeBars(bits, bars, s->priceScale, kind);
    }
  }
  return Pack(Of(plain));
}

std::vector<CBuffer> History(const CSimMarket& market, CBuffer& body) {
  const std::uint8_t marketId = body.ReadByte();
  const std::uint8_t kind = body.ReadByte();
  const std::uint32_t size = body.ReadInt();
  body.ReadInt();
  Digest held{};
  body.Read(held.data(), 16);
  // Intraday minutes are not generated: their file holds no stocks.
  const Bytes data = kind >= 2 && kind <= 4 ? HistoryFile(market, marketId, kind)
                     : kind == 0            ? HistoryFile(market, marketId, 0)
                                            : Pack(Bytes{0, 0, 0, 0, 0, 0});
  return LongChunks(data, size, held, [&](CBuffer& packet, const Digest& digest) {
    packet.WriteInt(static_cast<std::uint32_t>(data.size()));
    packet.Write(digest.data(), 16);
  });
}

std::vector<CBuffer> Package(const CSimMarket& market, CBuffer& body) {
  const std::uint32_t kind = body.ReadInt();
  const std::uint32_t size = body.ReadInt();
  body.ReadInt();
  Digest held{};
  body.Read(held.data(), 16);
  Bytes payload(200000);
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 31 + kind);
  payload[0] = 'M';
  payload[1] = 'Z';
  const Bytes package = SignPackage(payload, DownloadSettings().packageKeyFile);
  return LongChunks(package, size, held, [&](CBuffer& packet, const Digest& digest) {
    packet.WriteInt(market.TradingDate());
    packet.WriteInt(kStampTime);
    packet.WriteInt(static_cast<std::uint32_t>(package.size()));
    packet.Write(digest.data(), 16);
  });
}

}  // namespace

SimDownloadSettings& DownloadSettings() {
  static SimDownloadSettings settings;
  return settings;
}

bool IsDownloadRequest(std::uint16_t type) {
  switch (type) {
    case kTypeStockList:
    case kTypeFileDownload:
    case kTypeStockDownloadA:
    case kTypeStockDownloadB:
    case kTypeVersionNotice:
    case kTypeHistory:
    case kTypeUpdatePackage: return true;
    default: return false;
  }
}

std::vector<CBuffer> AnswerDownloadRequest(const CSimMarket& market, std::uint16_t type, CBuffer& body) {
  switch (type) {
    case kTypeStockList:
      body.ReadInt();
      body.ReadShort();
      return StockList(market);
    case kTypeFileDownload: {
      const std::uint8_t kind = body.ReadByte();
      return ShortChunks(FileKind(market, kind), true, market.TradingDate());
    }
    case kTypeStockDownloadA:
    case kTypeStockDownloadB: {
      const std::uint8_t kind = body.ReadByte();
      const std::uint32_t mask = body.ReadInt();
      std::vector<std::uint32_t> ids(body.ReadShort());
      for (std::uint32_t& id : ids) id = body.ReadInt();
      body.ReadInt();
      body.ReadInt();
      const std::uint32_t from = body.ReadInt();
      const std::uint32_t to = body.ReadInt();
      if (ids.empty() && mask != 0) {
        for (const CSimSecurity& s : market.Securities()) {
          if ((s.category & mask) != 0) ids.push_back(s.id);
        }
      }
      return kind == 4 ? F10Download(market, ids) : BarDownload(market, kind, ids, from, to);
    }
    case kTypeVersionNotice: {
      // A version after the terminal's own (year, month, day and a build number), so that
      // "升级..." finds an update to offer.
      CBuffer reply;
      reply.WriteInt(2026123101);
      reply.WriteInt(0);
      reply.WriteInt(0);
      std::vector<CBuffer> out;
      out.push_back(std::move(reply));
      return out;
    }
    case kTypeHistory: return History(market, body);
    case kTypeUpdatePackage: return Package(market, body);
    default: return {};
  }
}

std::uint32_t DownloadReadyDate(const CSimMarket& market, int timeOfDay) {
  return timeOfDay >= kCloseTime ? market.TradingDate() : 0;
}
