#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quotarium::test {

// A scripted proxy on 127.0.0.1 that answers each handshake request with its reply cut into
// pieces, sent a little apart, and then stands for the server itself: it records what follows and
// sends what the test gives it. One client.
class PiecewiseProxyPeer {
 public:
  struct Step {
    std::size_t requestBytes;         // the request is whole at this many bytes (0: up to "\r\n\r\n")
    std::vector<std::string> pieces;  // the reply
  };

  explicit PiecewiseProxyPeer(std::vector<Step> steps) : m_steps(std::move(steps)) {
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(m_listener, 4);
    socklen_t length = sizeof address;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Run(); });
  }
  ~PiecewiseProxyPeer() {
    m_stop = true;
    m_thread.join();
    if (m_client >= 0) close(m_client);
    close(m_listener);
  }
  PiecewiseProxyPeer(const PiecewiseProxyPeer&) = delete;
  PiecewiseProxyPeer& operator=(const PiecewiseProxyPeer&) = delete;

  std::uint16_t Port() const { return m_port; }
  // What the client sent after the handshake.
  std::string Received() const {
    std::lock_guard lock(m_mutex);
    return m_received;
  }
  void Send(const std::string& bytes) {
    std::lock_guard lock(m_mutex);
    m_outgoing += bytes;
  }
  bool HandshakeDone() const { return m_done.load(); }

 private:
  // Reads what is there within 5 ms; false when the client is gone.
  bool ReadSome(std::string& into) {
    pollfd p{m_client, POLLIN, 0};
    if (poll(&p, 1, 5) <= 0) return true;
    char buffer[4096];
    const ssize_t n = recv(m_client, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  void Run() {
    while (!m_stop && m_client < 0) {
      pollfd p{m_listener, POLLIN, 0};
      if (poll(&p, 1, 10) > 0) m_client = accept(m_listener, nullptr, nullptr);
    }
    std::string request;
    for (const Step& step : m_steps) {
      while (!m_stop) {
        const bool whole = step.requestBytes == 0 ? request.find("\r\n\r\n") != std::string::npos
                                                  : request.size() >= step.requestBytes;
        if (whole) break;
        if (!ReadSome(request)) return;
      }
      request.erase(0, step.requestBytes == 0 ? request.find("\r\n\r\n") + 4 : step.requestBytes);
      for (const std::string& piece : step.pieces) {
        send(m_client, piece.data(), piece.size(), MSG_NOSIGNAL);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
      }
    }
    m_done = true;
    {
      std::lock_guard lock(m_mutex);
      m_received = request;
    }
    while (!m_stop) {
      std::string more;
      if (!ReadSome(more)) return;
      std::string out;
      {
        std::lock_guard lock(m_mutex);
        m_received += more;
        out.swap(m_outgoing);
      }
      if (!out.empty()) send(m_client, out.data(), out.size(), MSG_NOSIGNAL);
    }
  }

  std::vector<Step> m_steps;
  int m_listener = -1;
  int m_client = -1;
  std::uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_done{false};
  mutable std::mutex m_mutex;
  std::string m_received;
  std::string m_outgoing;
  std::thread m_thread;
};

}  // namespace quotarium::test
