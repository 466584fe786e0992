#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Types.h"

class CBoard;
class CWnd;
struct CIdValueRecord;
struct CSignalTestInput;

// Posted to a screening dialog by its worker when a run ended: wParam 1 when it was stopped.
inline constexpr UINT UM_JOB_DONE = 0x80C8;

// A board by its class and name.
using BoardRef = std::pair<std::string, std::string>;

// What condition screening and its result list need of the main window and of windows built
// elsewhere. The main window installs it; every operation does nothing by default, so a button
// whose window is absent does nothing.
class IScreeningHost {
 public:
  virtual ~IScreeningHost() = default;
  // The board picker: several source boards, the current ones given; true on OK with at least one.
  virtual bool PickSourceBoards(CWnd* /*parent*/, std::vector<BoardRef>& /*boards*/) { return false; }
  // The board picker: one result board (an existing one or a new name), the current one given.
  virtual bool PickResultBoard(CWnd* /*parent*/, BoardRef& /*board*/) { return false; }
  // The result page over the board, its stocks on day K-lines.
  virtual void ShowResultPage(const CBoard& /*board*/) {}
  // The hit on the active page: the stock on day K-lines and the chart at the hit's bars.
  virtual void ShowHit(const CIdValueRecord& /*record*/) {}
  // The input the signal success-rate test reads, and its dialog shown over it; null without one.
  virtual CSignalTestInput* SignalTestInput() { return nullptr; }
  virtual void ShowSignalTest() {}
};
