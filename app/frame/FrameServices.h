#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/base/Types.h"

class IWatchListSync;

// The local date (yyyymmdd), time (hhmmss) and seconds since midnight.
struct CLocalTime {
  std::int32_t date = 0;
  std::int32_t time = 0;
  std::int32_t seconds = 0;
};

// Reads the local clock.
CLocalTime LocalTimeNow();

// What the main window asks of the windows and jobs above it. Each call does nothing until the
// part that answers it is installed; tests install a recorder and their own clock.
class IFrameServices {
 public:
  virtual ~IFrameServices() = default;
  // The local clock the timers read.
  virtual CLocalTime Now() { return LocalTimeNow(); }
  // Typed navigation text for the keyboard wizard: one character, already upper-cased.
  virtual void KeyboardWizardChar(UINT) {}
  // A shortcut code (kind 1), formula name (3) or security id (4) to go to.
  virtual void RunShortcut(int, const std::string&) {}
  // The trade-in notice dialog, run modally.
  virtual void RunTradeInNotice() {}
  // The account's user name (empty before a web login).
  virtual std::string UserName() { return {}; }
  // The hourly drop of the analysis cache and the five-minute restart of the stock scores.
  virtual void FlushAnalysisCache() {}
  virtual void RestartStockScores() {}
  // A code list arrived: the stock scores start when they are not running.
  virtual void StartStockScores() {}
  // The partner's watch-list synchronisation; null while none is installed.
  virtual IWatchListSync* WatchListSync() { return nullptr; }
  // The watch-list tip window, created hidden, and the message dialog docked at its corner.
  virtual void InitPopups() {}
  // The watch-list alarm pop-up with its lower right corner at the screen point.
  virtual void ShowAlarmPopupAt(CPoint) {}
  // The tutorial page in the web information dialog; false when nothing showed it.
  virtual bool ShowTutorial(const std::string&) { return false; }
};
