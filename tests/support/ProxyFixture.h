#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <memory>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quotarium::test {

// A free TCP port on 127.0.0.1 (bound, read and released).
std::uint16_t FreeLoopbackPort();
// Whether a server accepts connections on the port of 127.0.0.1.
bool PortOpen(std::uint16_t port);

// One real proxy program from the system, started as a child on a free loopback port (with
// privileges dropped to nobody when the tests run as root) and stopped with its process group.
class ProxyProcess {
 public:
  ProxyProcess() = default;
  ~ProxyProcess();
  ProxyProcess(const ProxyProcess&) = delete;
  ProxyProcess& operator=(const ProxyProcess&) = delete;

  // HTTP proxy with CONNECT (tinyproxy); Basic authentication when a user is given.
  bool StartTinyproxy(const std::string& user = {}, const std::string& password = {});
  // HTTP proxy with CONNECT and Basic authentication (squid).
  bool StartSquid(const std::string& user, const std::string& password);
  // SOCKS5 (microsocks); user name and password when a user is given.
  bool StartMicrosocks(const std::string& user = {}, const std::string& password = {});
  // SOCKS4 and SOCKS5 without authentication (dante).
  bool StartDante();
  // SOCKS4, SOCKS4A and SOCKS5 without authentication: OpenSSH's dynamic forwarding through an
  // sshd of its own.
  bool StartSshSocks();
  void Stop();

  std::uint16_t Port() const { return m_port; }
  // The programs' logs, for failure messages.
  std::string Log() const;

 private:
  // Runs argv as a child with its own process group, stderr to the log; waits for the port.
  bool Spawn(const std::vector<std::string>& argv, std::uint16_t port, const std::string& logName);
  bool StartWithRetries(const std::function<bool(std::uint16_t)>& start);
  void PrepareDir();
  std::string Write(const std::string& name, const std::string& text);

  std::string m_dir;  // readable by the dropped user, unlike the test's own folder
  std::vector<pid_t> m_children;
  std::uint16_t m_port = 0;
  std::vector<std::string> m_logs;
};

// A TCP server on 127.0.0.1 that stands at the far side of the connection under test: it records
// what the connection sends and sends what the test tells it to. One client at a time.
class OriginServer {
 public:
  OriginServer();
  ~OriginServer();
  OriginServer(const OriginServer&) = delete;
  OriginServer& operator=(const OriginServer&) = delete;

  std::uint16_t Port() const { return m_port; }
  // Bytes received from the current (or last) client.
  std::string Received() const;
  void ClearReceived();
  int Accepted() const { return m_accepted.load(); }
  // Sends to the current client; false without one.
  bool Send(const std::string& bytes);
  // Closes the current client's connection; with reset, the client sees a reset, not an end.
  void CloseClient(bool reset = false);

 private:
  void Run();

  int m_listener = -1;
  std::uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_accepted{0};
  mutable std::mutex m_mutex;
  int m_client = -1;
  std::string m_received;
  std::thread m_thread;
};

// A scripted SOCKS4A proxy of our own, for the one case no system proxy serves on one machine: a
// server name that the client cannot resolve but the proxy can. It knows one name, standing for
// 127.0.0.1, and relays one client to the given port there.
class Socks4aNamePeer {
 public:
  Socks4aNamePeer(std::string name, std::uint16_t targetPort);
  ~Socks4aNamePeer();
  Socks4aNamePeer(const Socks4aNamePeer&) = delete;
  Socks4aNamePeer& operator=(const Socks4aNamePeer&) = delete;

  std::uint16_t Port() const { return m_port; }
  // The name of the last request, as received.
  std::string RequestedName() const;

 private:
  void Run();

  std::string m_name;
  std::uint16_t m_targetPort;
  int m_listener = -1;
  std::uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  std::string m_requested;
  std::thread m_thread;
};

}  // namespace quotarium::test
