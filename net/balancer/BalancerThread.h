#pragma once

#include "net/protocol/Request.h"
#include "net/socket/SocketThread.h"

// The connection to the load balancer: asks once which data server to use; a usable answer goes
// to profile section "L2DS" and UM_CONNECTION (2, 0) tells the main window to connect to it. Its
// status texts reach the user under the name "负载均衡".
class CBalancerConnection : public CSocketConnection {
 public:
  CBalancerConnection();
  void AfterConnect() override;
  // The balancer's answer (the reply body of its request).
  void OnBalancerReply(CBuffer& body);
};

// The balancer's question: the bare header of type 30101.
class CBalancerRequest : public CQuestionRequest {
 public:
  CBalancerRequest();
  void OnReply(const CPacketHeader& reply, CBuffer& body) override;
};

// The one load-balancer worker of the program; the shell sets the connection's host, port and
// protocol before each start.
class CBalancerThread : public CSocketThread {
 public:
  CBalancerThread();
  CBalancerConnection& Balancer() const { return static_cast<CBalancerConnection&>(*Connection()); }
};
