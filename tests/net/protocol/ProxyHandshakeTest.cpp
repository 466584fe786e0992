#include "net/protocol/ProxyHandshake.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using V = CHandshakeVerdict;

CProxyTarget Target(std::uint32_t address, std::string name = "quotes.example") {
  CProxyTarget t;
  t.portNet = 0x4041;  // port 0x4140 in network order
  t.address = address;
  t.name = std::move(name);
  return t;
}

CProxySettings Credentials(std::string name, std::string password) {
  CProxySettings s;
  s.name = std::move(name);
  s.password = std::move(password);
  return s;
}

V Judge(int kind, std::uint16_t stage, const std::string& reply) {
  return JudgeHandshakeReply(kind, stage, reinterpret_cast<const std::uint8_t*>(reply.data()),
                             static_cast<int>(reply.size()));
}

TEST(ProxyHandshakeTest, SocksRequests) {
  const CProxySettings none;
  const std::uint32_t address = 0x0100007F;  // 127.0.0.1
  EXPECT_EQ(BuildHandshakeRequest(kProxySocks4, 1, Target(address), "", 0, none),
            std::string("\x04\x01\x41\x40\x7F\x00\x00\x01\x00", 9));
  EXPECT_EQ(BuildHandshakeRequest(kProxySocks4a, 1, Target(address), "", 0, none).size(), 9u);
  EXPECT_EQ(BuildHandshakeRequest(kProxySocks4a, 1, Target(0, "ab"), "", 0, none),
            std::string("\x04\x01\x41\x40\x00\x00\x00\x01\x00" "ab\x00", 12));
  EXPECT_EQ(BuildHandshakeRequest(kProxySocks5, 1, Target(address), "", 0, none), std::string("\x05\x01\x00", 3));
  EXPECT_EQ(BuildHandshakeRequest(kProxySocks5User, 1, Target(address), "", 0, none),
            std::string("\x05\x02\x02\x00", 4));
  EXPECT_EQ(BuildHandshakeRequest(kProxySocks5, 3, Target(address), "", 0, none),
            std::string("\x05\x01\x00\x01\x7F\x00\x00\x01\x41\x40", 10));
  EXPECT_EQ(BuildHandshakeRequest(kProxySocks5, 3, Target(0, "ab"), "", 0, none),
            std::string("\x05\x01\x00\x03\x02" "ab\x41\x40", 9));
  EXPECT_EQ(BuildHandshakeRequest(kProxySocks5, 2, Target(address), "", 0, none), "");
}

TEST(ProxyHandshakeTest, SocksCredentialsAreCutToTwentyBytes) {
  EXPECT_EQ(BuildHandshakeRequest(kProxySocks5User, 2, Target(1), "", 0, Credentials("al", "pw1")),
            std::string("\x01\x02" "al\x03" "pw1", 8));
  const std::string request =
      BuildHandshakeRequest(kProxySocks5User, 2, Target(1), "", 0, Credentials(std::string(30, 'u'), std::string(25, 'p')));
  EXPECT_EQ(request, std::string("\x01\x14", 2) + std::string(20, 'u') + "\x14" + std::string(20, 'p'));
}

TEST(ProxyHandshakeTest, HttpConnectWithBasicCredentials) {
  EXPECT_EQ(BuildHandshakeRequest(kProxyHttp, 1, Target(1), "10.1.2.3", 16801, {}),
            "CONNECT 10.1.2.3:16801 HTTP/1.1\r\nHost: 10.1.2.3:16801\r\n\r\n");
  // "abc:def" is 7 bytes; "ab:def" 6 (a multiple of 3: no padding).
  EXPECT_EQ(BuildHandshakeRequest(kProxyHttpUser, 1, Target(1), "h", 1, Credentials("ab", "def")),
            "CONNECT h:1 HTTP/1.1\r\nHost: h:1\r\nProxy-Authorization: Basic YWI6ZGVm\r\n\r\n");
  const std::string longer =
      BuildHandshakeRequest(kProxyHttpUser, 1, Target(1), "h", 1, Credentials(std::string(40, 'u'), std::string(30, 'p')));
  const std::size_t start = longer.find("Basic ");
  ASSERT_NE(start, std::string::npos);
  const std::string value = longer.substr(start + 6, longer.find("\r\n", start) - start - 6);
  EXPECT_EQ(value.size(), 96u);  // 71 bytes in one line of Base64
  EXPECT_EQ(value.find('\n'), std::string::npos);
}

TEST(ProxyHandshakeTest, SocksReplies) {
  struct Case {
    int kind;
    std::uint16_t stage;
    std::string reply;
    V::Action action;
    std::uint16_t nextStage;
    std::string text;
  };
  const Case cases[] = {
      {kProxySocks4, 1, std::string("\x00\x5a\0\0\0\0\0\0", 8), V::kGranted, 4, "代理连接目标服务器成功."},
      {kProxySocks4, 1, std::string("\x00\x5b\0\0\0\0\0\0", 8), V::kRefused, 0, "SOCKS4代理:请求被拒绝或失败!(91)"},
      {kProxySocks4, 1, std::string("\x00\x5c", 2), V::kRefused, 0, "SOCKS4代理:连接被拒绝!(92)"},
      {kProxySocks4a, 1, std::string("\x00\x5b", 2), V::kRefused, 0, "SOCKS4A代理:请求被拒绝或失败!(91)"},
      {kProxySocks4a, 1, std::string("\x00\x5d", 2), V::kRefused, 0, "SOCKS4A代理:连接被拒绝!(93)"},
      {kProxySocks5, 1, std::string("\x05\x00", 2), V::kNextStage, 3, "通过代理连接目标服务器..."},
      {kProxySocks5, 1, std::string("\x04\x00", 2), V::kIgnore, 0, ""},
      {kProxySocks5, 1, std::string("\x05\x02", 2), V::kRefused, 0, "代理服务器要求用户认证"},
      {kProxySocks5, 1, std::string("\x05\xff", 2), V::kRefused, 0, "代理服务器返回错误码(255)"},
      {kProxySocks5User, 1, std::string("\x05\x02", 2), V::kNextStage, 2, "验证代理服务器口令"},
      {kProxySocks5User, 1, std::string("\x05\x00", 2), V::kNextStage, 3, "通过代理连接目标服务器..."},
      {kProxySocks5User, 2, std::string("\x01\x00", 2), V::kNextStage, 3, "通过代理连接目标服务器..."},
      {kProxySocks5User, 2, std::string("\x01\x01", 2), V::kRefused, 0, "代理服务器用户认证失败"},
      {kProxySocks5User, 2, std::string("\x05\x00", 2), V::kIgnore, 0, ""},
      {kProxySocks5, 3, std::string("\x05\x00\x00\x01\0\0\0\0\0\0", 10), V::kGranted, 4, "代理连接目标服务器成功."},
      {kProxySocks5, 3, std::string("\x05\x05", 2), V::kRefused, 0, "代理服务器返回错误码(5)"},
  };
  for (const Case& c : cases) {
    const V v = Judge(c.kind, c.stage, c.reply);
    EXPECT_EQ(v.action, c.action) << c.text;
    EXPECT_EQ(v.stage, c.nextStage) << c.text;
    EXPECT_EQ(v.text, c.text);
  }
}

TEST(ProxyHandshakeTest, HttpReplies) {
  struct Case {
    std::string reply;
    V::Action action;
    std::string text;
  };
  const Case cases[] = {
      {"HTTP/1.0 200 Connection established\r\nProxy-agent: tinyproxy/1.11.1\r\n\r\n", V::kGranted,
       "代理连接成功，正在等待数据..."},
      {"HTTP/1.1 200 Connection established\r\n\r\n", V::kGranted, "代理连接成功，正在等待数据..."},
      {"HTTP/1.1 200 OK\r\n\r\n", V::kRefused, "代理连接目标服务器失败!"},
      {"HTTP/1.1 403 Access Denied\r\n\r\n", V::kRefused, "代理服务器认证失败!"},
      {"HTTP/1.1 407 Unauthorized\r\n\r\n", V::kRefused, "代理服务器要求用户认证!"},
      {"HTTP/1.1 407 Proxy Authentication Required\r\n\r\n", V::kRefused, "代理服务器要求用户认证!"},
      {"HTTP/1.0 401 Unauthorized\r\n\r\n", V::kRefused, "代理服务器要求用户认证!"},
      {"HTTP/1.1 503 Service Unavailable\r\n\r\n", V::kRefused, "代理连接目标服务器失败!"},
  };
  for (const Case& c : cases) {
    const V v = Judge(kProxyHttpUser, 1, c.reply);
    EXPECT_EQ(v.action, c.action) << c.reply;
    EXPECT_EQ(v.text, c.text) << c.reply;
  }
}

int ReplyLength(int kind, std::uint16_t stage, const std::string& bytes) {
  return HandshakeReplyLength(kind, stage, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                              static_cast<int>(bytes.size()));
}

TEST(ProxyHandshakeTest, ReplyLengthWaitsForTheWholeReplyAndLeavesTheServersBytes) {
  const std::string packet("\x88\x99 server bytes", 15);
  const std::string http = "HTTP/1.1 200 Connection established\r\n\r\n";
  const struct {
    int kind;
    std::uint16_t stage;
    std::string bytes;
    int length;
  } cases[] = {
      {kProxyHttp, 1, http + packet, 39},
      {kProxyHttp, 1, "HTTP/1.1 200 Connection established\r\n", 0},
      {kProxyHttp, 1, "HTTP/1.1 200 Connection established\r\nProxy-agent: x\r\n\r", 0},
      {kProxySocks4, 1, std::string("\x00\x5a\0\0\0\0\0\0", 8) + packet, 8},
      {kProxySocks4, 1, std::string("\x00\x5a\0", 3), 0},
      {kProxySocks4, 1, std::string("\x00", 1), 0},
      {kProxySocks4, 1, std::string("\x00\x5b", 2), 2},  // a refusal is judged at once
      {kProxySocks5, 1, std::string("\x05", 1), 0},
      {kProxySocks5, 1, std::string("\x05\x00", 2), 2},
      {kProxySocks5User, 2, std::string("\x01\x00", 2), 2},
      {kProxySocks5, 3, std::string("\x05\x00", 2), 0},
      {kProxySocks5, 3, std::string("\x05\x00\x00\x01\0\0\0\0\0", 9), 0},
      {kProxySocks5, 3, std::string("\x05\x00\x00\x01\0\0\0\0\0\0", 10) + packet, 10},
      {kProxySocks5, 3, std::string("\x05\x00\x00\x03", 4), 0},
      {kProxySocks5, 3, std::string("\x05\x00\x00\x03\x02" "ab\0", 8), 0},
      {kProxySocks5, 3, std::string("\x05\x00\x00\x03\x02" "ab\0\0", 9) + packet, 9},
      {kProxySocks5, 3, std::string(22, '\0').replace(0, 4, "\x05\x00\x00\x04", 4) + packet, 22},
      {kProxySocks5, 3, std::string("\x05\x05", 2), 2},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplyLength(c.kind, c.stage, c.bytes), c.length) << c.kind << " " << c.bytes.size();
}

TEST(ProxyHandshakeTest, TakeKeepsAPartialReplyAndJudgesAnEndlessOne) {
  CBuffer received;
  CHandshakeVerdict v;
  received.Write("HTTP/1.1 200 Connection established\r\n", 37);
  EXPECT_FALSE(TakeHandshakeReply(kProxyHttp, 1, received, v));
  EXPECT_EQ(received.GetSize(), 37u);
  received.Write("\r\n\x88", 3);
  ASSERT_TRUE(TakeHandshakeReply(kProxyHttp, 1, received, v));
  EXPECT_EQ(v.action, V::kGranted);
  EXPECT_EQ(received.GetSize(), 1u);

  received.Clear();
  received.Write("HTTP/1.1 200 Connection established", 35);
  received.Write(std::string(kMaxHandshakeReply, 'x').data(), kMaxHandshakeReply);
  ASSERT_TRUE(TakeHandshakeReply(kProxyHttp, 1, received, v));
  EXPECT_EQ(v.action, V::kGranted);  // judged on what came, as one reply
  EXPECT_EQ(received.GetSize(), 0u);
}

TEST(ProxyHandshakeTest, SettingsNameTheKind) {
  CProxySettings s;
  const struct {
    int type;
    const char* name;
    int kind;
  } cases[] = {{2, "", kProxySocks4},      {3, "u", kProxySocks4a}, {1, "", kProxySocks5}, {1, "u", kProxySocks5User},
               {0, "", kProxyHttp},        {0, "u", kProxyHttpUser}, {7, "u", kProxySocks5}};
  for (const auto& c : cases) {
    s.type = c.type;
    s.name = c.name;
    EXPECT_EQ(s.Kind(), c.kind) << c.type << c.name;
  }
}

}  // namespace
