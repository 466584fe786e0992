/*
 * Runs one non-blocking connection from name lookup through an optional proxy handshake to the
 * exchange of packets. Connect starts the attempt, OnConnected moves it on, and Send and Receive
 * are driven from outside, doing what the socket allows and returning when it would block.
 * Requests wait in the pending list, are encoded into the send buffer, and get their replies by
 * request id. A failure is signalled by setting the state to closing, which also stops the loops
 * here. A handshake stage other than 0 diverts both directions to the proxy exchange.
 */
#include "net/socket/SocketConnection.h"

#include <fmt/format.h>

#include "core/goods/GlobalClock.h"
#include "core/streams/StreamError.h"
#include "net/protocol/ConnectionHost.h"
#include "net/protocol/PacketCutter.h"
#include "net/protocol/ProxySettings.h"

namespace {

constexpr std::uint32_t kBufferMinimum = 8 * 1024;
constexpr int kReceiveChunk = 4096;
constexpr std::uint32_t kSendQueueLimit = 0x20000;
constexpr std::uint32_t kIdleSeconds = 60;

std::uint32_t ClockSeconds() { return GlobalClock().seconds.load(); }

bool Closing() {
  // Without a host the answer is no, so a connection can work before one is set or after it is
  // gone.
  const IConnectionHost* host = ConnectionHost();
  return host != nullptr && host->IsClosing();
}

void PostSocketStatus(WPARAM w, LPARAM l) {
  if (IConnectionHost* host = ConnectionHost()) host->PostSocketStatus(w, l);
}

}  // namespace

// Zero gives an empty text; a code without wording of its own still shows its number.
std::string SocketErrorText(int error) {
  switch (error) {
    case 0: return {};
    case WSAEWOULDBLOCK: return fmt::format("网络堵塞({})", error);
    case WSAECONNRESET: return fmt::format("连接被对端断开({})", error);
    case WSAESHUTDOWN: return fmt::format("网络断开({})", error);
    case WSAECONNREFUSED: return fmt::format("连接被拒绝({})", error);
    default: return fmt::format("({})", error);
  }
}

CSocketConnection::CSocketConnection() {
  lastActivityTime = createdTime = ClockSeconds();
  receiveBuffer.SetMinSize(kBufferMinimum, false);
  sendBuffer.SetMinSize(kBufferMinimum, false);
  bodyBuffer.SetMinSize(kBufferMinimum, false);
}

CSocketConnection::~CSocketConnection() = default;

bool CSocketConnection::UsesProxy() const { return m_proxy.useProxy; }

void CSocketConnection::Touch() { lastActivityTime = ClockSeconds(); }

void CSocketConnection::ReportStatus(const std::string& text, int kind) {
  // Kept before the checks, so the last status can be read from the connection even when nothing
  // is reported to the host.
  statusText = text;
  if (Closing() || !report) return;
  IConnectionHost* shell = ConnectionHost();
  if (shell == nullptr) return;
  shell->QueueStatusText(name.empty() ? text : name + ": " + text, kind);
  shell->PostSocketStatus(0, 0);
}

void CSocketConnection::ShowConnecting() {
  ReportStatus(UsesProxy() ? "正在通过代理连接..." : "正在连接...", kStatusProgress);
}

void CSocketConnection::FailConnection() {
  ReportStatus("连接失败", kStatusError);
  // Only the balancer's failure asks the user for another host; a probe's failure is its result.
  if (report) PostSocketStatus(11, 2);
  state = kConnectionClosing;
}

// A null request ends the connection here. Otherwise the state is set before queuing, because
// BuildPackets picks requests by state.
void CSocketConnection::QueueQuestion(CRequest* request) {
  if (request == nullptr) {
    statusText = "内存错.";
    state = kConnectionClosing;
    return;
  }
  request->state = kRequestQueued;
  AppendRequest(request);
}

void CQuestionRequest::Build(CBuffer& packet) {
  BeginPacket(packet);
  EndPacket(packet, m_type);
}

void CSocketConnection::Connect() {
  codec.LoadServerKey();
  // The attempt keeps the settings it started with: the user-interface thread may read them anew.
  m_proxy = CopyProxySettings();
  ShowConnecting();
  connecting = true;
  answered = false;
  PostSocketStatus(1, 0);
  handshakeStage = 0;
  stageSent = 0;
  if (!UsesProxy()) {
    ConnectTo(host, port);
    return;
  }
  const CProxySettings& settings = m_proxy;
  std::uint32_t address = 0;
  // The target is looked up here even though the proxy makes the connection. On failure the
  // address stays 0 and the name is passed along for the handshake; SOCKS4 is given up at this
  // point, as it needs an address.
  if (!ResolveAddress(host, address)) {
    address = 0;
    if (settings.Kind() == kProxySocks4) {
      ReportStatus("SOCK4代理不支持域名!", kStatusError);
      state = kConnectionClosing;
      return;
    }
  }
  proxyTarget.address = address;
  proxyTarget.name = host;
  proxyTarget.portNet = NetworkPort(port);
  // The socket goes to the proxy; the real target is used only in the handshake requests.
  ConnectTo(settings.address, settings.port);
}

void CSocketConnection::ConnectTo(const std::string& address, std::uint16_t toPort) {
  std::uint32_t ip = 0;
  if (!ResolveAddress(address, ip)) {
    // A name that does not resolve can never connect: say so and end the attempt.
    ReportStatus(fmt::format("无法解析主机地址: {}", address), kStatusError);
    if (report) PostSocketStatus(11, 2);
    state = kConnectionClosing;
    return;
  }
  // Set before the connect call, so that a failure reported by FailConnection is not overwritten.
  // The state therefore reads open while the connection is still being made.
  state = kConnectionOpen;
  statusText = "正在连接...";
  // On a non-blocking socket WSAEWOULDBLOCK means the connection is under way, so it does not
  // count as a failure.
  if (ConnectSocket(socket, ip, toPort) == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK) FailConnection();
}

// With a proxy this runs twice: first at stage 0, when the proxy's socket is connected and the
// handshake begins, then at kHandshakeDone, when the session itself can start. Without one, the
// first call starts the session.
void CSocketConnection::OnConnected() {
  if (!UsesProxy()) {
    AfterConnect();
    return;
  }
  if (handshakeStage == 0) {
    ReportStatus("连接代理服务器成功!", kStatusProgress);
    handshakeStage = 1;
  } else if (handshakeStage == kHandshakeDone) {
    handshakeStage = 0;
    stageSent = 0;
    AfterConnect();
  }
}

// Starts the session from nothing: the pending list and both stream buffers are emptied, so
// requests queued before this point do not survive it.
void CSocketConnection::AfterConnect() {
  ReportStatus("连接成功", kStatusSuccess);
  pending.Clear();
  state = kConnectionOpen;
  connecting = false;
  connected = true;
  m_reportedNoPacket = false;
  receiveBuffer.Clear();
  sendBuffer.Clear();
}

void CSocketConnection::Send() {
  if (handshakeStage != 0) {
    // Once per stage; what the network did not take of it goes on the next pass.
    if (handshakeStage != stageSent) {
      // Recorded before writing, so later passes at this stage only flush what is left. A new
      // stage number allows the next request to be written.
      stageSent = handshakeStage;
      const CProxySettings& settings = m_proxy;
      const std::string request =
          BuildHandshakeRequest(settings.Kind(), handshakeStage, proxyTarget, host, port, settings);
      sendBuffer.Write(request.data(), static_cast<std::uint32_t>(request.size()));
    }
    FlushSendBuffer();
    return;
  }
  if (state != kConnectionSendOnly && state != kConnectionOpen) return;
  BuildPackets();
  FlushSendBuffer();
}

void CSocketConnection::BuildPackets() {
  // New packets are built only once the previous batch has gone out completely, which bounds the
  // queue and leaves requests in the list until then.
  if (sendBuffer.GetSize() != 0) return;
  for (std::size_t i = 0; i < pending.Size(); ++i) {
    CRequest* request = pending.At(i);
    // The state is not changed in this loop, so it is up to Build to move a request on; one still
    // queued is built again on the next pass.
    if (request->state != kRequestQueued && request->state != kRequestResend) continue;
    bodyBuffer.Clear();
    request->Build(bodyBuffer);
    if (codec.Encode(request->encoding, bodyBuffer) != 0) continue;
    AppendOutgoingPacket(sendBuffer, bodyBuffer, protocol, host, port);
    // Tested after the append, so the buffer may pass 131072 bytes by part of one packet. The
    // remaining requests wait for a later pass.
    if (sendBuffer.GetSize() > kSendQueueLimit) break;
  }
}

void CSocketConnection::FlushSendBuffer() {
  while (sendBuffer.GetSize() > 0) {
    const int n = SendSocket(socket, sendBuffer.GetData(), static_cast<int>(sendBuffer.GetSize()));
    if (n == SOCKET_ERROR) {
      // The unsent bytes stay at the head of the buffer for the next pass. If 4096 of 10000 bytes
      // were taken before this, 5904 remain.
      if (WSAGetLastError() == WSAEWOULDBLOCK) return;
      statusText = "Send error : not WSAEWOULDBLOCK";
      state = kConnectionClosing;
      return;
    }
    sendBuffer.RemoveHead(static_cast<std::uint32_t>(n));
    Touch();
  }
}

void CSocketConnection::Receive() {
  if (state != kConnectionReceiveOnly && state != kConnectionOpen) return;
  std::uint8_t chunk[kReceiveChunk];
  // Reads until the socket would block. The state is tested each time round because handling the
  // bytes just received may have closed the connection.
  while (state == kConnectionReceiveOnly || state == kConnectionOpen) {
    const int n = ReceiveSocket(socket, chunk, kReceiveChunk);
    if (n == 0) {
      statusText = "recv error : recv 0";
      state = kConnectionClosing;
      return;
    }
    if (n == SOCKET_ERROR) {
      if (WSAGetLastError() == WSAEWOULDBLOCK) return;
      statusText = "recv error : not WSAEWOULDBLOCK";
      state = kConnectionClosing;
      return;
    }
    Touch();
    receiveBuffer.Write(chunk, static_cast<std::uint32_t>(n));
    if (handshakeStage != 0)
      HandleHandshakeReplies();
    else
      ExtractPackets();
  }
}

void CSocketConnection::HandleHandshakeReplies() {
  const int kind = m_proxy.Kind();
  CHandshakeVerdict verdict;
  // One receive may hold several replies, so they are taken until one is incomplete or the stage
  // returns to 0.
  while (handshakeStage != 0 && TakeHandshakeReply(kind, handshakeStage, receiveBuffer, verdict)) {
    switch (verdict.action) {
      case CHandshakeVerdict::kIgnore:
        break;
      case CHandshakeVerdict::kNextStage:
        handshakeStage = verdict.stage;
        ReportStatus(verdict.text, kStatusProgress);
        break;
      case CHandshakeVerdict::kGranted: {
        // Has to be set before OnConnected is called, which starts the session only when it finds
        // kHandshakeDone.
        handshakeStage = verdict.stage;
        ReportStatus(verdict.text, kStatusProgress);
        // Bytes the server sent at once may share the receive with the proxy's reply; the session
        // start empties the buffers.
        CBuffer early;
        early.Write(receiveBuffer.GetData(), receiveBuffer.GetSize());
        OnConnected();
        receiveBuffer.Write(early.GetData(), early.GetSize());
        break;
      }
      case CHandshakeVerdict::kRefused:
        ReportStatus(verdict.text, kStatusError);
        state = kConnectionClosing;
        return;
    }
  }
  // Bytes left after the handshake already belong to the session and may be complete packets; no
  // further receive need come to trigger their handling.
  if (handshakeStage == 0 && receiveBuffer.GetSize() > 0) ExtractPackets();
}

// Takes packets off the receive buffer until one is incomplete or the state no longer allows
// receiving. The decoded body lies in bodyBuffer, which BuildPackets also uses, so a reply has to
// be consumed while it is dispatched.
void CSocketConnection::ExtractPackets() {
  while (state == kConnectionReceiveOnly || state == kConnectionOpen) {
    CPacketHeader header = CPacketHeader::Unnumbered();
    const CCutOutcome cut = CutAndDecodePacket(protocol, receiveBuffer, header, bodyBuffer, codec);
    if (cut.result == CutResult::kNeedMore) return;
    if (cut.result == CutResult::kDropped) {
      // Reported once per session, as AfterConnect resets the flag; later dropped packets are
      // skipped silently.
      if (!m_reportedNoPacket) ReportStatus(cut.text, kStatusProgress);
      m_reportedNoPacket = true;
      continue;
    }
    if (cut.result == CutResult::kIllegal) {
      ReportStatus("非法数据包", kStatusError);
      state = kConnectionClosing;
      return;
    }
    try {
      DispatchPacket(header);
    } catch (const CStreamError&) {
      // A reply shorter than its parser expected: the request keeps its state.
    }
  }
}

void CSocketConnection::DispatchPacket(const CPacketHeader& header) {
  // A packet whose id matches no pending request is ignored, for instance when the request was
  // removed before its reply came.
  if (CRequest* r = pending.FindById(header.requestId)) r->OnReply(header, bodyBuffer);
}

void CSocketConnection::OnStop() { connected = false; }

void CSocketConnection::OnClosed() {
  connected = false;
  connecting = false;
  PostSocketStatus(1, 0);
}

void CSocketConnection::PurgeFinished() { pending.PurgeFinished(); }

std::uint16_t CSocketConnection::PendingCount() const { return static_cast<std::uint16_t>(pending.Size()); }

void CSocketConnection::AppendRequest(CRequest* request) {
  if (request == nullptr) {
    state = kConnectionClosing;
    return;
  }
  // The owner is set before the request enters the list, so each request added here or at the
  // front knows its connection.
  request->owner = this;
  pending.Append(request);
}

void CSocketConnection::InsertRequest(CRequest* request) {
  if (request == nullptr) {
    state = kConnectionClosing;
    return;
  }
  request->owner = this;
  pending.InsertFront(request);
}

void CSocketConnection::RemoveRequest(std::uint32_t requestId) { pending.RemoveById(requestId); }

// Both sending and receiving renew the time. Exactly 60 seconds of silence is not yet idle; 61 is.
bool CSocketConnection::IsIdle() const { return ClockSeconds() - lastActivityTime > kIdleSeconds; }
