#include "net/balancer/ProbeThread.h"

#include <new>

#include "net/protocol/RequestTypes.h"
#include "platform/base/Clock.h"

int ProbeLoad(std::uint32_t reference, std::uint32_t current, int previous) {
  const auto signedReference = static_cast<std::int32_t>(reference);
  if (signedReference < 0) return previous;
  if (signedReference == 0) return 0;
  const std::uint64_t scaled = std::uint64_t{current} * 10000;
  return static_cast<int>((scaled + reference / 2) / reference);
}

void CProbeConnection::AfterConnect() {
  CSocketConnection::AfterConnect();
  QueueQuestion(new (std::nothrow) CProbeRequest);
}

void CProbeConnection::DispatchPacket(const CPacketHeader& header) {
  state = kConnectionClosing;
  CSocketConnection::DispatchPacket(header);
}

CProbeRequest::CProbeRequest() : CQuestionRequest(kTypeHostProbe) {}

void CProbeRequest::OnReply(const CPacketHeader& reply, CBuffer& body) {
  CRequest::OnReply(reply, body);
  state = kRequestFinished;
  auto* connection = dynamic_cast<CProbeConnection*>(owner);
  if (connection == nullptr) return;
  connection->referenceValue = body.ReadInt();
  connection->currentValue = body.ReadInt();
  connection->answered = true;
}

CProbeThread::CProbeThread(const CHostEntry& entry)
    : CSocketThread(std::make_unique<CProbeConnection>()), m_host(entry) {
  CProbeConnection& c = Probe();
  c.host = entry.address;
  c.port = entry.port;
  c.protocol = static_cast<std::uint8_t>(entry.protocol != 0 ? 1 : 0);
}

CProbeThread::~CProbeThread() { Stop(); }

void CProbeThread::ResetResult() {
  answered = 0;
  elapsedMs = -1;
  load = -1;
}

void CProbeThread::OnStart() {
  Probe().answered = false;
  startTick = GetTickCount64();
}

void CProbeThread::OnEnd() {
  const CProbeConnection& c = Probe();
  elapsedMs = static_cast<int>(GetTickCount64() - startTick.load());
  answered = c.answered ? 1 : 0;
  if (c.answered) load = ProbeLoad(c.referenceValue, c.currentValue, load.load());
  if (const WindowId owner = ownerWindow.load(); owner != 0)
    if (IConnectionHost* host = ConnectionHost()) host->PostToWindow(owner, UM_PROBE_DONE, 0, 0);
}
