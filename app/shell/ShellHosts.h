#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "core/goods/ChangedGoods.h"
#include "net/download/DownloadQueue.h"
#include "net/protocol/ConnectionHost.h"
#include "net/protocol/DataSocketHost.h"
#include "net/protocol/InfoStatusList.h"

class CMainFrame;
class CStockApp;

// The connection layer's way to the shell: texts to the status queue, posts to the main window.
class CShellConnectionHost : public IConnectionHost {
 public:
  explicit CShellConnectionHost(CStockApp& app) : m_app(app) {}
  bool IsClosing() const override;
  void ShowStatus(const std::string& text, int kind) override;
  void PostSocketStatus(WPARAM wParam, LPARAM lParam) override;
  void QueueStatusText(const std::string& text, int kind) override;
  void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostToWindow(WindowId window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CStockApp& m_app;
};

// The data socket's way to the main window and the start-of-day clearing.
class CShellDataSocketHost : public IDataSocketHost {
 public:
  explicit CShellDataSocketHost(CStockApp& app) : m_app(app) {}
  void CollectSnapshotKeys(std::vector<std::uint32_t>& keys) override;
  void OnSessionStarted() override;
  void QueueWaitingDownloads() override { Downloads().QueueAll(); }
  void ParkDownloads(CRequestList& pending) override { Downloads().OnConnectionLost(pending); }
  void PostConnection(WPARAM wParam, LPARAM lParam) override;
  void ClearPreviousDay(std::uint32_t tradingDate) override;

 private:
  CStockApp& m_app;
};

// The communication-status list until the message dialog exists: the last 10 lines and whether
// the list is shown.
class CShellStatusList : public IInfoStatusList {
 public:
  void AddLine(const std::string& text, int kind) override;
  void Clear() override;
  void ShowList(bool show) override;
  std::deque<std::string> Lines() const;
  bool Shown() const;

 private:
  mutable std::mutex m_mutex;
  std::deque<std::string> m_lines;
  bool m_shown = false;
};

// UM_STOCKS_CHANGED to the main window.
class CShellStocksPoster : public CStocksChangedPoster {
 public:
  explicit CShellStocksPoster(CStockApp& app) : m_app(app) {}
  void PostStocksChanged() override;

 private:
  CStockApp& m_app;
};
