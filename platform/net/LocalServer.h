#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

class QObject;
class QTimer;

// A stream socket in the file system that other programs of the same user connect to. It runs on
// the thread that made it (the user-interface thread) through socket notifiers and never waits:
// every read and write is non-blocking. A connection from another user is refused; beyond the
// connection limit a new one is closed at once; one that neither sends nor reads for the idle time
// is closed, and so is one whose answers pile up because it does not read them.
class CLocalServer {
 public:
  struct Limits {
    std::size_t connections = 8;
    int idleMs = 10000;
    std::size_t pendingOut = 64 * 1024;
    // Read at most this much per turn of the event loop, so that a flood cannot hold it.
    std::size_t readChunk = 16 * 1024;
  };

  // What one connection does with the bytes it receives: its answers go to out; false closes the
  // connection at once, and nothing more is read or sent.
  class CSession {
   public:
    virtual ~CSession() = default;
    virtual bool OnBytes(const std::uint8_t* data, std::size_t size, std::string& out) = 0;
  };
  using SessionFactory = std::function<std::unique_ptr<CSession>()>;

  CLocalServer();
  ~CLocalServer();
  CLocalServer(const CLocalServer&) = delete;
  CLocalServer& operator=(const CLocalServer&) = delete;

  // Listens at path, which only the user may connect to; a socket left there by an earlier run is
  // replaced, anything else at that path is kept and the listening fails.
  bool Listen(const std::string& path, SessionFactory factory, Limits limits);
  // Closes every connection, stops listening and removes the socket file.
  void Close();
  bool IsListening() const { return m_listen >= 0; }
  std::size_t ConnectionCount() const;
  const std::string& Path() const { return m_path; }

 private:
  struct Connection;
  void Accept();
  void Read(Connection& c);
  void Write(Connection& c);
  void Drop(Connection& c);
  void CheckIdle();

  int m_listen = -1;
  std::string m_path;
  SessionFactory m_factory;
  Limits m_limits;
  std::unique_ptr<QObject> m_context;
  QTimer* m_idleTimer = nullptr;
  std::list<std::unique_ptr<Connection>> m_connections;
};
