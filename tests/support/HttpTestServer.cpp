/*
 * Listens on a loopback port picked by the system and hands each accepted connection to its own
 * thread, which reads one request, answers it and closes. The accept thread, the connection
 * threads and the test share the open sockets and the recorded targets under one mutex. Shutdown
 * runs in a fixed order: the accept thread ends first, then open sockets are shut down to wake
 * their readers, then the connection threads are joined.
 */
#include "tests/support/HttpTestServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace quotarium::test {

HttpTestServer::HttpTestServer(Handler handler) : m_handler(std::move(handler)) {
  m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, which lets the system choose a free one; getsockname then tells which.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(m_listen, 16);
  socklen_t len = sizeof a;
  ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
  m_port = ntohs(a.sin_port);
  // Started last, since Serve uses the listening socket at once.
  m_thread = std::thread([this] { Serve(); });
}

HttpTestServer::HttpTestServer(TargetHandler handler)
    : HttpTestServer(Handler([h = std::move(handler)](const Request& r) { return h(r.target); })) {}

HttpTestServer::~HttpTestServer() {
  m_stop = true;
  // After this join no connection can be added, so the loops below see them all.
  m_thread.join();
  {
    std::lock_guard g(m_mutex);
    for (int fd : m_open) ::shutdown(fd, SHUT_RDWR);
  }
  // Joined without the mutex: each thread needs it to take its socket off the set.
  for (std::thread& t : m_connections) t.join();
  ::close(m_listen);
}

std::vector<std::string> HttpTestServer::Targets() {
  std::lock_guard g(m_mutex);
  return m_targets;
}

// Extra header lines must each end with CRLF, because the Connection line follows directly.
std::string HttpTestServer::Ok(const std::string& body, const std::string& type, const std::string& headers) {
  return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
         headers + "Connection: close\r\n\r\n" + body;
}

std::string HttpTestServer::Redirect(const std::string& location, const std::string& headers) {
  return "HTTP/1.1 303 See Other\r\nLocation: " + location + "\r\nContent-Length: 0\r\n" + headers +
         "Connection: close\r\n\r\n";
}

void HttpTestServer::Serve() {
  while (!m_stop) {
    pollfd p{m_listen, POLLIN, 0};
    // The 50 ms limit is how soon a stop is noticed when nobody connects.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard g(m_mutex);
    m_open.insert(fd);
    m_connections.emplace_back([this, fd] { ServeConnection(fd); });
  }
}

void HttpTestServer::ServeConnection(int fd) {
  std::string bytes;
  char buf[4096];
  Request request;
  std::size_t head = std::string::npos;
  std::size_t length = 0;
  // Reads until the blank line and then the announced body are in. Without a Content-Length the
  // length stays 0 and the head alone is enough.
  while (head == std::string::npos || bytes.size() < head + 4 + length) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
    if (head == std::string::npos && (head = bytes.find("\r\n\r\n")) != std::string::npos) {
      for (const char* name : {"Content-Length:", "content-length:"})
        if (const std::size_t at = bytes.find(name); at != std::string::npos && at < head)
          length = std::strtoul(bytes.c_str() + at + 15, nullptr, 10);
    }
  }
  if (head != std::string::npos) {
    const std::size_t sp = bytes.find(' ');
    request.method = bytes.substr(0, sp);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, giving 2 characters from 4: "/a".
    request.target = bytes.substr(sp + 1, bytes.find(' ', sp + 1) - sp - 1);
    const std::size_t lineEnd = bytes.find("\r\n");
    request.headers = bytes.substr(lineEnd + 2, head - lineEnd);
    request.body = bytes.substr(head + 4, length);
    {
      std::lock_guard g(m_mutex);
      // Recorded before the handler runs, so a client that has its answer finds its target listed.
      m_targets.push_back(request.target);
    }
    // Runs on the connection's thread without the mutex, so handlers may run at the same time.
    const std::string answer = m_handler(request);
    if (answer.empty()) {
      while (!m_stop && ::recv(fd, buf, sizeof buf, 0) > 0) {
      }
    } else {
      ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
    }
  }
  std::lock_guard g(m_mutex);
  // Erased and closed under one lock, so the destructor can't shut down a number already given to
  // another socket.
  m_open.erase(fd);
  ::close(fd);
}

}  // namespace quotarium::test
