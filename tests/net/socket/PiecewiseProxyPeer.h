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

  explicit PiecewiseProxyPeer(std::vector<Step> steps) : steps_(std::move(steps)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 4);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~PiecewiseProxyPeer() {
    stop_ = true;
    thread_.join();
    if (client_ >= 0) close(client_);
    close(listener_);
  }
  PiecewiseProxyPeer(const PiecewiseProxyPeer&) = delete;
  PiecewiseProxyPeer& operator=(const PiecewiseProxyPeer&) = delete;

  std::uint16_t Port() const { return port_; }
  // What the client sent after the handshake.
  std::string Received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  void Send(const std::string& bytes) {
    std::lock_guard lock(mutex_);
    outgoing_ += bytes;
  }
  bool HandshakeDone() const { return done_.load(); }

 private:
  // Reads what is there within 5 ms; false when the client is gone.
  bool ReadSome(std::string& into) {
    pollfd p{client_, POLLIN, 0};
    if (poll(&p, 1, 5) <= 0) return true;
    char buffer[4096];
    const ssize_t n = recv(client_, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  void Run() {
    while (!stop_ && client_ < 0) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, 10) > 0) client_ = accept(listener_, nullptr, nullptr);
    }
    std::string request;
    for (const Step& step : steps_) {
      while (!stop_) {
        const bool whole = step.requestBytes == 0 ? request.find("\r\n\r\n") != std::string::npos
                                                  : request.size() >= step.requestBytes;
        if (whole) break;
        if (!ReadSome(request)) return;
      }
      request.erase(0, step.requestBytes == 0 ? request.find("\r\n\r\n") + 4 : step.requestBytes);
      for (const std::string& piece : step.pieces) {
        send(client_, piece.data(), piece.size(), MSG_NOSIGNAL);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
      }
    }
    done_ = true;
    {
      std::lock_guard lock(mutex_);
      received_ = request;
    }
    while (!stop_) {
      std::string more;
      if (!ReadSome(more)) return;
      std::string out;
      {
        std::lock_guard lock(mutex_);
        received_ += more;
        out.swap(outgoing_);
      }
      if (!out.empty()) send(client_, out.data(), out.size(), MSG_NOSIGNAL);
    }
  }

  std::vector<Step> steps_;
  int listener_ = -1;
  int client_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  mutable std::mutex mutex_;
  std::string received_;
  std::string outgoing_;
  std::thread thread_;
};

}  // namespace quotarium::test
