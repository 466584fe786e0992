#pragma once

// The shell as the downloads of the data socket need it, for tests against the real quotesim.

#include <string>
#include <utility>
#include <vector>

#include "core/goods/GlobalClock.h"
#include "net/download/DownloadQueue.h"
#include "net/protocol/ConnectionHost.h"
#include "net/protocol/DataSocketHost.h"
#include "net/protocol/InfoStatusList.h"

namespace quotarium::test {

// The shell as the downloads need it: posts to the main window recorded, the download queue told
// of lost and new connections.
class DownloadShell : public IConnectionHost, public IDataSocketHost {
 public:
  bool IsClosing() const override { return false; }
  void ShowStatus(const std::string&, int) override {}
  void PostSocketStatus(WPARAM, LPARAM) override {}
  void PostToMainWindow(UINT message, WPARAM wParam, LPARAM) override { posts.emplace_back(message, wParam); }
  void CollectSnapshotKeys(std::vector<std::uint32_t>&) override {}
  void OnSessionStarted() override { ++sessions; }
  void QueueWaitingDownloads() override { Downloads().QueueAll(); }
  void ParkDownloads(CRequestList& pending) override { Downloads().OnConnectionLost(pending); }
  void PostConnection(WPARAM, LPARAM) override {}
  void ClearPreviousDay(std::uint32_t tradingDate) override { GetMarketClock().tradingDate = tradingDate; }

  int Count(UINT message) const {
    int n = 0;
    for (const auto& p : posts) n += p.first == message ? 1 : 0;
    return n;
  }
  std::vector<std::pair<UINT, WPARAM>> posts;
  int sessions = 0;
};

// The communication-status lines, for the failure messages.
class StatusLines : public IInfoStatusList {
 public:
  void AddLine(const std::string& text, int) override { all += text + "\n"; }
  void Clear() override {}
  void ShowList(bool) override {}
  std::string all;
};

}  // namespace quotarium::test
