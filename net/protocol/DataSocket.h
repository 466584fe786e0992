#pragma once

#include <cstdint>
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

  void ClearRequests() override;
  void ReportStatus(const std::string& text, int kind) override;
  void ShowConnecting() override;
  void OnConnected(bool success) override;
  void ResetSession() override;
  void DispatchPacket(const CPacketHeader& header) override;

  CSnapshotRequest* GetSnapshotRequest() const { return m_snapshots; }
  CServerTimeRequest* GetServerTimeRequest() const { return m_serverTime; }
  CKeyListRequest* GetKeyListRequest() const { return m_keyList; }

 private:
  // The persistent requests sit in the pending list, which owns them.
  CSnapshotRequest* m_snapshots = nullptr;
  CServerTimeRequest* m_serverTime = nullptr;
  CKeyListRequest* m_keyList = nullptr;
};
