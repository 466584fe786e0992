/*
 * Lets tests drive the proxy socket without the real shell or server. TestSocket runs the
 * handshake and counts the sessions that it starts, RecordingHost keeps the status lines, and
 * EchoRequest keeps its replies. ServerPacket() and HttpResponse() build what a server would send,
 * while SentPackets() takes apart what the client sent. The recorders have no locks, so they must
 * be read on the thread that runs the socket's events; WaitFor() runs those events while it waits.
 */
#pragma once

#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "net/protocol/ConnectionHost.h"
#include "net/protocol/PacketHeader.h"
#include "net/protocol/ProxySettings.h"
#include "net/protocol/ProxySocket.h"
#include "tests/support/ProxyFixture.h"

namespace quotarium::test {

// The shell as the connection layer sees it: records status lines and posts.
class RecordingHost : public IConnectionHost {
 public:
  bool IsClosing() const override { return closing; }
  void ShowStatus(const std::string& text, int kind) override { lines.emplace_back(text, kind); }
  void PostSocketStatus(WPARAM w, LPARAM l) override { posts.emplace_back(w, l); }
  // Text and kind must both match exactly, so a right text shown with the wrong kind does not
  // count.
  bool Saw(const std::string& text, int kind) const {
    for (const auto& line : lines)
      if (line.first == text && line.second == kind) return true;
    return false;
  }
  // One line per status with its kind in brackets, for the message of a failed assertion.
  std::string All() const {
    std::string all;
    for (const auto& line : lines) all += line.first + " (" + std::to_string(line.second) + ")\n";
    return all;
  }

  bool closing = false;
  std::vector<std::pair<std::string, int>> lines;
  std::vector<std::pair<WPARAM, LPARAM>> posts;
};

// The proxy socket with the session start of the data socket: the proxy handshake, then a session.
class TestSocket : public CProxySocket {
 public:
  void OnConnected(bool success) override {
    if (!success) {
      ++failures;
      return;
    }
    // False means that no session can start yet: the handshake still waits for the proxy or was
    // refused. A count above 1 in sessions would show a session started twice.
    if (AdvanceProxyHandshake()) {
      loggedIn = true;
      ++sessions;
    }
  }
  void DispatchPacket(const CPacketHeader& header) override {
    // The body is copied before the base class handles the packet, so the record does not depend
    // on what becomes of bodyBuffer there. The explicit size keeps zero bytes.
    dispatched.push_back({header.requestId,
                          std::string(reinterpret_cast<const char*>(bodyBuffer.GetData()), bodyBuffer.GetSize())});
    CProxySocket::DispatchPacket(header);
  }

  int failures = 0;
  int sessions = 0;
  std::vector<std::pair<std::uint32_t, std::string>> dispatched;
};

// A request with a fixed body that records its replies.
class EchoRequest : public CRequest {
 public:
  // The default type is the same as in ServerPacket(), so a request and its scripted answer match
  // without naming it.
  explicit EchoRequest(std::string body, std::uint16_t type = 30777) : m_body(std::move(body)), m_type(type) {}
  void Build(CBuffer& packet) override {
    // The body has to be written between BeginPacket() and EndPacket(), which gets the type.
    BeginPacket(packet);
    packet.Write(m_body.data(), static_cast<std::uint32_t>(m_body.size()));
    EndPacket(packet, m_type);
  }
  void OnReply(const CPacketHeader& reply, CBuffer& body) override {
    // The base class sees the reply first; the body is recorded after that.
    CRequest::OnReply(reply, body);
    replies.emplace_back(reinterpret_cast<const char*>(body.GetData()), body.GetSize());
  }
  std::vector<std::string> replies;

 private:
  std::string m_body;
  std::uint16_t m_type;
};

// A packet cut out of the byte stream. The default header lets a test return an empty one when
// nothing arrived.
struct WirePacket {
  CPacketHeader header = CPacketHeader::Unnumbered();
  std::string body;
};

// A packet as the server sends it: plain body with its checksum.
inline std::string ServerPacket(std::uint32_t id, const std::string& body, std::uint16_t type = 30777) {
  CPacketHeader h = CPacketHeader::Unnumbered();
  h.type = type;
  h.requestId = id;
  h.bodyLength = static_cast<std::uint32_t>(body.size());
  // The checksum sits above the low four bits, which stay 0 for a plain body. The cast keeps 16
  // bits: 0x0123 becomes 0x1230, and 0x1234 becomes 0x2340.
  h.encodingWord = static_cast<std::uint16_t>(
      BodyChecksum(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()) << 4);
  std::uint8_t head[16];
  h.ToBytes(head);
  return std::string(reinterpret_cast<char*>(head), 16) + body;
}

// The name of the length header can be changed, to try other spellings of it. The value is the
// exact byte count of the content.
inline std::string HttpResponse(const std::string& content, const std::string& lengthName = "Content-Length") {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n" + lengthName + ": " +
         std::to_string(content.size()) + "\r\n\r\n" + content;
}

// The packets in what the client sent, raw or each inside a POST request.
inline std::vector<WirePacket> SentPackets(std::string bytes, bool tunnel) {
  std::vector<WirePacket> packets;
  // Takes whole packets from the front and stops at the first incomplete one, so callers can poll
  // with a growing stream. A raw packet with a body of 17 bytes shows up once 33 bytes are there.
  while (!bytes.empty()) {
    if (tunnel) {
      const std::size_t blank = bytes.find("\r\n\r\n");
      const std::size_t length = bytes.find("Content-Length: ");
      if (blank == std::string::npos || length == std::string::npos) break;
      // Skips the 16 characters of the header name, colon and space; the number ends at the "\r".
      const std::size_t content = std::stoul(bytes.substr(length + 16));
      if (bytes.size() < blank + 4 + content) break;
      // Only the HTTP head is removed. The content is then read as a raw packet below, so each
      // POST must hold exactly one.
      bytes.erase(0, blank + 4);
    }
    if (bytes.size() < 16) break;
    WirePacket p;
    p.header = CPacketHeader::FromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()));
    if (bytes.size() < 16 + p.header.bodyLength) break;
    p.body = bytes.substr(16, p.header.bodyLength);
    bytes.erase(0, 16 + p.header.bodyLength);
    packets.push_back(std::move(p));
  }
  return packets;
}

// Runs events until the condition holds, a minute at most.
inline bool WaitFor(const std::function<bool()>& condition, int ms = 60000) { return QTest::qWaitFor(condition, ms); }

}  // namespace quotarium::test
