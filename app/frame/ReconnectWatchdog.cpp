#include "app/frame/ReconnectWatchdog.h"

WatchdogAction ReconnectWatchdogTick(const CWatchdogInput& in, std::uint32_t& idleSeconds) {
  if (in.socketConnected || in.socketConnecting || !in.reconnect) return WatchdogAction::kNone;
  if (!in.balancerExists || in.balancerConnected || in.balancerConnecting) return WatchdogAction::kNone;
  ++idleSeconds;
  if (idleSeconds > 15) return in.balancerAnswered ? WatchdogAction::kAskBalancer : WatchdogAction::kDrop;
  if (idleSeconds % 5 == 0) return WatchdogAction::kRetry;
  return WatchdogAction::kNone;
}
