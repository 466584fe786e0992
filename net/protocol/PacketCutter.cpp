#include "net/protocol/PacketCutter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

constexpr char kIllegalPacket[] = "非法数据包";
constexpr char kNoPacket[] = "应答中没有数据包";
constexpr std::uint32_t kHttpTail = 3;

CCutOutcome Illegal() { return {CutResult::kIllegal, kIllegalPacket}; }

// The header's packet, checked and cut: the body goes into the body buffer.
bool TakePacket(const std::uint8_t* packet, std::uint32_t length, CPacketHeader& header, CBuffer& body) {
  if (length < CPacketHeader::kSize) return false;
  header = CPacketHeader::FromBytes(packet);
  if (header.bodyLength != length - CPacketHeader::kSize) return false;
  body.Clear();
  body.Write(packet + CPacketHeader::kSize, header.bodyLength);
  return true;
}

// The content length named by the header block ("CONTENT-LENGTH:" in any case), or -1.
std::int64_t ContentLength(std::string_view headers) {
  constexpr std::string_view kName = "CONTENT-LENGTH:";
  for (std::size_t line = 0; line < headers.size();) {
    std::size_t end = headers.find("\r\n", line);
    if (end == std::string_view::npos) end = headers.size();
    const std::string_view text = headers.substr(line, end - line);
    if (text.size() >= kName.size() &&
        std::equal(kName.begin(), kName.end(), text.begin(),
                   [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); })) {
      std::size_t i = kName.size();
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
      if (i == text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
      std::int64_t value = 0;
      for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 0xFFFFFFFFLL) return -1;
      }
      return value;
    }
    line = end + 2;
  }
  return -1;
}

}  // namespace

CCutOutcome CutRawPacket(CBuffer& receive, CPacketHeader& header, CBuffer& body) {
  const std::uint32_t size = receive.GetSize();
  if (size < CPacketHeader::kSize) return {};
  const std::uint8_t* data = receive.GetData();
  const CPacketHeader h = CPacketHeader::FromBytes(data);
  if (h.magic != CPacketHeader::kMagic) return {CutResult::kIllegal, fmt::format("{} {}", kIllegalPacket, h.magic)};
  const std::uint64_t length = std::uint64_t{CPacketHeader::kSize} + h.bodyLength;
  if (length > kMaxPacketBytes) return Illegal();
  if (size < length) return {};
  TakePacket(data, static_cast<std::uint32_t>(length), header, body);
  receive.RemoveHead(static_cast<std::uint32_t>(length));
  return {CutResult::kPacket, {}};
}

CCutOutcome CutTunnelPacket(CBuffer& receive, CPacketHeader& header, CBuffer& body) {
  // Nothing complete: wait, unless the buffer has grown past the limit.
  const auto waiting = [&receive] { return receive.GetSize() > kMaxPacketBytes ? Illegal() : CCutOutcome{}; };
  const std::uint8_t* data = receive.GetData();
  std::uint32_t size = receive.GetSize();
  // The response starts at "HTTP". Without it only the last 3 bytes can still begin one.
  const std::string_view bytes(reinterpret_cast<const char*>(data), data == nullptr ? 0 : size);
  const std::size_t start = bytes.find("HTTP");
  if (start == std::string_view::npos) {
    if (size > kHttpTail) receive.RemoveHead(size - kHttpTail);
    return waiting();
  }
  if (start > 0) {
    receive.RemoveHead(static_cast<std::uint32_t>(start));
    data = receive.GetData();
    size = receive.GetSize();
  }
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t blank = all.find("\r\n\r\n");
  if (blank == std::string_view::npos) return waiting();
  const std::int64_t contentLength = ContentLength(all.substr(0, blank));
  if (contentLength < 0) return Illegal();
  const std::uint64_t contentStart = blank + 4;
  const std::uint64_t responseLength = contentStart + static_cast<std::uint64_t>(contentLength);
  if (size < responseLength) return waiting();

  const std::uint8_t* content = data + contentStart;
  const auto contentBytes = static_cast<std::uint32_t>(contentLength);
  std::uint32_t packetStart = contentBytes;
  for (std::uint32_t i = 0; i + 1 < contentBytes; ++i) {
    if (content[i] == 0x88 && content[i + 1] == 0x99) {
      packetStart = i;
      break;
    }
  }
  if (packetStart == contentBytes) {
    // A whole response without a packet would block every later one: drop it.
    receive.RemoveHead(static_cast<std::uint32_t>(responseLength));
    return {CutResult::kDropped, kNoPacket};
  }
  if (!TakePacket(content + packetStart, contentBytes - packetStart, header, body)) return Illegal();
  receive.RemoveHead(static_cast<std::uint32_t>(responseLength));
  return {CutResult::kPacket, {}};
}

CCutOutcome CutAndDecodePacket(std::uint8_t protocol, CBuffer& receive, CPacketHeader& header, CBuffer& body,
                               CPacketCodec& codec) {
  CCutOutcome cut = protocol == 0 ? CutRawPacket(receive, header, body) : CutTunnelPacket(receive, header, body);
  if (cut.result == CutResult::kPacket && codec.Decode(header, body) != 0) return Illegal();
  return cut;
}

void AppendOutgoingPacket(CBuffer& send, const CBuffer& packet, std::uint8_t protocol, const std::string& host,
                          std::uint16_t port) {
  if (protocol != 0) {
    const std::string head =
        fmt::format("POST / HTTP/1.1 \r\nHost: {}:{}\r\nContent-Length: {}\r\n\r\n", host, port, packet.GetSize());
    send.Write(head.data(), static_cast<std::uint32_t>(head.size()));
  }
  send.Write(packet.GetData(), packet.GetSize());
}
