/*
 * Checks how a dividend event becomes a linear price adjustment and a text, and how a table of
 * such events behaves in memory and on disk. Event fills the common fields and the tests set the
 * rest directly. Amounts are scaled integers: 2500000 of cash reads as 2.5 yuan per ten shares,
 * while rightsPrice counts thousandths of a yuan. The file test works through the shared folder,
 * which is global state, so the folder has to be set before Save and Load.
 */
#include "core/goods/Dividends.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"
#include "tests/support/TestEnvironment.h"

namespace {

FhspRecord Event(std::uint32_t id, std::uint32_t date, std::int64_t cash, std::int64_t bonus = 0) {
  FhspRecord r;
  r.id = id;
  r.date = date;
  r.cash = cash;
  r.bonus = bonus;
  return r;
}

TEST(Dividends, AdjustFactors) {
  FhspRecord r = Event(600000, 20080620, 2500000, 10000000);
  double a = 9, b = 9;
  // Mode 2 maps an old price to the adjusted one as a × price + b. Ten bonus shares per ten double
  // the share count, so a = 1/2, and 0.25 yuan of cash per share gives b = −0.25 / 2.
  r.GetAdjustFactors(2, a, b);
  EXPECT_NEAR(a, 0.5, 1e-7);
  EXPECT_NEAR(b, -0.125, 1e-7);
  EXPECT_NEAR(a * 20.25 + b, 10.0, 1e-6);
  // Mode 1 is the inverse mapping: 2 × 10.0 + 0.25 = 20.25.
  r.GetAdjustFactors(1, a, b);
  EXPECT_NEAR(a, 2, 1e-6);
  EXPECT_NEAR(b, 0.25, 1e-7);
  // Mode 3 must leave both outputs as the caller set them.
  a = b = 9;
  r.GetAdjustFactors(3, a, b);
  EXPECT_EQ(a, 9);
  EXPECT_EQ(b, 9);

  FhspRecord rights = Event(600000, 20080620, 0);
  rights.rights = 3000000;
  rights.rightsPrice = 8000;
  // Three rights per ten at 8.000 yuan bring in 0.3 × 8 = 2.4 yuan, spread over 1.3 shares.
  rights.GetAdjustFactors(2, a, b);
  EXPECT_NEAR(a, 1 / 1.3, 1e-6);
  EXPECT_NEAR(b, 2.4 / 1.3, 1e-6);
  FhspRecord expansion = Event(600000, 20080620, 0);
  // Without a rights price the rights field is an expansion ratio: 12000000 means 1.2 shares for
  // one, not 1.2 on top of one.
  expansion.rights = 12000000;
  expansion.GetAdjustFactors(1, a, b);
  EXPECT_NEAR(a, 1.2, 1e-6);
  EXPECT_NEAR(b, 0, 1e-9);
}

TEST(Dividends, Texts) {
  EXPECT_EQ(Event(600000, 20080620, 2500000, 3000000).GetText(), "2008/06/20(每十股红利2.5元,送3股)");
  FhspRecord r = Event(600000, 20110105, 0);
  r.converted = 5000000;
  r.rights = 2500000;
  r.rightsPrice = 8250;
  EXPECT_EQ(r.GetText(), "2011/01/05(每十股转5股,配2.5股,配股价8.25元)");
  r.rightsPrice = 0;
  r.converted = 0;
  EXPECT_EQ(r.GetText(), "2011/01/05(每十股扩2.5股)");
  EXPECT_EQ(Event(1, 20110105, 0).GetText(), "2011/01/05(每十股)");
}

TEST(Dividends, AddReplacesAndKeepsOrder) {
  CFhspTable t;
  t.Add(Event(600000, 20100601, 1));
  t.Add(Event(600000, 20080601, 2));
  t.Add(Event(1, 20090601, 3));
  // The pair of id and date is the key, so this event takes the place of the first one and the
  // count stays at 3.
  t.Add(Event(600000, 20100601, 4));
  EXPECT_EQ(t.GetCount(), 3u);
  std::vector<FhspRecord> out;
  t.GetGoodsRecords(600000, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].date, 20080601u);
  EXPECT_EQ(out[1].cash, 4);
  std::vector<FhspRecord> untouched(5);
  // An id without events leaves the output vector alone instead of clearing it.
  t.GetGoodsRecords(600001, untouched);
  EXPECT_EQ(untouched.size(), 5u);
}

TEST(Dividends, FileRoundTripsAndShortFilesKeepWhatWasRead) {
  quotarium::test::TempDir dir;
  SetSharedFolder(dir.str());
  CFhspTable t;
  t.SetStamps(11, 22);
  t.Add(Event(600000, 20080620, 2500000, 3000000));
  // This cash amount needs more than 32 bits.
  t.Add(Event(1000001, 20090101, 123456789012));
  FhspRecord r = Event(600000, 20100101, 0);
  r.rights = 3000000;
  r.rightsPrice = 8000;
  r.trailing[0] = 5;
  r.trailing[1] = 6;
  t.Add(r);
  t.Save();
  std::string bytes = quotarium::test::ReadFileBytes(SharedFile("L2Data\\fhspL2.dat"));
  ASSERT_EQ(bytes.size(), 14u + 3 * FhspRecord::kStoredSize);

  CFhspTable back;
  back.Load();
  EXPECT_EQ(back.GetStamp(1), 22u);
  std::string again = dir.str() + "/again.dat";
  back.Save(again);
  EXPECT_EQ(quotarium::test::ReadFileBytes(again), bytes);
  std::vector<FhspRecord> events;
  back.GetGoodsRecords(600000, events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].GetText(), "2008/06/20(每十股红利2.5元,送3股)");
  EXPECT_EQ(events[1].trailing[1], 6u);

  std::string cut = dir.str() + "/cut.dat";
  // The cut keeps the 14-byte header, one whole record of 36 bytes and 20 bytes of the next, which
  // must be dropped. The temporary stream is closed at the end of the statement, before Load opens
  // the file.
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, 14 + 36 + 20);
  CFhspTable partial;
  partial.Load(cut);
  EXPECT_EQ(partial.GetCount(), 1u);
  SetSharedFolder("");
}

}  // namespace
