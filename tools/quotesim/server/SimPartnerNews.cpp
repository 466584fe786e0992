#include "tools/quotesim/server/SimPartnerNews.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "tools/quotesim/market/SimHash.h"
#include "tools/quotesim/market/SimMarket.h"

namespace {

constexpr int kFocusPages = 6;
constexpr std::size_t kRequestLimit = 8192;
constexpr int kReadWaitMs = 2000;

const char* const kFocusTopics[] = {"沪深两市早盘震荡走高", "证监会发布新规征求意见", "多家上市公司披露业绩预告",
                                    "外资持续加仓消费板块", "新能源产业链景气回升", "央行下调存款准备金率",
                                    "科技股午后集体拉升", "基金发行规模创新高"};

// The value of a query parameter, percent-decoded; empty when absent.
std::string Param(std::string_view target, std::string_view name) {
  const std::size_t q = target.find('?');
  if (q == std::string_view::npos) return {};
  std::string_view rest = target.substr(q + 1);
  while (!rest.empty()) {
    const std::size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=') {
      std::string value;
      const std::string_view raw = pair.substr(name.size() + 1);
      for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%' && i + 2 < raw.size()) {
          value += static_cast<char>(std::strtol(std::string(raw.substr(i + 1, 2)).c_str(), nullptr, 16));
          i += 2;
        } else {
          value += raw[i] == '+' ? ' ' : raw[i];
        }
      }
      return value;
    }
    if (amp == std::string_view::npos) break;
    rest = rest.substr(amp + 1);
  }
  return {};
}

std::string Row(const std::string& title, const std::string& url) {
  return "<row><title>" + title + "</title><url>" + url + "</url></row>";
}

std::string Document(const std::string& data) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<info><data>" + data + "</data></info>\n";
}

}  // namespace

CSimPartnerNews::~CSimPartnerNews() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
  if (m_listen >= 0) ::close(m_listen);
}

bool CSimPartnerNews::Start(std::uint16_t port) {
  m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listen < 0) return false;
  const int on = 1;
  ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listen, 16) != 0)
    return false;
  socklen_t length = sizeof address;
  ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
  m_port = ntohs(address.sin_port);
  m_thread = std::thread([this] { Serve(); });
  return true;
}

void CSimPartnerNews::Serve() {
  while (!m_stop) {
    pollfd p{m_listen, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ServeConnection(fd);
    ::close(fd);
  }
}

void CSimPartnerNews::ServeConnection(int fd) const {
  std::string request;
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < kRequestLimit) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kReadWaitMs) <= 0) return;
    char chunk[1024];
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return;
    request.append(chunk, static_cast<std::size_t>(n));
  }
  std::string target;
  if (request.compare(0, 4, "GET ") == 0) target = request.substr(4, request.find(' ', 4) - 4);
  const std::string body = Answer(target);
  std::string head = body.empty() ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n";
  head += "Content-Type: text/xml; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
          "\r\nConnection: close\r\n\r\n";
  const std::string reply = head + body;
  for (std::size_t sent = 0; sent < reply.size();) {
    const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

std::string CSimPartnerNews::Answer(const std::string& target) const {
  if (target.rfind("/kvox/", 0) != 0 || Param(target, "_c") != "news") return {};
  const std::string action = Param(target, "_a");
  const std::string base = "http://127.0.0.1:" + std::to_string(m_port) + "/news/";
  const std::uint32_t seed = m_market.Seed();
  if (action == "getFocusNews") {
    const int limit = std::max(1, std::min(50, std::atoi(Param(target, "lmt").c_str())));
    const std::string p = Param(target, "p");
    const int page = p.empty() ? 0 : std::atoi(p.c_str()) - 1;
    if (page < 0 || page >= kFocusPages) return Document("<p>0</p>");
    std::string data = "<p>" + std::string(page + 1 < kFocusPages ? "1" : "0") + "</p><totalPages>" +
                       std::to_string(kFocusPages) + "</totalPages><totalCount>" +
                       std::to_string(kFocusPages * limit) + "</totalCount>";
    for (int i = 0; i < limit; ++i) {
      const int n = page * limit + i;
      const std::uint64_t h = simhash::Hash(seed, 704, static_cast<std::uint64_t>(n));
      data += Row(std::string(kFocusTopics[h % 8]) + "（" + std::to_string(n + 1) + "）",
                  base + "focus-" + std::to_string(n + 1) + ".html");
    }
    return Document(data);
  }
  if (action == "getLatestNews") {
    const std::string q = Param(target, "q");
    if (q.size() != 8 || (q.rfind("sh", 0) != 0 && q.rfind("sz", 0) != 0)) return Document("<totalCount>0</totalCount>");
    const auto code = static_cast<std::uint32_t>(std::atoi(q.c_str() + 2));
    const CSimSecurity* s = m_market.Find(static_cast<SecurityId>((q[1] == 'h' ? 0u : 1000000u) + code));
    if (s == nullptr) return Document("<totalCount>0</totalCount>");
    std::string data = "<totalCount>5</totalCount>";
    for (int i = 0; i < 5; ++i) {
      const std::uint64_t h = simhash::Hash(seed, 700, s->id, static_cast<std::uint64_t>(i));
      data += Row(s->name + "：" + kFocusTopics[h % 8], base + q + "-" + std::to_string(i + 1) + ".html");
    }
    return Document(data);
  }
  if (action == "getNewsByUrl") {
    const std::string url = Param(target, "q");
    if (url.rfind(base, 0) != 0) return Document("<content></content>");
    const std::string page = url.substr(base.size());
    return Document("<title>" + page + "</title><content>这是新闻" + page +
                    "的正文。市场整体运行平稳，成交量较前一交易日有所放大。</content>");
  }
  return {};
}
