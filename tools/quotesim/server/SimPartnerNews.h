#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class CSimMarket;
class CSimPartnerLogin;
struct CSimHttpRequest;

// The partner's web side of the generated market: a plain HTTP/1.1 server on loopback that
// answers GET /kvox/?_c=news with the news-list XML — getFocusNews (lmt items of page p, six
// pages), getLatestNews (q = "sh" or "sz" and the code) and getNewsByUrl (q = an address it gave
// out) — and, with a login set, the partner's web login (CSimPartnerLogin). One request per
// connection, each connection on a thread of its own; anything else is 404.
class CSimPartnerNews {
 public:
  explicit CSimPartnerNews(const CSimMarket& market) : m_market(market) {}
  ~CSimPartnerNews();
  CSimPartnerNews(const CSimPartnerNews&) = delete;
  CSimPartnerNews& operator=(const CSimPartnerNews&) = delete;

  // Listens on 127.0.0.1 (0: a free port) and serves on a thread of its own.
  bool Start(std::uint16_t port);
  std::uint16_t Port() const { return m_port; }
  // Serves the login's pages too (before Start; the login outlives the server).
  void SetLogin(CSimPartnerLogin* login) { m_login = login; }

  // The answer body to a request target; empty: not found.
  std::string Answer(const std::string& target) const;

 private:
  void Serve();
  bool ReadRequest(int fd, CSimHttpRequest& request) const;
  void ServeConnection(int fd) const;

  const CSimMarket& m_market;
  int m_listen = -1;
  std::uint16_t m_port = 0;
  CSimPartnerLogin* m_login = nullptr;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_serving{0};
  std::thread m_thread;
};
