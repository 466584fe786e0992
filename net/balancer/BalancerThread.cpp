#include "net/balancer/BalancerThread.h"

#include <new>

#include "net/protocol/ConnectionHost.h"
#include "net/protocol/DataSocketHost.h"
#include "net/protocol/RequestTypes.h"
#include "platform/sys/Profile.h"

namespace {

constexpr char kDataServerSection[] = "L2DS";

}  // namespace

CBalancerConnection::CBalancerConnection() {
  name = "负载均衡";
  report = true;
}

void CBalancerConnection::AfterConnect() {
  CSocketConnection::AfterConnect();
  QueueQuestion(new (std::nothrow) CBalancerRequest);
}

void CBalancerConnection::OnBalancerReply(CBuffer& body) {
  state = kConnectionClosing;
  if (body.ReadByte() != 1) {
    ReportStatus("无可用服务器!", kStatusError);
    return;
  }
  std::string address;
  body.ReadString(address);
  const std::uint16_t serverPort = body.ReadShort();
  WriteProfileString(kDataServerSection, "Address", address);
  WriteProfileInt(kDataServerSection, "Port", serverPort);
  // The data server is reached the way the balancer was.
  WriteProfileInt(kDataServerSection, "Protocol", protocol);
  answered = true;
  if (IConnectionHost* shell = ConnectionHost()) shell->PostToMainWindow(UM_CONNECTION, 2, 0);
}

CBalancerRequest::CBalancerRequest() : CQuestionRequest(kTypeBalancer) {}

void CBalancerRequest::OnReply(const CPacketHeader& reply, CBuffer& body) {
  CRequest::OnReply(reply, body);
  state = kRequestFinished;
  if (auto* connection = dynamic_cast<CBalancerConnection*>(owner)) connection->OnBalancerReply(body);
}

CBalancerThread::CBalancerThread() : CSocketThread(std::make_unique<CBalancerConnection>()) {}
