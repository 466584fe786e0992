#include "info/list/InfoListHost.h"

namespace {

IInfoListHost* g_pHost = nullptr;

}  // namespace

IInfoListHost& InfoListHost() {
  static IInfoListHost fallback;
  return g_pHost != nullptr ? *g_pHost : fallback;
}

void SetInfoListHost(IInfoListHost* host) { g_pHost = host; }
