#pragma once

#include <memory>

#include "net/protocol/WorkerThread.h"
#include "net/socket/SocketConnection.h"

// A worker that drives one CSocketConnection: creates its non-blocking socket, connects, and polls
// it with select() until the connection closes or the stop event is set. The connection outlives
// each run and serves the next Start of the same thread object.
class CSocketThread : public CWorkerThread {
 public:
  explicit CSocketThread(std::unique_ptr<CSocketConnection> connection = nullptr);
  ~CSocketThread() override;

  CSocketConnection* Connection() const { return m_connection.get(); }

 protected:
  int Run() override;

 private:
  // One connection attempt, from the socket's creation to its close.
  void RunOnce();

  std::unique_ptr<CSocketConnection> m_connection;
};
