#pragma once

#include <atomic>
#include <cstdint>

#include "net/hosts/HostEntry.h"
#include "net/protocol/ConnectionHost.h"
#include "net/protocol/Request.h"
#include "net/socket/SocketThread.h"

// The connection of a host probe: one question, one answer with the host's reference and current
// values; it shows no status texts.
class CProbeConnection : public CSocketConnection {
 public:
  void AfterConnect() override;
  // Closes after the first reply, whichever request it matched.
  void DispatchPacket(const CPacketHeader& header) override;

  std::uint32_t referenceValue = 0;
  std::uint32_t currentValue = 0;
};

// The probe's question: the bare header of type 30201.
class CProbeRequest : public CQuestionRequest {
 public:
  CProbeRequest();
  void OnReply(const CPacketHeader& reply, CBuffer& body) override;
};

// Times one listed host: from the thread's start to its end, with the host's load when it
// answered. The result fields are read by the user-interface thread after UM_PROBE_DONE or Stop.
class CProbeThread : public CSocketThread {
 public:
  explicit CProbeThread(const CHostEntry& entry);
  // Stops a running probe while its results still exist.
  ~CProbeThread() override;

  const CHostEntry& Host() const { return m_host; }
  CProbeConnection& Probe() const { return static_cast<CProbeConnection&>(*Connection()); }
  // Clears the result for a new run: answered 0, elapsed and load -1.
  void ResetResult();

  // Receives UM_PROBE_DONE (0x8515) when the probe ends; 0 for none.
  std::atomic<WindowId> ownerWindow{0};
  std::atomic<int> answered{0};
  std::atomic<int> elapsedMs{-1};
  // The host's load in hundredths of a percent; -1 when not measured.
  std::atomic<int> load{-1};
  std::atomic<std::uint64_t> startTick{0};

 protected:
  void OnStart() override;
  void OnEnd() override;

 private:
  CHostEntry m_host;
};

// The load of a probe answer in hundredths of a percent: current × 10,000 / reference, rounded;
// 0 for a reference of 0; the previous load for a reference that is negative as a signed number.
int ProbeLoad(std::uint32_t reference, std::uint32_t current, int previous);
