// The receive path of the data socket: 4 KiB receives appended to the receive buffer, cut into
// packets, verified and decoded, as the socket does it between the network and the dispatch.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "net/protocol/PacketCodec.h"
#include "net/protocol/PacketCutter.h"

namespace {

// 8 MiB, which is a lower limit: MakeStream stops after the packet that reaches it, so the stream
// always ends on a whole packet.
constexpr std::size_t kStreamBytes = 8 << 20;
constexpr std::size_t kReceiveChunk = 4096;

// Snapshot-sized replies (100 to 1,500 bytes of body), raw or each in an HTTP response.
std::vector<std::uint8_t> MakeStream(bool tunnel, std::uint8_t encoding, CPacketCodec& sender) {
  // The fixed seed gives the same lengths and bytes on every run, so results can be compared.
  std::mt19937 random(7);
  std::vector<std::uint8_t> stream;
  CBuffer packet;
  std::uint32_t id = 1;
  while (stream.size() < kStreamBytes) {
    // Gives 100 to 1499 body bytes, to which the 16-byte header is added.
    const std::size_t length = 100 + random() % 1400;
    packet.Clear();
    CPacketHeader h = CPacketHeader::Unnumbered();
    h.type = 21239;
    h.requestId = id++;
    h.bodyLength = static_cast<std::uint32_t>(length);
    std::uint8_t head[16];
    h.ToBytes(head);
    packet.Write(head, 16);
    for (std::size_t i = 0; i < length; ++i) packet.WriteByte(static_cast<std::uint8_t>(random()));
    // Packets are encoded in stream order with one codec, and the receiver must decode them in
    // that same order. The HTTP length below is taken after this step, so it counts the bytes as
    // they are sent.
    sender.Encode(encoding, packet);
    if (tunnel) {
      const std::string response =
          "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(packet.GetSize()) + "\r\n\r\n";
      stream.insert(stream.end(), response.begin(), response.end());
    }
    stream.insert(stream.end(), packet.GetData(), packet.GetData() + packet.GetSize());
  }
  return stream;
}

// Sender and receiver both get their keys here. The bytes come from fixed formulas, so the two
// sides always match.
void InstallKeys(CPacketCodec& codec) {
  std::uint8_t key[16], counter[16] = {}, xorKey[64];
  for (int i = 0; i < 16; ++i) key[i] = static_cast<std::uint8_t>(i * 7);
  for (int i = 0; i < 64; ++i) xorKey[i] = static_cast<std::uint8_t>(i * 13 + 1);
  codec.Aes().Init(key, 128, counter);
  codec.Xor().SetKey(xorKey, 64);
}

void ReceivePath(benchmark::State& state) {
  const bool tunnel = state.range(0) != 0;
  const auto encoding = static_cast<std::uint8_t>(state.range(1));
  CPacketCodec sender;
  InstallKeys(sender);
  // Building and encoding the stream happens before the loop and so stays out of the time.
  const std::vector<std::uint8_t> stream = MakeStream(tunnel, encoding, sender);
  std::size_t packets = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each pass replays the stream from its first packet, so a receiver carried over from the last
    // pass would start with its cipher already moved on.
    CPacketCodec receiver;  // in step with a fresh sender
    InstallKeys(receiver);
    CBuffer receive;
    CBuffer body;
    receive.SetMinSize(8 * 1024, false);
    body.SetMinSize(8 * 1024, false);
    state.ResumeTiming();
    for (std::size_t at = 0; at < stream.size(); at += kReceiveChunk) {
      // The last piece may be shorter than 4096 bytes.
      const std::size_t n = std::min(kReceiveChunk, stream.size() - at);
      receive.Write(stream.data() + at, static_cast<std::uint32_t>(n));
      // One receive can finish several packets and end inside another: a raw packet with 100 body
      // bytes takes 116, so 4096 bytes could hold 35. All whole packets are cut out, and the rest
      // waits in the receive buffer for the next piece.
      for (;;) {
        CPacketHeader header = CPacketHeader::Unnumbered();
        const CCutOutcome cut = tunnel ? CutTunnelPacket(receive, header, body) : CutRawPacket(receive, header, body);
        // Any result but a packet ends the cutting for this piece.
        if (cut.result != CutResult::kPacket) break;
        if (receiver.Decode(header, body) != 0) {
          state.SkipWithError("decode failed");
          // SkipWithError doesn't leave the function, and the code stands three loops deep, so the
          // return is needed.
          return;
        }
        ++packets;
        benchmark::DoNotOptimize(body.GetData());
      }
    }
  }
  // Uses the stream's real size, which includes the headers and, for the tunnel, the HTTP text.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
  state.counters["packets"] = benchmark::Counter(static_cast<double>(packets), benchmark::Counter::kIsRate);
}

}  // namespace

// Arguments: tunnel (0 raw, 1 HTTP), body encoding (0 plain, 1 XOR, 2 AES).
BENCHMARK(ReceivePath)
    ->ArgNames({"tunnel", "encoding"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond);
