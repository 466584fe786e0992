#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/streams/Buffer.h"

// How one listening host of the server answers the load-balancer question and the host probe,
// and how long it holds every answer back (to stand for a far or busy host).
struct CSimHostProfile {
  struct DataServer {
    std::string address;
    std::uint16_t port = 0;
  };

  int delayMs = 0;
  // The data server the balancer names; none answers "no server".
  std::optional<DataServer> dataServer;
  // The probe's reference and current values; without a fixed current value, 100 per open
  // connection.
  std::uint32_t reference = 10000;
  std::optional<std::uint32_t> current;
};

// The balancer's answer: 1, the data server's address and port; or 0.
void AnswerBalancer(const CSimHostProfile& profile, CBuffer& reply);
// The probe's answer: reference value, current value.
void AnswerProbe(const CSimHostProfile& profile, std::size_t openConnections, CBuffer& reply);
