#include "net/protocol/DataSocket.h"

#include <fmt/format.h>

#include <vector>

#include "net/protocol/ConnectionHost.h"
#include "net/protocol/DataSocketHost.h"
#include "net/protocol/InfoStatusList.h"
#include "net/protocol/KeyListRequest.h"
#include "net/protocol/RequestTypes.h"
#include "net/protocol/ServerTimeRequest.h"
#include "net/protocol/SnapshotRequest.h"

namespace {

IDataSocketHost* installedDataHost = nullptr;

// Creates the persistent request once and queues it to be sent again.
template <typename Request>
Request* Requeue(CDataSocket& socket, Request*& request) {
  if (request == nullptr) request = new Request;
  socket.QueueRequest(request);
  request->state = kRequestResend;
  socket.RequestAsyncSelect();
  return request;
}

}  // namespace

void SetDataSocketHost(IDataSocketHost* host) { installedDataHost = host; }

IDataSocketHost* DataSocketHost() { return installedDataHost; }

CDataSocket::CDataSocket() { protocol = 1; }

CDataSocket::~CDataSocket() = default;

void CDataSocket::QueueServerTime() {
  if (m_hSocket == INVALID_SOCKET) return;
  Requeue(*this, m_serverTime);
}

int CDataSocket::RequestSnapshots() {
  if (m_hSocket == INVALID_SOCKET) return -1;
  if (m_snapshots == nullptr) m_snapshots = new CSnapshotRequest;
  QueueRequest(m_snapshots);
  std::vector<std::uint32_t> keys;
  if (IDataSocketHost* host = DataSocketHost()) host->CollectSnapshotKeys(keys);
  m_snapshots->SetKeys(std::move(keys));
  m_snapshots->state = kRequestResend;
  RequestAsyncSelect();
  return 0;
}

void CDataSocket::QueueKeyListRequest() { Requeue(*this, m_keyList); }

void CDataSocket::ClearRequests() {
  m_snapshots = nullptr;
  m_serverTime = nullptr;
  m_keyList = nullptr;
  CProxySocket::ClearRequests();
}

void CDataSocket::ReportStatus(const std::string& text, int kind) {
  const IConnectionHost* host = ConnectionHost();
  if (host != nullptr && host->IsClosing()) return;
  IInfoStatusList* list = InfoStatusList();
  if (list == nullptr) return;
  list->AddLine(text, kind);
  if (kind == kStatusError) list->ShowList(true);
  if (kind == kStatusSuccess) list->ShowList(false);
}

void CDataSocket::ShowConnecting() {
  ReportStatus(UsesProxy() ? fmt::format("通过代理连接数据服务器({})...", serverAddress)
                           : fmt::format("连接数据服务器({})...", serverAddress),
               kStatusProgress);
}

void CDataSocket::OnConnected(bool success) {
  if (!success) {
    ReportStatus(UsesProxy() ? "代理服务器连接失败!" : "数据服务器连接失败!", kStatusError);
    return;
  }
  if (!AdvanceProxyHandshake()) return;
  loggedIn = true;
  if (IDataSocketHost* host = DataSocketHost()) {
    host->OnSessionStarted();
    host->QueueWaitingDownloads();
  }
}

void CDataSocket::ResetSession() {
  if (IDataSocketHost* host = DataSocketHost()) host->ParkDownloads(pending);
  ClearRequests();
}

void CDataSocket::DispatchPacket(const CPacketHeader& header) {
  if (header.type != kTypeSessionNotice) {
    CProxySocket::DispatchPacket(header);
    return;
  }
  const std::uint8_t code = bodyBuffer.ReadByte();
  if (code == 0) return;
  if (IDataSocketHost* host = DataSocketHost()) host->PostConnection(code + 100u, 0);
}
