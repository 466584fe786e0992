#include "app/frame/ReconnectWatchdog.h"

WatchdogAction ReconnectWatchdogTick(const CWatchdogInput& in, std::uint32_t& idleSeconds) {
  if (in.socketConnected || in.socketConnecting || !(in.reconnect || in.regaining)) return WatchdogAction::kNone;
  if (!in.balancerExists || in.balancerConnected || in.balancerConnecting) return WatchdogAction::kNone;
  ++idleSeconds;
  if (idleSeconds > 15) {
    if (!in.balancerAnswered && !in.regaining) return WatchdogAction::kDrop;
    idleSeconds = 0;
    return WatchdogAction::kAskBalancer;
  }
  if (idleSeconds % 5 == 0) return WatchdogAction::kRetry;
  return WatchdogAction::kNone;
}
