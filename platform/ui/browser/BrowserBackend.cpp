#include "platform/ui/browser/BrowserBackend.h"

namespace {
BrowserBackendMaker g_maker = nullptr;
}  // namespace

BrowserBackendMaker SetBrowserBackendMaker(BrowserBackendMaker maker) {
  BrowserBackendMaker before = g_maker;
  g_maker = maker;
  return before;
}

std::unique_ptr<CBrowserBackend> MakeBrowserBackend(IBrowserEvents& events) {
  return g_maker != nullptr ? g_maker(events) : MakePlainBrowserBackend(events);
}
