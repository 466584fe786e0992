#include "tools/quotesim/server/SimRequestParser.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace {

// The value of the Content-Length header (any letter case), -1 when it is missing or not a
// number within the limit.
long long ContentLength(std::string_view head) {
  constexpr std::string_view kName = "content-length:";
  std::size_t line = head.find("\r\n");
  while (line != std::string_view::npos && line + 2 < head.size()) {
    const std::size_t start = line + 2;
    std::size_t end = head.find("\r\n", start);
    if (end == std::string_view::npos) end = head.size();
    const std::string_view text = head.substr(start, end - start);
    if (text.size() >= kName.size()) {
      bool same = true;
      for (std::size_t i = 0; i < kName.size() && same; ++i)
        same = std::tolower(static_cast<unsigned char>(text[i])) == kName[i];
      if (same) {
        std::size_t i = kName.size();
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i == text.size()) return -1;
        long long value = 0;
        for (; i < text.size(); ++i) {
          if (!std::isdigit(static_cast<unsigned char>(text[i]))) return text[i] == ' ' ? value : -1;
          value = value * 10 + (text[i] - '0');
          if (value > CSimRequestParser::kMaxPacket) return -1;
        }
        return value;
      }
    }
    line = end;
  }
  return -1;
}

}  // namespace

void CSimRequestParser::Feed(const std::uint8_t* data, std::size_t length) {
  m_input.Write(data, static_cast<std::uint32_t>(length));
}

CSimRequestParser::Result CSimRequestParser::Next(CPacketHeader& header, CBuffer& body) {
  if (m_mode == Mode::kUnknown) {
    const std::uint32_t size = m_input.GetSize();
    const std::uint8_t* data = m_input.GetData();
    // A packet starts with the magic 88 99; a tunnelled one with the request line "POST ".
    if (size >= 1 && data[0] == 0x88) {
      m_mode = Mode::kRaw;
    } else {
      const std::string_view post = "POST ";
      const std::size_t n = std::min<std::size_t>(size, post.size());
      if (std::memcmp(data, post.data(), n) != 0) return Result::kBad;
      if (n < post.size()) return Result::kNeedMore;
      m_mode = Mode::kTunnel;
    }
  }
  if (m_mode == Mode::kTunnel) return NextPost(header, body);
  std::uint32_t used = 0;
  const Result r = NextRaw(m_input.GetData(), m_input.GetSize(), used, header, body);
  if (r == Result::kPacket) m_input.RemoveHead(used);
  return r;
}

CSimRequestParser::Result CSimRequestParser::NextRaw(const std::uint8_t* data, std::uint32_t size,
                                                      std::uint32_t& used, CPacketHeader& header, CBuffer& body) {
  if (size < 2) return size == 1 && data[0] != 0x88 ? Result::kBad : Result::kNeedMore;
  if (data[0] != 0x88 || data[1] != 0x99) return Result::kBad;
  if (size < CPacketHeader::kSize) return Result::kNeedMore;
  const CPacketHeader h = CPacketHeader::FromBytes(data);
  if (h.bodyLength > kMaxPacket - CPacketHeader::kSize) return Result::kBad;
  used = CPacketHeader::kSize + h.bodyLength;
  if (size < used) return Result::kNeedMore;
  header = h;
  body.Clear();
  body.Write(data + CPacketHeader::kSize, h.bodyLength);
  return Result::kPacket;
}

CSimRequestParser::Result CSimRequestParser::NextPost(CPacketHeader& header, CBuffer& body) {
  const std::uint32_t size = m_input.GetSize();
  if (size == 0) return Result::kNeedMore;
  const std::string_view bytes(reinterpret_cast<const char*>(m_input.GetData()), size);
  const std::string_view post = "POST ";
  if (bytes.substr(0, std::min(bytes.size(), post.size())) != post.substr(0, std::min(bytes.size(), post.size())))
    return Result::kBad;
  const std::size_t blank = bytes.find("\r\n\r\n");
  if (blank == std::string_view::npos) return size > kMaxHead ? Result::kBad : Result::kNeedMore;
  if (blank > kMaxHead) return Result::kBad;
  const long long length = ContentLength(bytes.substr(0, blank));
  if (length < static_cast<long long>(CPacketHeader::kSize)) return Result::kBad;
  const std::size_t contentAt = blank + 4;
  if (size < contentAt + static_cast<std::size_t>(length)) return Result::kNeedMore;
  std::uint32_t used = 0;
  const auto* content = m_input.GetData() + contentAt;
  // The content is one whole packet.
  if (NextRaw(content, static_cast<std::uint32_t>(length), used, header, body) != Result::kPacket ||
      used != static_cast<std::uint32_t>(length))
    return Result::kBad;
  m_input.RemoveHead(static_cast<std::uint32_t>(contentAt + length));
  return Result::kPacket;
}
