#pragma once

#include <string>

// What the alarm windows ask of the main window above them.
class IAlarmHost {
 public:
  virtual ~IAlarmHost() = default;
  // Kind 4 with a security id: the stock in the active page.
  virtual void RunShortcut(int kind, const std::string& text) = 0;
  // The scan started or ended: the status bar's clock shows or drops its bell.
  virtual void ScanStateChanged() = 0;
  // The stocks the enabled conditions watch changed: their quotes are asked for.
  virtual void MonitoredStocksChanged() = 0;
};
