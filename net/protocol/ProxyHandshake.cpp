#include "net/protocol/ProxyHandshake.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "core/streams/Base64.h"
#include "platform/base/Encoding.h"

namespace {

constexpr std::size_t kSocksCredentialBytes = 20;

void AppendBytes(std::string& out, const void* data, std::size_t n) {
  out.append(static_cast<const char*>(data), n);
}

std::string Socks4Request(int kind, const CProxyTarget& target) {
  std::string out{"\x04\x01", 2};
  AppendBytes(out, &target.portNet, 2);
  if (kind == kProxySocks4a && target.address == 0) {
    out.append("\x00\x00\x00\x01\x00", 5);
    out += Utf8ToGbk(target.name);
    out.push_back('\0');
  } else {
    AppendBytes(out, &target.address, 4);
    out.push_back('\0');
  }
  return out;
}

std::string Socks5Connect(const CProxyTarget& target) {
  std::string out{"\x05\x01\x00", 3};
  if (target.address != 0) {
    out.push_back('\x01');
    AppendBytes(out, &target.address, 4);
  } else {
    std::string name = Utf8ToGbk(target.name);
    if (name.size() > 255) name.resize(255);
    out.push_back('\x03');
    out.push_back(static_cast<char>(name.size()));
    out += name;
  }
  AppendBytes(out, &target.portNet, 2);
  return out;
}

std::string Socks5Credentials(const CProxySettings& settings) {
  std::string name = Utf8ToGbk(settings.name);
  std::string password = Utf8ToGbk(settings.password);
  name.resize(std::min(name.size(), kSocksCredentialBytes));
  password.resize(std::min(password.size(), kSocksCredentialBytes));
  std::string out{"\x01", 1};
  out.push_back(static_cast<char>(name.size()));
  out += name;
  out.push_back(static_cast<char>(password.size()));
  out += password;
  return out;
}

std::string HttpConnect(int kind, const std::string& serverAddress, std::uint16_t serverPort,
                        const CProxySettings& settings) {
  std::string out = fmt::format("CONNECT {0}:{1} HTTP/1.1\r\nHost: {0}:{1}\r\n", serverAddress, serverPort);
  if (kind == kProxyHttpUser) {
    const std::string credentials = Utf8ToGbk(settings.name) + ":" + Utf8ToGbk(settings.password);
    std::vector<std::uint8_t> encoded;
    CBase64::EncodeToBytes(std::span(reinterpret_cast<const std::uint8_t*>(credentials.data()), credentials.size()),
                           encoded);
    out += "Proxy-Authorization: Basic ";
    out.append(encoded.begin(), encoded.end());
    out += "\r\n";
  }
  out += "\r\n";
  return out;
}

// The HTTP status code of the reply's status line, or 0.
int HttpStatus(std::string_view reply) {
  if (reply.substr(0, 5) != "HTTP/") return 0;
  const std::size_t space = reply.find(' ');
  if (space == std::string_view::npos || space + 4 > reply.size()) return 0;
  int code = 0;
  for (std::size_t i = space + 1; i < space + 4; ++i) {
    if (reply[i] < '0' || reply[i] > '9') return 0;
    code = code * 10 + (reply[i] - '0');
  }
  return code;
}

CHandshakeVerdict Refuse(std::string text) { return {CHandshakeVerdict::kRefused, 0, std::move(text)}; }

CHandshakeVerdict Granted(std::string text) {
  return {CHandshakeVerdict::kGranted, kHandshakeDone, std::move(text)};
}

// The length of a granted SOCKS5 connect reply: version, status, reserved, the bound address (by
// its type), the port; 0 while the address type or the name length is still missing.
int Socks5ConnectReplyLength(const std::uint8_t* data, int length) {
  if (length < 4) return 0;
  switch (data[3]) {
    case 1: return 10;
    case 3: return length < 5 ? 0 : 7 + data[4];
    case 4: return 22;
    default: return length;
  }
}

CHandshakeVerdict JudgeSocks4(int kind, const std::uint8_t* data, int length) {
  const int code = length >= 2 ? data[1] : -1;
  if (code == 0x5A) return Granted("代理连接目标服务器成功.");
  const char* name = kind == kProxySocks4a ? "SOCKS4A" : "SOCKS4";
  if (code == 0x5B) return Refuse(fmt::format("{}代理:请求被拒绝或失败!({})", name, code));
  return Refuse(fmt::format("{}代理:连接被拒绝!({})", name, code));
}

CHandshakeVerdict JudgeSocks5(int kind, std::uint16_t stage, const std::uint8_t* data, int length) {
  const std::uint8_t version = stage == 2 ? 1 : 5;
  if (length < 1 || data[0] != version) return {};
  const int status = length >= 2 ? data[1] : -1;
  if (status == 0) {
    if (stage == 3) return Granted("代理连接目标服务器成功.");
    return {CHandshakeVerdict::kNextStage, 3, "通过代理连接目标服务器..."};
  }
  if (stage == 1 && status == 2 && kind == kProxySocks5User)
    return {CHandshakeVerdict::kNextStage, 2, "验证代理服务器口令"};
  if (stage == 1 && status == 2) return Refuse("代理服务器要求用户认证");
  if (stage == 2) return Refuse("代理服务器用户认证失败");
  return Refuse(fmt::format("代理服务器返回错误码({})", status));
}

CHandshakeVerdict JudgeHttp(const std::uint8_t* data, int length) {
  const std::string_view reply(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  if (reply.find("200 Connection established") != std::string_view::npos)
    return Granted("代理连接成功，正在等待数据...");
  if (reply.find("403 Access Denied") != std::string_view::npos) return Refuse("代理服务器认证失败!");
  // Proxies word the demand for credentials differently (401 or 407, any reason phrase).
  const int status = HttpStatus(reply);
  if (status == 407 || status == 401 || reply.find("407 Unauthorized") != std::string_view::npos)
    return Refuse("代理服务器要求用户认证!");
  return Refuse("代理连接目标服务器失败!");
}

}  // namespace

std::uint16_t NetworkPort(std::uint16_t port) {
  std::uint16_t net;
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(port >> 8), static_cast<std::uint8_t>(port)};
  std::memcpy(&net, bytes, 2);
  return net;
}

std::string BuildHandshakeRequest(int kind, std::uint16_t stage, const CProxyTarget& target,
                                  const std::string& serverAddress, std::uint16_t serverPort,
                                  const CProxySettings& settings) {
  switch (kind) {
    case kProxySocks4:
    case kProxySocks4a:
      return stage == 1 ? Socks4Request(kind, target) : std::string();
    case kProxySocks5:
    case kProxySocks5User:
      if (stage == 1) return kind == kProxySocks5 ? std::string("\x05\x01\x00", 3) : std::string("\x05\x02\x02\x00", 4);
      if (stage == 2 && kind == kProxySocks5User) return Socks5Credentials(settings);
      if (stage == 3) return Socks5Connect(target);
      return {};
    case kProxyHttp:
    case kProxyHttpUser:
      return stage == 1 ? HttpConnect(kind, serverAddress, serverPort, settings) : std::string();
    default:
      return {};
  }
}

int HandshakeReplyLength(int kind, std::uint16_t stage, const std::uint8_t* data, int length) {
  if (length <= 0) return 0;
  switch (kind) {
    case kProxySocks4:
    case kProxySocks4a:
      if (length >= 2 && data[1] != 0x5A) return 2;
      return length >= 8 ? 8 : 0;
    case kProxySocks5:
    case kProxySocks5User: {
      // A reply of another version is ignored whole.
      if (data[0] != (stage == 2 ? 1 : 5)) return length;
      if (length < 2) return 0;
      if (stage != 3 || data[1] != 0) return 2;
      const int whole = Socks5ConnectReplyLength(data, length);
      return whole != 0 && whole <= length ? whole : 0;
    }
    case kProxyHttp:
    case kProxyHttpUser: {
      const std::string_view reply(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
      const std::size_t end = reply.find("\r\n\r\n");
      return end == std::string_view::npos ? 0 : static_cast<int>(end + 4);
    }
    default:
      return length;
  }
}

CHandshakeVerdict JudgeHandshakeReply(int kind, std::uint16_t stage, const std::uint8_t* data, int length) {
  switch (kind) {
    case kProxySocks4:
    case kProxySocks4a:
      return JudgeSocks4(kind, data, length);
    case kProxySocks5:
    case kProxySocks5User:
      return JudgeSocks5(kind, stage, data, length);
    case kProxyHttp:
    case kProxyHttpUser:
      return JudgeHttp(data, length);
    default:
      return {};
  }
}

bool TakeHandshakeReply(int kind, std::uint16_t stage, CBuffer& received, CHandshakeVerdict& verdict) {
  const auto size = static_cast<int>(received.GetSize());
  int length = HandshakeReplyLength(kind, stage, received.GetData(), size);
  if (length == 0) {
    if (size < kMaxHandshakeReply) return false;
    length = size;
  }
  verdict = JudgeHandshakeReply(kind, stage, received.GetData(), length);
  received.RemoveHead(static_cast<std::uint32_t>(length));
  return true;
}
