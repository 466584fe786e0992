#pragma once

#include <cstdint>
#include <string>

#include "net/protocol/ProxySettings.h"

// Where a proxy is asked to connect: the server port in network byte order, the server's IPv4
// address in network byte order (0 lets the proxy resolve the name) and the server name.
struct CProxyTarget {
  std::uint16_t portNet = 0;
  std::uint32_t address = 0;
  std::string name;
};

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
  // For kGranted: how many of the bytes were the proxy's reply; the rest came from the server.
  int replyLength = 0;
};

// Judges the bytes of one receive as the proxy's reply to the stage's request.
CHandshakeVerdict JudgeHandshakeReply(int kind, std::uint16_t stage, const std::uint8_t* data, int length);
