// The marks the stock panels ask the shell for: a stock's watch-list alarm setting and its note.
#include <gtest/gtest.h>

#include "app/shell/ShellPages.h"
#include "app/stores/WatchNotes.h"
#include "app/stores/ZXGAlarmSettings.h"

namespace {

// Fills an alarm store and a note store, hands both to a CShellPages by pointer, and checks for a
// table of stock ids which mark each one has.
TEST(StockMarks, AlarmSettingsAndNotesAreFoundByStock) {
  CShellPages shell;
  EXPECT_FALSE(shell.HasAlarmSetting(600000)) << "no stores: no marks";
  CZXGAlarms alarms;
  CWatchNotes notes;
  for (std::int32_t id : {1, 600000, 1399001}) {
    CZXGAlarmSetting setting;
    setting.stockId = id;
    alarms.Settings().Insert(setting);
  }
  // The larger id goes in first, so finding both notes does not rest on insertion in ascending
  // order.
  notes.Notes().Insert({600036, {"年报"}});
  notes.Notes().Insert({2, {"x"}});
  shell.SetStockMarks(&alarms, &notes);
  struct Case {
    std::uint32_t id;
    bool alarm, note;
  };
  // Includes zero and ids one above a stored one, which must match nothing.
  const Case cases[] = {{1, true, false}, {600000, true, false}, {1399001, true, false}, {600036, false, true},
                        {2, false, true}, {0, false, false},     {600001, false, false}, {1399002, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(shell.HasAlarmSetting(c.id), c.alarm) << c.id;
    EXPECT_EQ(shell.HasNote(c.id), c.note) << c.id;
  }
}

}  // namespace
