#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace quotarium::test {

// A real HTTP/1.1 server on a free loopback port: each connection on a thread of its own (a
// browser keeps connections open that it sends nothing on yet), each request answered by the
// handler with the whole response; an empty answer keeps the connection silent until the client
// goes or the server stops.
class HttpTestServer {
 public:
  struct Request {
    std::string method;
    std::string target;
    std::string headers;  // the header lines as sent
    std::string body;
  };
  using Handler = std::function<std::string(const Request& request)>;
  using TargetHandler = std::function<std::string(const std::string& target)>;

  explicit HttpTestServer(Handler handler);
  explicit HttpTestServer(TargetHandler handler);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  std::uint16_t Port() const { return m_port; }
  std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }
  // "http://127.0.0.1:port" followed by the target.
  std::string Url(const std::string& target) const { return "http://" + Host() + target; }
  std::vector<std::string> Targets();

  // A whole response: status line, the content type, the length, more header lines, the body.
  static std::string Ok(const std::string& body, const std::string& type = "text/xml",
                        const std::string& headers = {});
  static std::string Redirect(const std::string& location, const std::string& headers = {});

 private:
  void Serve();
  void ServeConnection(int fd);

  Handler m_handler;
  int m_listen = -1;
  std::uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  std::mutex m_mutex;
  std::vector<std::string> m_targets;
  std::set<int> m_open;
  std::vector<std::thread> m_connections;
};

}  // namespace quotarium::test
