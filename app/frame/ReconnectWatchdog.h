#pragma once

#include <cstdint>

// What the once-a-second watchdog sees of the data socket and the balancer.
struct CWatchdogInput {
  bool socketConnected = false;
  bool socketConnecting = false;
  bool reconnect = false;
  // The frame gets a lost connection back on its own: it keeps trying after a balancer that
  // did not answer.
  bool regaining = false;
  bool balancerExists = true;
  bool balancerConnected = false;
  bool balancerConnecting = false;
  bool balancerAnswered = false;
};

enum class WatchdogAction { kNone, kRetry, kAskBalancer, kDrop };

// One tick: counts the socket's idle seconds while it should be but is not connected; retries
// the same server at 5, 10 and 15 seconds, and past 15 asks the balancer again (when it had
// answered, or while regaining) or drops. Asking starts the count anew, so that a lost
// connection is tried again by the same schedule until it is back.
WatchdogAction ReconnectWatchdogTick(const CWatchdogInput& in, std::uint32_t& idleSeconds);
