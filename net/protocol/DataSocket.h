#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "net/protocol/ProxySocket.h"

class CKeyListRequest;
class CServerTimeRequest;
class CSnapshotRequest;

// The one connection to the data server, on the user-interface thread. Beyond the proxy socket it
// starts the session once the connection stands, handles the server's session notice and owns
// three persistent requests: the keep-alive with the server time, the snapshots of the keys the
// main window always needs and the key-list exchange of the navigation context.
class CDataSocket : public CProxySocket {
 public:
  CDataSocket();
  ~CDataSocket() override;

  // The keep-alive: queued again in state 3; nothing without a socket.
  void QueueServerTime();
  // Collects the keys and asks for their snapshots; -1 without a socket.
  int RequestSnapshots();
  // Asks for the navigation list of the board context (waits in the pending list without a
  // socket).
  void QueueKeyListRequest();
  // The clock tick of the shell (seconds): while connected, queues the keep-alive every
  // 5 seconds.
  void KeepAliveTick(std::uint32_t seconds);

  void ClearRequests() override;
  void ReportStatus(const std::string& text, int kind) override;
  void ShowConnecting() override;
  void OnConnected(bool success) override;
  void ResetSession() override;
  void DispatchPacket(const CPacketHeader& header) override;

  CSnapshotRequest* GetSnapshotRequest() const { return snapshots_; }
  CServerTimeRequest* GetServerTimeRequest() const { return serverTime_; }
  CKeyListRequest* GetKeyListRequest() const { return keyList_; }

 private:
  // The persistent requests sit in the pending list, which owns them.
  CSnapshotRequest* snapshots_ = nullptr;
  CServerTimeRequest* serverTime_ = nullptr;
  CKeyListRequest* keyList_ = nullptr;
  std::optional<std::uint32_t> lastKeepAlive_;
};
