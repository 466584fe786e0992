#include "net/protocol/ProxySocket.h"

#include <vector>

#include "core/goods/GlobalClock.h"
#include "core/streams/StreamError.h"
#include "net/protocol/ConnectionHost.h"
#include "net/protocol/PacketCutter.h"
#include "net/protocol/ProxySettings.h"

namespace {

constexpr std::uint32_t kProxyBufferMinimum = 8 * 1024;
constexpr int kProxyReceiveChunk = 64 * 1024;
constexpr int kReceiveReadsPerNotice = 16;
constexpr std::uint32_t kProxySendQueueLimit = 0x20000;
constexpr long kSocketEvents = FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE;

// The bytes of one read, shared by the sockets of a thread.
std::uint8_t* ReceiveScratch() {
  static thread_local std::vector<std::uint8_t> chunk(kProxyReceiveChunk);
  return chunk.data();
}

std::uint32_t ProxyClockSeconds() { return GlobalClock().seconds.load(); }

void PostProxyStatus(WPARAM w, LPARAM l) {
  if (IConnectionHost* host = ConnectionHost()) host->PostSocketStatus(w, l);
}

}  // namespace

CProxySocket::CProxySocket() {
  // The receive side keeps what it grew to: large replies arrive back to back.
  receiveBuffer.SetMinSize(kProxyBufferMinimum, true);
  sendBuffer.SetMinSize(kProxyBufferMinimum, false);
  bodyBuffer.SetMinSize(kProxyBufferMinimum, true);
}

CProxySocket::~CProxySocket() = default;

bool CProxySocket::Closing() const {
  const IConnectionHost* host = ConnectionHost();
  return host != nullptr && host->IsClosing();
}

bool CProxySocket::UsesProxy() const { return ProxySettings().useProxy; }

int CProxySocket::Kind() const { return ProxySettings().Kind(); }

void CProxySocket::Connect() {
  if (Closing() || connecting) return;
  if (m_hSocket == INVALID_SOCKET) {
    if (!Create(FD_ALL_EVENTS)) {
      ReportStatus("无法产生SOCKET!", kStatusError);
      return;
    }
    AsyncSelect(kSocketEvents);
  }
  codec.LoadServerKey();
  ShowConnecting();
  connecting = true;
  dataServerMode = true;
  lastReceiveTime = ProxyClockSeconds();
  PostProxyStatus(1, 0);
  handshakeStage = 0;
  stageSent = 0;

  if (!UsesProxy()) {
    if (!CAsyncSocket::Connect(serverAddress, serverPort) && GetLastError() != WSAEWOULDBLOCK) {
      // No notification follows a connect that failed at once: clear the attempt so that the
      // watchdog tries again, and say so.
      connecting = false;
      OnConnected(false);
    }
    return;
  }

  const CProxySettings& settings = ProxySettings();
  std::uint32_t address = 0;
  if (!ResolveAddress(serverAddress, address)) {
    address = 0;
    if (Kind() == kProxySocks4) {
      connecting = false;
      ReportStatus("SOCK4代理不支持域名!", kStatusError);
      return;
    }
  }
  const bool immediate = CAsyncSocket::Connect(settings.address, settings.port);
  if (!immediate && GetLastError() != WSAEWOULDBLOCK) {
    connecting = false;
    ReportStatus("连接代理服务器失败!", kStatusError);
    return;
  }
  proxyTarget.address = address;
  proxyTarget.name = immediate && address != 0 ? std::string() : serverAddress;
  proxyTarget.portNet = NetworkPort(serverPort);
}

void CProxySocket::Disconnect() {
  if (Closing() || m_hSocket == INVALID_SOCKET) return;
  Close();
  connecting = false;
  connected = false;
  loggedIn = false;
  ResetSession();
  PostProxyStatus(1, 0);
}

int CProxySocket::QueueRequest(CRequest* request) {
  if (request == nullptr) return -1;
  pending.Append(request);
  request->owner = this;
  request->state = kRequestQueued;
  RequestAsyncSelect();
  return 0;
}

void CProxySocket::CancelRequest(std::uint32_t requestId) {
  if (CRequest* r = pending.FindById(requestId)) {
    r->state = kRequestCancel;
    RequestAsyncSelect();
  }
}

void CProxySocket::RequestAsyncSelect() {
  if (m_hSocket != INVALID_SOCKET) AsyncSelect(kSocketEvents);
}

void CProxySocket::ClearRequests() { pending.Clear(); }

void CProxySocket::ReportStatus(const std::string& text, int kind) {
  if (Closing()) return;
  if (IConnectionHost* host = ConnectionHost()) host->ShowStatus(text, kind);
}

void CProxySocket::ShowConnecting() {}

void CProxySocket::OnConnected(bool) {}

void CProxySocket::ResetSession() { ClearRequests(); }

void CProxySocket::DispatchPacket(const CPacketHeader& header) {
  if (CRequest* r = pending.FindById(header.requestId)) r->OnReply(header, bodyBuffer);
  pending.PurgeFinished();
}

bool CProxySocket::AdvanceProxyHandshake() {
  if (!UsesProxy()) return true;
  if (handshakeStage == 0) {
    ReportStatus("连接代理服务器成功!", kStatusProgress);
    handshakeStage = 1;
    RequestAsyncSelect();
    return false;
  }
  if (handshakeStage == kHandshakeDone) {
    handshakeStage = 0;
    stageSent = 0;
    return true;
  }
  return false;
}

void CProxySocket::OnConnect(int error) {
  connecting = false;
  if (error != 0) {
    OnConnected(false);
    return;
  }
  idleSeconds = 0;
  connected = true;
  m_reportedNoPacket = false;
  receiveBuffer.Clear();
  sendBuffer.Clear();
  OnConnected(true);
}

void CProxySocket::OnClose(int error) {
  if (error != 0) return;
  while (Receive(ReceiveScratch(), kProxyReceiveChunk) > 0) {
  }
  Close();
  connected = false;
  loggedIn = false;
  receiveBuffer.Clear();
  sendBuffer.Clear();
  ResetSession();
  ReportStatus("服务器断开连接!", kStatusError);
}

void CProxySocket::OnReceive(int) {
  // What has arrived is taken in large reads, up to a bound per notification so that a fast peer
  // cannot hold the thread; the packets are cut once from all of it.
  std::uint8_t* chunk = ReceiveScratch();
  bool answered = false;
  bool took = false;
  for (int read = 0; read < kReceiveReadsPerNotice; ++read) {
    const int n = Receive(chunk, kProxyReceiveChunk);
    if (n == SOCKET_ERROR) {
      if (GetLastError() == WSAEWOULDBLOCK) break;
      ReportStatus("接收错,连接断开!", kStatusError);
      Disconnect();
      return;
    }
    answered = true;
    if (n == 0) break;
    receiveBuffer.Write(chunk, static_cast<std::uint32_t>(n));
    took = true;
    if (n < kProxyReceiveChunk || handshakeStage != 0) break;
  }
  if (!answered) return;
  idleSeconds = 0;
  if (!took) return;
  if (handshakeStage != 0) {
    HandleHandshakeReplies();
    return;
  }
  lastReceiveTime = ProxyClockSeconds();
  ExtractPackets();
}

void CProxySocket::HandleHandshakeReplies() {
  const SOCKET socket = m_hSocket;
  CHandshakeVerdict verdict;
  while (handshakeStage != 0 && m_hSocket == socket &&
         TakeHandshakeReply(Kind(), handshakeStage, receiveBuffer, verdict)) {
    switch (verdict.action) {
      case CHandshakeVerdict::kIgnore:
        break;
      case CHandshakeVerdict::kNextStage:
        handshakeStage = verdict.stage;
        ReportStatus(verdict.text, kStatusProgress);
        RequestAsyncSelect();
        break;
      case CHandshakeVerdict::kGranted:
        handshakeStage = verdict.stage;
        ReportStatus(verdict.text, kStatusProgress);
        OnConnected(true);
        RequestAsyncSelect();
        break;
      case CHandshakeVerdict::kRefused:
        dataServerMode = false;
        Disconnect();
        ReportStatus(verdict.text, kStatusError);
        return;
    }
  }
  // Bytes the server sent at once may share the receive with the proxy's reply.
  if (handshakeStage == 0 && m_hSocket == socket && m_hSocket != INVALID_SOCKET && receiveBuffer.GetSize() > 0) {
    lastReceiveTime = ProxyClockSeconds();
    ExtractPackets();
  }
}

void CProxySocket::OnSend(int error) {
  if (error != 0) return;
  if (handshakeStage != 0) {
    // Once per stage; what the network did not take of it goes on the next pass.
    if (handshakeStage != stageSent)
      SendHandshakeRequest();
    else
      FlushSendBuffer();
    return;
  }
  if (sendBuffer.GetSize() == 0) BuildPackets();
  FlushSendBuffer();
}

void CProxySocket::SendHandshakeRequest() {
  stageSent = handshakeStage;
  const std::string request =
      BuildHandshakeRequest(Kind(), handshakeStage, proxyTarget, serverAddress, serverPort, ProxySettings());
  sendBuffer.Write(request.data(), static_cast<std::uint32_t>(request.size()));
  FlushSendBuffer();
  RequestAsyncSelect();
}

void CProxySocket::BuildPackets() {
  pending.PurgeFinished();
  for (std::size_t i = 0; i < pending.Size(); ++i) {
    CRequest* request = pending.At(i);
    bodyBuffer.Clear();
    if (request->state == kRequestQueued || request->state == kRequestResend)
      request->Build(bodyBuffer);
    else if (request->state == kRequestCancel)
      request->Cancel(bodyBuffer);
    else
      continue;
    if (codec.Encode(request->encoding, bodyBuffer) != 0) continue;
    AppendOutgoingPacket(sendBuffer, bodyBuffer, protocol, serverAddress, serverPort);
    if (sendBuffer.GetSize() > kProxySendQueueLimit) break;
  }
}

void CProxySocket::FlushSendBuffer() {
  while (sendBuffer.GetSize() > 0) {
    const int n = Send(sendBuffer.GetData(), static_cast<int>(sendBuffer.GetSize()));
    if (n == SOCKET_ERROR) {
      if (GetLastError() == WSAEWOULDBLOCK) return;
      ReportStatus("发送错,连接断开!", kStatusError);
      Disconnect();
      return;
    }
    idleSeconds = 0;
    sendBuffer.RemoveHead(static_cast<std::uint32_t>(n));
    lastSendTime = ProxyClockSeconds();
  }
}

void CProxySocket::ExtractPackets() {
  const SOCKET socket = m_hSocket;
  while (m_hSocket == socket && m_hSocket != INVALID_SOCKET) {
    CPacketHeader header = CPacketHeader::Unnumbered();
    const CCutOutcome cut = CutAndDecodePacket(protocol, receiveBuffer, header, bodyBuffer, codec);
    if (cut.result == CutResult::kNeedMore) return;
    if (cut.result == CutResult::kDropped) {
      if (!m_reportedNoPacket) ReportStatus(cut.text, kStatusProgress);
      m_reportedNoPacket = true;
      continue;
    }
    if (cut.result == CutResult::kIllegal) {
      ReportStatus(cut.text, kStatusError);
      Disconnect();
      return;
    }
    try {
      DispatchPacket(header);
    } catch (const CStreamError&) {
      // A reply shorter than its parser expected: the request keeps its state.
    }
  }
}
