#pragma once

#include <string>

class CBlockIndexBar;
class CWnd;

// What the status bar and its panels need of the main window.
class IStatusBarHost {
 public:
  virtual ~IStatusBarHost() = default;
  // Opens a stock by a typed shortcut (kind 4: a six-digit code).
  virtual void RunShortcut(int /*kind*/, const std::string& /*text*/) {}
  // A ticker shows another index: the quote snapshots are asked for again.
  virtual void OnTickerIndexChanged() {}
  // The ticker that receives the index commands of its menu.
  virtual void SetTickerCommandTarget(CBlockIndexBar* /*ticker*/) {}
  // The stock picker: true with exactly one chosen stock.
  virtual bool PickOneStock(CBlockIndexBar* /*ticker*/, int* /*stockId*/) { return false; }
  // The watch-list alarm pop-up, or null.
  virtual CWnd* AlarmPopup() { return nullptr; }
  // Whether the formula-alarm scan runs: the clock shows a bell meanwhile.
  virtual bool AlarmScanRunning() { return false; }
  // The clock's double click: the information pop-up hides when shown, else shows its alarm page.
  virtual void ToggleAlarmList() {}
};
