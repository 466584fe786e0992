#pragma once

#include <cstdint>
#include <string>

#include "core/streams/Buffer.h"
#include "net/protocol/ProxySettings.h"

// Where a proxy is asked to connect: the server port in network byte order, the server's IPv4
// address in network byte order (0 lets the proxy resolve the name) and the server name.
struct CProxyTarget {
  std::uint16_t portNet = 0;
  std::uint32_t address = 0;
  std::string name;
};

// A port in network byte order, as the proxy requests carry it.
std::uint16_t NetworkPort(std::uint16_t port);

// Handshake stages: 1 to 3 exchange requests and replies; 4 means the proxy connected us.
inline constexpr std::uint16_t kHandshakeDone = 4;

// The bytes of the request of a handshake stage, empty when the stage sends nothing. The server
// address and port are the connection's own (the HTTP CONNECT line names them).
std::string BuildHandshakeRequest(int kind, std::uint16_t stage, const CProxyTarget& target,
                                  const std::string& serverAddress, std::uint16_t serverPort,
                                  const CProxySettings& settings);

// What a proxy's reply means. kNextStage and kGranted carry the status text to report (kind 0);
// kRefused the error text (kind 1), after which the connection is dropped.
struct CHandshakeVerdict {
  enum Action { kIgnore, kNextStage, kGranted, kRefused };
  Action action = kIgnore;
  std::uint16_t stage = 0;
  std::string text;
};

// A reply may come in pieces: the connection keeps the received bytes until this gives the length
// of the whole reply (0: more bytes are needed). HTTP replies end with the blank line, SOCKS4
// replies are 8 bytes, SOCKS5 replies 2 bytes or, for a granted connect, as long as their address
// type says; a refusal is whole as soon as its code is there. What follows the reply is the
// server's.
int HandshakeReplyLength(int kind, std::uint16_t stage, const std::uint8_t* data, int length);

// Bytes of a reply that is still not whole: the proxy is judged on them as they stand.
inline constexpr int kMaxHandshakeReply = 16 * 1024;

// Judges the bytes of one whole reply to the stage's request.
CHandshakeVerdict JudgeHandshakeReply(int kind, std::uint16_t stage, const std::uint8_t* data, int length);

// Takes the next whole reply of the stage off the front of the received bytes and judges it;
// false, taking nothing, while the reply is incomplete and shorter than kMaxHandshakeReply.
bool TakeHandshakeReply(int kind, std::uint16_t stage, CBuffer& received, CHandshakeVerdict& verdict);
