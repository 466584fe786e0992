#include "tools/quotesim/server/SimPartnerNews.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "tools/quotesim/market/SimHash.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimHttp.h"
#include "tools/quotesim/server/SimPartnerLogin.h"

namespace {

constexpr int kFocusPages = 6;
constexpr std::size_t kRequestLimit = 8192;
constexpr int kReadWaitMs = 2000;

const char* const kFocusTopics[] = {"沪深两市早盘震荡走高", "证监会发布新规征求意见", "多家上市公司披露业绩预告",
                                    "外资持续加仓消费板块", "新能源产业链景气回升", "央行下调存款准备金率",
                                    "科技股午后集体拉升", "基金发行规模创新高"};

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
  // Connections still being served end within their read wait.
  while (m_serving.load() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
    // Each connection on a thread of its own: a browser opens connections it sends nothing on
    // for a while, which must not hold up the others.
    ++m_serving;
    std::thread([this, fd] {
      ServeConnection(fd);
      ::close(fd);
      --m_serving;
    }).detach();
  }
}

bool CSimPartnerNews::ReadRequest(int fd, CSimHttpRequest& request) const {
  std::string bytes;
  std::size_t headEnd = std::string::npos;
  std::size_t length = 0;
  while (true) {
    if (headEnd == std::string::npos) {
      headEnd = bytes.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        const std::string head = bytes.substr(0, headEnd + 2);
        const std::size_t space = head.find(' ');
        request.method = head.substr(0, space);
        request.target = space == std::string::npos ? std::string() : head.substr(space + 1, head.find(' ', space + 1) - space - 1);
        for (std::size_t at = head.find("\r\n"); at != std::string::npos && at + 2 < head.size();) {
          const std::size_t next = head.find("\r\n", at + 2);
          std::string line = head.substr(at + 2, next - at - 2);
          const std::size_t colon = line.find(':');
          if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.erase(0, 1);
            if (name == "content-length") length = std::strtoul(value.c_str(), nullptr, 10);
            if (name == "cookie") request.cookie = value;
          }
          at = next;
        }
        if (length > kRequestLimit) return false;
      }
    }
    if (headEnd != std::string::npos && bytes.size() >= headEnd + 4 + length) {
      request.body = bytes.substr(headEnd + 4, length);
      return true;
    }
    if (bytes.size() > 2 * kRequestLimit) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kReadWaitMs) <= 0) return false;
    char chunk[1024];
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
}

void CSimPartnerNews::ServeConnection(int fd) const {
  CSimHttpRequest request;
  if (!ReadRequest(fd, request)) return;
  CSimHttpReply reply;
  std::optional<CSimHttpReply> login = m_login != nullptr ? m_login->Answer(request) : std::nullopt;
  if (login) {
    reply = std::move(*login);
  } else {
    reply.contentType = "text/xml; charset=utf-8";
    if (request.method == "GET") reply.body = Answer(request.target);
    if (reply.body.empty()) reply.status = 404;
  }
  const char* reason = reply.status == 200 ? "OK" : reply.status == 303 ? "See Other" : "Not Found";
  const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason + "\r\nContent-Type: " +
                           reply.contentType + "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n" +
                           reply.headers + "Connection: close\r\n\r\n";
  const std::string bytes = head + reply.body;
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

std::string CSimPartnerNews::Answer(const std::string& target) const {
  if (target.rfind("/kvox/", 0) != 0 || SimQueryParam(target, "_c") != "news") return {};
  const std::string action = SimQueryParam(target, "_a");
  const std::string base = "http://127.0.0.1:" + std::to_string(m_port) + "/news/";
  const std::uint32_t seed = m_market.Seed();
  if (action == "getFocusNews") {
    const int limit = std::max(1, std::min(50, std::atoi(SimQueryParam(target, "lmt").c_str())));
    const std::string p = SimQueryParam(target, "p");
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
    const std::string q = SimQueryParam(target, "q");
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
    const std::string url = SimQueryParam(target, "q");
    if (url.rfind(base, 0) != 0) return Document("<content></content>");
    const std::string page = url.substr(base.size());
    return Document("<title>" + page + "</title><content>这是新闻" + page +
                    "的正文。市场整体运行平稳，成交量较前一交易日有所放大。</content>");
  }
  return {};
}
