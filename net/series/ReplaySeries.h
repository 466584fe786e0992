#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/GoodsSeries.h"
#include "core/goods/TickRecords.h"

class CMinuteSeries;
class CSnapshotTickSeries;
class CTradeSeries;

// The trading day of one stock as a replay shows it (kind 50): its trades, snapshot ticks and
// today's minutes, asked for from the day's first record through the stock's own series of those
// kinds, and read cut at the replay clock so that nothing after it is ever handed out. Panels take
// it while their page replays (CBlockWnd::EnterReplay) and give it back when it ends.
class CReplaySeries : public CGoodsSeries {
 public:
  // Takes the three series of the stock (once) and asks each for the day from its first record;
  // a series whose request was cancelled since (by a panel entering the replay) is asked again.
  void Subscribe() override;
  // Gives the three series back.
  void Unsubscribe() override;

  // Moves whenever one of the three got records.
  std::int64_t Stamp() const;
  CTradeSeries* Trades() const { return m_trades; }
  CSnapshotTickSeries* Ticks() const { return m_ticks; }
  CMinuteSeries* Minutes() const { return m_minutes; }

  // One past the position of the last trade, or snapshot tick, at or before the clock (hhmmss);
  // records not yet held count as after it.
  int TradesEnd(int hhmmss) const;
  int TicksEnd(int hhmmss) const;
  // The number of today's minutes ended by the clock (a minute labelled HHMM ends at HHMM:00).
  int MinutesEnd(int hhmmss) const;
  // Those minutes as minute bars: the close, volume and amount of each minute, its open, high and
  // low from the minute's trades when they are held, else from the close of the minute before.
  std::vector<CHistoryMinuteRecord> MinuteBars(int hhmmss) const;

 private:
  CTradeSeries* m_trades = nullptr;
  CSnapshotTickSeries* m_ticks = nullptr;
  CMinuteSeries* m_minutes = nullptr;
};
