// Writes seed inputs for the fuzz targets from the quote server's generated market: its quotes,
// daily data, list rows and size distributions through the server's encoders, and the packets a
// server session sends for snapshot requests, each in the input layout of its target; the stored
// state records of the panel frame and the Level-2 panels showing one of its shares; and the
// replies of the Level-2 statistics and market lists.
//   fuzz_seed_corpus <corpus folder>
#include <QApplication>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "core/streams/LzhufCodec.h"
#include "fuzz/support/PanelOwnerView.h"
#include "level2/base/Level2SubPanels.h"
#include "level2/book/BlockPriceTable.h"
#include "level2/queue/BlockOrderQueue.h"
#include "level2/ticks/BlockBargain.h"
#include "level2/ticks/BlockTickList.h"
#include "level2/ticks/BlockTickList2.h"
#include "net/protocol/PacketCodec.h"
#include "net/protocol/PacketCutter.h"
#include "net/protocol/ServerKey.h"
#include "net/protocol/SnapshotRequest.h"
#include "net/series/ListRowDecoder.h"
#include "panels/frame/BlockFrame.h"
#include "panels/sectors/SectorSubPanels.h"
#include "platform/base/Encoding.h"
#include "tools/quotesim/codec/DailyDataEncoder.h"
#include "tools/quotesim/codec/ListRowEncoder.h"
#include "tools/quotesim/codec/SizeDistEncoder.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimQuoteEncoding.h"
#include "tools/quotesim/server/SimServerKey.h"
#include "tools/quotesim/server/SimSession.h"
#include "tools/quotesim/server/level2/SimBigTradeAnswers.h"
#include "tools/quotesim/server/level2/SimCancelAnswers.h"
#include "tools/quotesim/server/level2/SimFocusAnswers.h"
#include "tools/quotesim/server/level2/SimLevel2Tapes.h"
#include "tools/quotesim/server/level2/SimMainForceAnswers.h"
#include "tools/quotesim/server/level2/SimPackedParts.h"
#include "tools/quotesim/server/level2/SimSizeDistAnswers.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using S = CQuoteSnapshot;

// Builds a generated market, sends its data through the simulator's encoders and answerers, and
// saves each result in the folder of the fuzz target that reads it. main hands one Corpus and the
// same market to the Add functions in turn. An input is mostly a leading selector or flags byte,
// sometimes a held record, then the encoded bytes; this layout has to match what the target's
// entry point takes apart, so both sides change together. The times are used in neighbouring
// pairs, the earlier giving the held quote and the later the message.
constexpr int kTimes[] = {93000, 93003, 100000, 100003, 130006, 145957};

// Numbers the inputs per target, so every folder starts at market-00. A second run into the same
// root overwrites files of the same name, but leaves extra ones from an earlier, larger run in
// place.
class Corpus {
 public:
  explicit Corpus(fs::path root) : m_root(std::move(root)) {}

  void Add(const std::string& target, const Bytes& input) {
    const fs::path dir = m_root / target;
    fs::create_directories(dir);
    char name[32];
    // A target not seen before starts at 0, because the map creates its counter on first use. Two
    // digits are a minimum: the 101st input is named market-100.
    std::snprintf(name, sizeof name, "market-%02d", m_counts[target]++);
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(input.data()),
                                                      static_cast<std::streamsize>(input.size()));
  }
  int Count(const std::string& target) { return m_counts[target]; }

 private:
  fs::path m_root;
  std::map<std::string, int> m_counts;
};

// The bytes are copied, so the result stays valid after the buffer is gone.
Bytes Of(const CBuffer& b) { return Bytes(b.GetData(), b.GetData() + b.GetLength()); }
// Copies memory as it lies, in the host's byte order, which is what the targets' memcpy expects.
// The length n is in bytes, not in elements.
void Append(Bytes& to, const void* data, std::size_t n) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  to.insert(to.end(), p, p + n);
}

// Securities of one market class, a few of each.
std::vector<const CSimSecurity*> Pick(const CSimMarket& market, SimClass c, std::size_t n) {
  // The pointers lead into the market's own list, so they must not outlive it. The result follows
  // market order and is shorter than n when the class has fewer securities.
  std::vector<const CSimSecurity*> out;
  for (const CSimSecurity& s : market.Securities()) {
    if (s.simClass == c && out.size() < n) out.push_back(&s);
  }
  return out;
}

// Funds and indexes go to the share target, as does any market other than Hong Kong and futures.
// QuoteMessage picks its encoder by the same split; if the two differed, a message would land with
// the wrong decoder.
const char* QuoteTarget(const CSimSecurity& s) {
  if (s.market == kMarketHongKong) return "fuzz_net_hk_quote";
  if (s.market == kMarketFutures) return "fuzz_net_futures_quote";
  return "fuzz_net_share_quote";
}

// A quote message of s at time t, in full (the targets' last close is 10,000 × the flags' high
// nibble) or as the change from t0; empty when the format cannot carry the change.
Bytes QuoteMessage(const CSimMarket& market, const CSimSecurity& s, int t, const CQuoteSnapshot* previous,
                   std::uint32_t lastClose) {
  const CQuoteSnapshot q = market.SnapshotAt(s.id, t);
  CBuffer b;
  CBitStream bits(&b, false);
  const QuoteForm form = SimQuoteForm(s);
  try {
    if (s.market == kMarketHongKong) {
      EncodeHKQuote(bits, q, lastClose, previous, form);
    } else if (s.market == kMarketFutures) {
      EncodeFuturesQuote(bits, q, lastClose, previous, form);
    } else {
      EncodeShareQuote(bits, q, lastClose, previous, s.market, form);
    }
  } catch (const std::out_of_range&) {
    // Just this exception means that the change cannot be carried. Other standard exceptions
    // travel up to main and end the run.
    return {};
  }
  return Of(b);
}

// Takes four shares and two securities of each other class, and writes up to three inputs per time
// pair: the full quote, the change with its previous quote in front, and the change alone for the
// bit-stream target.
void AddQuotes(Corpus& corpus, const CSimMarket& market) {
  for (SimClass c : {SimClass::kShare, SimClass::kFund, SimClass::kIndex, SimClass::kHongKong, SimClass::kFutures}) {
    for (const CSimSecurity* s : Pick(market, c, c == SimClass::kShare ? 4 : 2)) {
      // The previous close is rounded to a multiple of 10,000 that fits the flags' high nibble:
      // 123,456 gives 12, so the flags are 0xC0 and the target works out 120,000 again. The clamp
      // turns 2,000 into 1 and 300,000 into 15; beyond 15 the shift would lose bits in the byte.
      const std::uint32_t k = std::clamp<std::uint32_t>((s->prevClose + 5000) / 10000, 1, 15);
      // The index takes 1, 3 and 5, giving the pairs 93000 to 93003, 100000 to 100003 and 130006
      // to 145957.
      for (std::size_t i = 1; i < std::size(kTimes); i += 2) {
        // In full, then as the change since the time before.
        Bytes full{static_cast<std::uint8_t>(k << 4)};
        const Bytes m = QuoteMessage(market, *s, kTimes[i], nullptr, 10000 * k);
        Append(full, m.data(), m.size());
        corpus.Add(QuoteTarget(*s), full);
        const CQuoteSnapshot p = market.SnapshotAt(s->id, kTimes[i - 1]);
        const Bytes change = QuoteMessage(market, *s, kTimes[i], &p, 10000 * k);
        // A change is also left out when the earlier quote has time 0; the full quote has been
        // added by then.
        if (change.empty() || p[S::kTime] == 0) continue;
        // Bit 0 tells QuoteFuzzInput that a previous quote comes before the message; with k = 12
        // the byte is 0xC1.
        Bytes in{static_cast<std::uint8_t>(k << 4 | 1)};
        // Must be exactly as many bytes as QuoteFuzzInput copies out, or the message would start
        // at the wrong offset.
        Append(in, p.words.data(), sizeof p.words);
        Append(in, change.data(), change.size());
        corpus.Add(QuoteTarget(*s), in);
        // The same message as plain bits for the prefix-code decoder.
        Bytes raw{static_cast<std::uint8_t>(i * 0x1B)};
        Append(raw, change.data(), change.size());
        corpus.Add("fuzz_bit_stream_decode", raw);
      }
    }
  }
}

// A record's quotes at successive times as a snapshot reply sends them: each message followed by
// its detail flag (none).
void AddSnapshotRecords(Corpus& corpus, const CSimMarket& market) {
  for (SimClass c : {SimClass::kShare, SimClass::kFund, SimClass::kIndex, SimClass::kHongKong, SimClass::kFutures}) {
    for (const CSimSecurity* s : Pick(market, c, 2)) {
      const CQuoteSnapshot first = market.SnapshotAt(s->id, kTimes[0]);
      // The target reads the market back from bits 1 to 3, and 0x10 gives its goods level flag 2.
      // Market 1 with detail becomes 1 + 2 + 16 = 0x13, and (0x13 >> 1) & 7 is 1 again.
      Bytes in{static_cast<std::uint8_t>(1 | (s->market % 6) << 1 | (IsDetailClass(c) ? 0x10 : 0))};
      Append(in, first.words.data(), sizeof first.words);
      CQuoteSnapshot p = first;
      for (std::size_t i = 1; i < 4; ++i) {
        // The last close has to be 10,000, the fixed value the snapshot target puts in its goods
        // record.
        const Bytes m = QuoteMessage(market, *s, kTimes[i], &p, 10000);
        // Later messages build on this one, so the chain stops here instead of skipping a link.
        // What was gathered so far is still written.
        if (m.empty()) break;
        Append(in, m.data(), m.size());
        in.push_back(0);
        // The quote just sent becomes the base of the next change, in step with a decoder that
        // keeps the last snapshot.
        p = market.SnapshotAt(s->id, kTimes[i]);
      }
      corpus.Add("fuzz_net_snapshot", in);
    }
  }
}

// Hong Kong securities are left out. Futures get their own form alone, and the other classes get
// the short form and the long form with and without the skip flag.
void AddDailyData(Corpus& corpus, const CSimMarket& market) {
  for (SimClass c : {SimClass::kShare, SimClass::kFund, SimClass::kIndex, SimClass::kFutures}) {
    for (const CSimSecurity* s : Pick(market, c, 3)) {
      CGoods g;
      market.FillGoods(g, s->id);
      g.lastClose = 10000;  // the target's
      g.reserved2 = market.TradingDate();
      // Every call starts a new buffer and bit stream, so no form begins in the middle of
      // another's last byte.
      const auto encode = [&](std::uint8_t flags, auto write) {
        CBuffer b;
        CBitStream bits(&b, false);
        write(bits);
        Bytes in{flags};
        const Bytes m = Of(b);
        Append(in, m.data(), m.size());
        corpus.Add("fuzz_net_daily_data", in);
      };
      if (c == SimClass::kFutures) {
        // Flags of 4 make the target compute ((4 >> 1) & 3) % 3 = 2, its futures case.
        encode(2 << 1, [&](CBitStream& bits) { EncodeFuturesDailyData(bits, g, s->priceScale); });
        continue;
      }
      // Flags 0 lead to the target's case 0, 2 to case 1, and 0x12 to case 1 with the skip flag
      // set.
      encode(0, [&](CBitStream& bits) { EncodeDailyDataShort(bits, g, s->priceScale); });
      encode(1 << 1, [&](CBitStream& bits) { EncodeDailyData(bits, g, s->priceScale, false); });
      encode(1 << 1 | 0x10, [&](CBitStream& bits) { EncodeDailyData(bits, g, s->priceScale, true); });
    }
  }
}

// A list row of a security's quote: prices, volumes, amounts and counts in the slots.
CGridRow RowOf(const CQuoteSnapshot& q, const CSimSecurity& s) {
  CGridRow row{};
  // Volume and amount are held in a packed word and must be unpacked before they can be divided.
  const std::int64_t volume = CompactNumber().SetWord(q[S::kVolume]).GetValue();
  const std::int64_t amount = CompactNumber().SetWord(q[S::kAmount]).GetValue();
  // The position in this array is the slot number, so moving an entry changes which slot it fills.
  const std::int64_t values[24] = {s.totalShares / 1000000, s.floatShares / 1000000, volume / 10000, amount / 10000,
                                   s.avgVolume5 / 10000, s.volume4 / 10000, q[S::kStrength], q[S::kLast] - s.PrevCloseWire(),
                                   q[S::kHigh], q[S::kLow], q[S::kLast] % 512, q[S::kLast], q[S::kTrades] % 4000,
                                   q[S::kLast], q[S::kEarlierPrice] % 256 - 128, q[S::kOpen] % 64, q[S::kQuoteFlag] & 7,
                                   q[S::kTrades] % 500, q[S::kTrades], volume % 4000000, q[S::kHigh] - q[S::kLow], s.code,
                                   amount / 100000, s.mainNetBuy4 / 10000};
  for (int i = 0; i < 24; ++i) row[static_cast<std::size_t>(i)].SetValue(values[i]);
  return row;
}

void AddGridRows(Corpus& corpus, const CSimMarket& market) {
  // Together the lists name every slot from 0 to 23 except 11 and 13.
  const std::vector<std::uint16_t> slotLists[] = {{0, 1, 2, 3}, {6, 7, 8, 9, 10, 12, 14}, {15, 16, 17, 18, 19, 20, 21},
                                                  {22, 23, 4, 5}};
  int n = 0;
  for (const CSimSecurity* s : Pick(market, SimClass::kShare, 6)) {
    // Six shares take lists 0, 1, 2, 3, 0 and 1.
    const std::vector<std::uint16_t>& slots = slotLists[n++ % std::size(slotLists)];
    const CGridRow held = RowOf(market.SnapshotAt(s->id, 100000), *s);
    const CGridRow row = RowOf(market.SnapshotAt(s->id, 100003), *s);
    // The null pointer gives a row on its own, the second pass a row against the held one. The
    // cast gives both elements one type, without which the list's type could not be deduced.
    for (const CGridRow* h : {static_cast<const CGridRow*>(nullptr), &held}) {
      CBuffer b;
      CBitStream bits(&b, false);
      EncodeGridRow(bits, row, h, slots);
      // The count goes on in the same bit stream with no new start, because the target reads it
      // from where the row ended.
      EncodeGridCode(bits, static_cast<std::int32_t>(market.Securities().size()));
      // The target takes the slot count modulo 32, so a list must stay shorter than that.
      Bytes in{static_cast<std::uint8_t>(h != nullptr ? 1 : 0), static_cast<std::uint8_t>(slots.size())};
      Append(in, slots.data(), 2 * slots.size());
      if (h != nullptr) Append(in, h->data(), sizeof *h);
      const Bytes m = Of(b);
      Append(in, m.data(), m.size());
      corpus.Add("fuzz_net_grid_row", in);
    }
  }
}

// A day's trades by order size, spread from the quote's volume and trades.
CSizeDistRecord DistributionOf(const CQuoteSnapshot& q) {
  CSizeDistRecord r;
  const std::int64_t volume = CompactNumber().SetWord(q[S::kVolume]).GetValue();
  const std::uint32_t trades = q[S::kTrades];
  for (std::size_t i = 0; i < 25; ++i) {
    // The weight rises from 75 at index 0 to 196 at index 11 and falls to 27 at index 24, so the
    // middle sizes get the most.
    const auto share = static_cast<std::int64_t>(25 - i) * static_cast<std::int64_t>(i + 3);
    // The weight is 64 bits wide, so the product is formed in 64 bits before the division: 2,000
    // trades at weight 75 give 75. The volumes below are packed back into words, while the counts
    // stay plain.
    r.tradeCounts[i] = static_cast<std::uint32_t>(trades * share / 2000);
    r.tradeVolumes[i] = CompactNumber(volume * share / 2000).GetWord();
    r.orderCounts[i] = r.tradeCounts[i] / 2 + static_cast<std::uint32_t>(i);
    r.orderVolumes[i] = CompactNumber(volume * share / 3000).GetWord();
  }
  r.totals = {trades, trades / 2};
  return r;
}

// Each of up to six shares gives a full record and a delta, both describing the later of two times
// in the day.
void AddSizeDistributions(Corpus& corpus, const CSimMarket& market) {
  for (const CSimSecurity* s : Pick(market, SimClass::kShare, 6)) {
    const CSizeDistRecord held = DistributionOf(market.SnapshotAt(s->id, 100000));
    const CSizeDistRecord now = DistributionOf(market.SnapshotAt(s->id, 130006));
    for (bool delta : {false, true}) {
      CBuffer b;
      CBitStream bits(&b, false);
      if (delta) {
        EncodeSizeDistributionDelta(bits, now, held);
      } else {
        EncodeSizeDistribution(bits, now);
      }
      Bytes in{static_cast<std::uint8_t>(delta ? 1 : 0)};
      // The target copies this record back with the same sizeof, so it goes in as raw memory and
      // just when the flag says delta.
      if (delta) Append(in, &held, sizeof held);
      const Bytes m = Of(b);
      Append(in, m.data(), m.size());
      corpus.Add("fuzz_net_size_dist", in);
    }
  }
}

// What a server session sends for snapshot requests of a moving market: the stream as it
// arrives, and each reply's header and plain body.
struct SessionTraffic {
  Bytes stream;
  std::vector<std::pair<CPacketHeader, Bytes>> replies;
};

// Plays both ends of a connection in one process: a terminal codec encodes the requests, the
// session answers, and the same codec decodes the replies. A key that does not load, a dropped
// session or a reply that does not decode throws, and main ends the run.
SessionTraffic RunSession(const CSimMarket& market, const std::string& keyFile) {
  SessionTraffic traffic;
  CSimServerKey key;
  std::string error;
  // The public key is read first; if that fails, Load is not called and the message has no detail
  // after its prefix.
  if (!ReadServerPublicKey() || !key.Load(keyFile, error)) throw std::runtime_error("server key: " + error);
  int now = kTimes[0];
  // The clock holds a reference to now, so assigning now in the loop moves the session's time. For
  // that reason now is declared before the session and outlives it.
  CSimSession session(market, key, CSimSession::Clock{[&] { return now; }, [&] { return market.TradingDate(); }});
  // One codec serves all rounds, because keys are set up on the codec and the replies after the
  // key packet are scrambled.
  CPacketCodec terminal;
  std::vector<std::uint32_t> ids;
  for (std::size_t i = 0; i < market.Securities().size(); i += 23) ids.push_back(market.Securities()[i].id);
  CSnapshotRequest request;
  for (std::size_t i = 0; i < std::size(kTimes); ++i) {
    now = kTimes[i];
    // The request at every other time, answered in full, with fewer keys now and then so that
    // replies differ in length; between, the changes the server pushes to it.
    bool kept = true;
    if (i % 2 == 0) {
      // Rounds 0 and 4 ask for all the ids and round 2 for the second half; rounds 1, 3 and 5 take
      // the push branch.
      request.SetKeys({ids.begin() + (i % 4 == 0 ? 0 : static_cast<std::ptrdiff_t>(ids.size() / 2)), ids.end()});
      CBuffer packet;
      request.Build(packet);
      terminal.Encode(kEncodingPlain, packet);
      kept = session.Receive(packet.GetData(), packet.GetSize());
    } else {
      kept = session.PushUpdates();
    }
    if (!kept) throw std::runtime_error("session dropped");
    // Has to come before the cutting loop, which takes the packets out of this same output.
    Append(traffic.stream, session.Output().GetData(), session.Output().GetSize());
    for (;;) {
      CPacketHeader header = CPacketHeader::Unnumbered();
      CBuffer body;
      if (CutRawPacket(session.Output(), header, body).result != CutResult::kPacket) break;
      if (terminal.Decode(header, body) != 0) throw std::runtime_error("reply does not decode");
      // Stored after decoding, so the header and body are those of the plain reply, ready to be
      // encoded again in another way.
      traffic.replies.emplace_back(header, Bytes(body.GetData(), body.GetData() + body.GetSize()));
    }
    // Anything left uncut is dropped, so the next round's bytes are not appended to the stream
    // twice.
    session.Output().Clear();
  }
  return traffic;
}

// The reply again as a packet of the given encoding, with the keys of the decoder target.
Bytes Packet(const CPacketHeader& header, const Bytes& body, std::uint8_t encoding, CPacketCodec& codec) {
  CBuffer packet;
  CPacketHeader h = header;
  // The length is set from the body given here, and on a copy, so the caller's header stays as it
  // was. Encode then works in place on the header and body together.
  h.bodyLength = static_cast<std::uint32_t>(body.size());
  std::uint8_t head[CPacketHeader::kSize];
  h.ToBytes(head);
  packet.Write(head, sizeof head);
  packet.Write(body.data(), static_cast<std::uint32_t>(body.size()));
  codec.Encode(encoding, packet);
  return Of(packet);
}

// Uses the session's output in three ways: the raw stream for the packet cutter, each reply
// encoded again for the packet decoder, and the larger bodies compressed for the LZHUF decoder.
void AddPackets(Corpus& corpus, const SessionTraffic& traffic) {
  std::uint8_t aesKey[16], counter[16] = {}, xorKey[4] = {0x5A, 0x13, 0xC7, 0x88};
  // A fixed pattern of 3, 14, 25 and so on up to 168, so repeated runs write the same key bytes.
  for (int i = 0; i < 16; ++i) aesKey[i] = static_cast<std::uint8_t>(i * 11 + 3);
  // The replies as they came: the key packet and the scrambled replies after it.
  for (std::uint8_t chunk : {0, 17, 63}) {
    Bytes in{0, chunk};
    Append(in, traffic.stream.data(), traffic.stream.size());
    corpus.Add("fuzz_net_packet_cutter", in);
  }
  // Both gather every reply of the session into one input, so the cutter meets many packets in a
  // row; the tunnel form puts an HTTP response head before each.
  Bytes plain{0, 40}, tunnel{1, 9};
  CPacketCodec plainCodec;
  for (std::size_t r = 0; r < traffic.replies.size(); ++r) {
    const auto& [header, body] = traffic.replies[r];
    const Bytes p = Packet(header, body, kEncodingPlain, plainCodec);
    Append(plain, p.data(), p.size());
    // The length counts the whole encoded packet, its header included, since that is what follows
    // the blank line.
    const std::string response = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(p.size()) + "\r\n\r\n";
    Append(tunnel, response.data(), response.size());
    Append(tunnel, p.data(), p.size());
    // One reply through the body decoder: plain, XOR-scrambled and AES-enciphered.
    const std::uint8_t flags[] = {4, 2 | 4, 1 | 4};  // the target's key-setup bits
    // The replies take turns: the first gets 4 (plain), the second 6 (XOR), the third 5 (AES),
    // then 4 again.
    const std::uint8_t setup = flags[r % 3];
    CPacketCodec sender;
    if ((setup & 1) != 0) sender.Aes().Init(aesKey, 128, counter);
    // Of the three setups, 6 alone has this bit, so the second argument is 1 + 6 % 4 = 3.
    if ((setup & 2) != 0) sender.Xor().SetKey(xorKey, 1 + setup % 4);
    const std::uint8_t encoding = (setup & 1) != 0 ? kEncodingAes : (setup & 2) != 0 ? kEncodingXor : kEncodingPlain;
    const Bytes sent = Packet(header, body, encoding, sender);
    Bytes in{setup};
    // The setup byte, 16 key bytes, 16 counter bytes and 4 XOR bytes make 37 bytes before the
    // packet. They are written even for a plain reply, so the packet's offset stays fixed.
    Append(in, aesKey, 16);
    Append(in, counter, 16);
    Append(in, xorKey, 4);
    Append(in, sent.data(), sent.size());
    corpus.Add("fuzz_net_packet_decode", in);
    // The larger replies as the server compresses them.
    CLzhufCodec lzhuf;
    lzhuf.SetInput(body.data(), static_cast<std::uint32_t>(body.size()));
    // The size is tested first, so a body of 64 bytes or fewer is not compressed at all.
    if (body.size() > 64 && lzhuf.Encode() == 1) {
      corpus.Add("fuzz_lzhuf_decode", Bytes(lzhuf.GetOutput(), lzhuf.GetOutput() + lzhuf.GetOutputLength()));
    }
  }
  // Added after the loop, when both inputs hold all the replies.
  corpus.Add("fuzz_net_packet_cutter", plain);
  corpus.Add("fuzz_net_packet_cutter", tunnel);
}

// The securities' names as the code list carries them.
void AddNames(Corpus& corpus, const CSimMarket& market) {
  std::string text;
  int n = 0;
  for (std::size_t i = 0; i < market.Securities().size(); i += 31) {
    text += Utf8ToGbk(market.Securities()[i].name);
    // Six names make one input; a last group of fewer than six is not written.
    if (++n % 6 == 0) {
      corpus.Add("fuzz_gbk_text", Bytes(text.begin(), text.end()));
      text.clear();
    }
  }
}

// fuzz_panel_state: the panel's kind (0 frame, 1 order queue, 2 price table, 3 and 4 the tick
// lists, 5 the tick-trade panel), then its saved record, all showing the market's first share.
void AddPanelStates(Corpus& corpus, const CSimMarket& market) {
  // With no share in the market, at throws, and main reports it and ends the run.
  const CSimSecurity* share = Pick(market, SimClass::kShare, 1).at(0);
  GoodsFindOrAdd(share->id)->SetName(share->name);
  const int stock = static_cast<int>(share->id);
  // Puts the kind byte before whatever the panel saves, so the reader knows which panel to build
  // before it meets the record.
  auto add = [&corpus](std::uint8_t kind, CBlockWnd& panel) {
    CBuffer state;
    panel.SaveState(state, 0);
    Bytes input{kind};
    Append(input, state.GetData(), state.GetLength());
    corpus.Add("fuzz_panel_state", input);
  };
  RegisterLevel2SubPanels();
  RegisterSectorSubPanels();
  CFuzzOwnerView view;
  // The view needs a real window, because its GetViewWnd returns null until there is a handle.
  view.CreateEx(0, nullptr, "view", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0);
  CBlockFrame frame(nullptr);
  frame.m_pOwnerView = &view;
  frame.m_nWndId = 7;
  if (!frame.Create(nullptr)) throw std::runtime_error("the panel frame was not created");
  frame.SetStock(stock, nullptr);
  // The commands come after the stock is set and before the save, so what they change is part of
  // the saved record.
  for (const UINT command : {55101u, 55102u, 55104u, 55106u}) frame.OnMenuCommand(command, 0);
  add(0, frame);
  CBlockOrderQueue queue(nullptr);
  CBlockPriceTable table(nullptr);
  CBlockTickList ticks(nullptr);
  CBlockTickList2 ticks2(nullptr);
  CBlockBargain bargain(nullptr);
  std::uint8_t kind = 1;
  // The order of this list fixes the kind bytes, from 1 for the queue to 5 for the tick-trade
  // panel. The element type is spelled out because the five addresses have different types.
  for (CBlockWnd* panel : std::initializer_list<CBlockWnd*>{&queue, &table, &ticks, &ticks2, &bargain}) {
    panel->m_nStockId = stock;
    add(kind++, *panel);
  }
  // The frame goes first, since it still points to the view as its owner.
  frame.DestroyWindow();
  view.DestroyWindow();
}

}  // namespace

// The Level-2 statistics' and lists' replies as quotesim answers them, each led by its reader's
// byte: the one-packet replies, and the packed lists as their parts (each a u16 length and the
// part) and unpacked; with parts before a first part, a first part that comes twice and a first
// part announcing the limit.
void AddLevel2Replies(Corpus& corpus, const CSimMarket& market) {
  CSimLevel2Tapes tapes(market);
  const int t = 103000;
  CPacketHeader header = CPacketHeader::Unnumbered();
  const auto led = [](std::uint8_t reader, const CBuffer& reply) {
    Bytes b{reader};
    Append(b, reply.GetData(), reply.GetLength());
    return b;
  };
  const auto parts = [](std::uint8_t reader, const std::vector<Bytes>& list) {
    Bytes b{reader};
    for (const Bytes& part : list) {
      // The length has 16 bits, so a part must be shorter than 65,536 bytes for its length to
      // match. It is stored in the host's byte order.
      const std::uint16_t n = static_cast<std::uint16_t>(part.size());
      Append(b, &n, 2);
      Append(b, part.data(), part.size());
    }
    return b;
  };
  const auto packed = [](const CBuffer& content) {
    std::vector<Bytes> list;
    for (const CBuffer& part : SimPackedParts(content)) list.push_back(Of(part));
    return list;
  };
  CSimSizeDistAnswers sizes(tapes);
  CSimCancelAnswers cancels(tapes);
  CSimBigTradeAnswers bigTrades(tapes);
  for (const CSimSecurity* s : Pick(market, SimClass::kShare, 2)) {
    CBuffer ask;
    ask.WriteInt(s->id);
    ask.readMode = true;
    // This full answer comes before the push below, which sends a change from the same answering
    // object.
    corpus.Add("fuzz_level2_replies", led(0, sizes.Answer(header, ask, t)));
    // The change form a minute on.
    sizes.Push(t + 100, [&](const CPacketHeader&, const CBuffer& reply) {
      corpus.Add("fuzz_level2_replies", led(0, reply));
      return true;
    });
    CBuffer stock;
    // The id goes in high byte first: 600000 is 0x000927C0 and becomes 00 09 27 C0.
    const std::uint8_t raw[10] = {static_cast<std::uint8_t>(s->id >> 24), static_cast<std::uint8_t>(s->id >> 16),
                                  static_cast<std::uint8_t>(s->id >> 8), static_cast<std::uint8_t>(s->id), 0, 0, 0, 0, 0, 20};
    stock.Write(raw, sizeof raw);
    stock.readMode = true;
    header.type = 11033;
    corpus.Add("fuzz_level2_replies", led(3, bigTrades.Answer(header, stock, t)));
  }
  // The same number is the first byte of the request and the reader's leading byte.
  for (const std::uint8_t kind : {1, 2}) {
    CBuffer ask;
    ask.WriteByte(kind);
    ask.WriteByte('A');
    ask.readMode = true;
    corpus.Add("fuzz_level2_replies", led(kind, cancels.Answer(header, ask, t)));
  }
  CBuffer rows;
  const std::uint8_t twenty[2] = {0, 20};
  rows.Write(twenty, 2);
  rows.readMode = true;
  // One header is shared by all these calls, so the type left by the loop above has to be replaced
  // before this request.
  header.type = 11035;
  corpus.Add("fuzz_level2_replies", led(4, bigTrades.Answer(header, rows, t)));

  CSimMainForceAnswers mainForce(market);
  const CBuffer rankings = mainForce.Content(t);
  const std::vector<Bytes> rankParts = packed(rankings);
  // The same rankings go in twice: as length-prefixed parts led by 0, and unpacked led by 2.
  corpus.Add("fuzz_level2_packed_lists", parts(0, rankParts));
  corpus.Add("fuzz_level2_packed_lists", led(2, rankings));
  // A last part before any first part; a first part twice; a first part announcing the limit.
  std::vector<Bytes> early{rankParts.back()};
  early.insert(early.end(), rankParts.begin(), rankParts.end());
  corpus.Add("fuzz_level2_packed_lists", parts(0, early));
  std::vector<Bytes> twice{rankParts.front()};
  twice.insert(twice.end(), rankParts.begin(), rankParts.end());
  corpus.Add("fuzz_level2_packed_lists", parts(0, twice));
  Bytes limit{6, 0, 0, 0, 2, 4, 0, 1, 2, 3, 4};
  corpus.Add("fuzz_level2_packed_lists", parts(0, {limit}));

  CSimFocusAnswers focus(market);
  const std::vector<std::uint32_t> dates = focus.SignalDates();
  CBuffer dateList;
  // The count comes first, then that many dates.
  dateList.WriteShort(static_cast<std::uint16_t>(dates.size()));
  for (const std::uint32_t d : dates) dateList.WriteInt(d);
  Bytes dateReply{0};
  Append(dateReply, dateList.GetData(), dateList.GetLength());
  corpus.Add("fuzz_level2_packed_lists", led(4, dateList));
  // Without signal dates there is no day to ask for, so just the empty date list is written.
  if (!dates.empty()) {
    const CBuffer lists = focus.Lists(dates.back());
    // The date reply goes in as the first part, ahead of the packed lists of the latest entry in
    // the date list.
    std::vector<Bytes> listParts{dateReply};
    const std::vector<Bytes> packedLists = packed(lists);
    listParts.insert(listParts.end(), packedLists.begin(), packedLists.end());
    corpus.Add("fuzz_level2_packed_lists", parts(1, listParts));
    corpus.Add("fuzz_level2_packed_lists", led(3, lists));
  }
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  // Qt reads this variable when the application object is built, so it must be set before that. A
  // platform chosen by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  try {
    const CSimMarket market(29, 600);
    Corpus corpus(argv[1]);
    AddQuotes(corpus, market);
    AddSnapshotRecords(corpus, market);
    AddDailyData(corpus, market);
    AddGridRows(corpus, market);
    AddSizeDistributions(corpus, market);
    // The session finishes before any packet input is written, so a session that fails leaves no
    // packet seeds from this run.
    AddPackets(corpus, RunSession(market, QUOTESIM_KEY_FILE));
    AddNames(corpus, market);
    AddPanelStates(corpus, market);
    AddLevel2Replies(corpus, market);
  } catch (const std::exception& e) {
    // Inputs written before the failure stay in the folder; exit code 1 marks the set as
    // incomplete, while 2 means wrong arguments.
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
