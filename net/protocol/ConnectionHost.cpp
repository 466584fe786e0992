#include "net/protocol/ConnectionHost.h"

namespace {

IConnectionHost* installedHost = nullptr;

}  // namespace

void SetConnectionHost(IConnectionHost* host) { installedHost = host; }

IConnectionHost* ConnectionHost() { return installedHost; }
