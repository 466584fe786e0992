// The panel settings record and window events, on hand-written records.
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/streams/Buffer.h"
#include "panels/small/BlockEmpty.h"
#include "tests/panels/fakes/PanelFakes.h"

namespace quotarium::test {
namespace {

// A record: u16 version, i32 id, then the given i32 values (the caller writes the version fields).
CBuffer Record(std::uint16_t version, std::int32_t id, std::initializer_list<std::int32_t> rest, int fixedByte = -1) {
  CBuffer b;
  b.WriteShort(version);
  b.WriteInt(static_cast<std::uint32_t>(id));
  if (fixedByte >= 0) b.WriteByte(static_cast<std::uint8_t>(fixedByte));
  for (std::int32_t v : rest) b.WriteInt(static_cast<std::uint32_t>(v));
  return b;
}

CBuffer WithEvents(int count) {
  CBuffer b = Record(1, 7, {count});
  for (int i = 0; i < count; ++i)
    for (std::int32_t v : {1, 1, i, 0, 0}) b.WriteInt(static_cast<std::uint32_t>(v));
  return b;
}

TEST(SettingsRecord, VersionOneKeepsConstructorMarginsFollowAndBorders) {
  CBlockEmpty panel(nullptr);
  panel.m_nFollowFlags = 3;
  CBuffer b = Record(1, 12, {1, 2, 1, -4, 0, 0});
  ASSERT_EQ(panel.LoadState(b, -1), 0);
  EXPECT_EQ(panel.m_nWndId, 12);
  for (int m : panel.m_margins) EXPECT_EQ(m, 10);
  EXPECT_EQ(panel.m_nFollowFlags, 3);
  for (int f : panel.m_borders) EXPECT_EQ(f, 0);
  ASSERT_EQ(panel.m_events.size(), 1u);
  EXPECT_EQ(panel.m_events[0].target, -4);
}

TEST(SettingsRecord, VersionFourReadsUpToFollowFlags) {
  CBlockEmpty panel(nullptr);
  CBuffer b = Record(4, 3, {1, 2, 3, 4, 2, 0}, 1);
  ASSERT_EQ(panel.LoadState(b, -1), 0);
  EXPECT_EQ(panel.m_bFixedStock, 1);
  EXPECT_EQ(panel.m_margins[0], 1);
  EXPECT_EQ(panel.m_margins[3], 4);
  EXPECT_EQ(panel.m_nFollowFlags, 2);
  for (int f : panel.m_borders) EXPECT_EQ(f, 0);
}

TEST(SettingsRecord, EventCountLimitsNegativeIdAndShortRead) {
  struct Case {
    const char* name;
    CBuffer record;
    int result;
  };
  Case cases[] = {{"16 events", WithEvents(16), 0},
                  {"17 events", WithEvents(17), -1},
                  {"negative count", Record(1, 1, {-1}), -1},
                  {"window id -1", Record(1, -1, {0}), -1},
                  {"short record", Record(5, 1, {1, 2}, 0), -1}};
  for (Case& c : cases) {
    CBlockEmpty panel(nullptr);
    EXPECT_EQ(panel.LoadState(c.record, -1), c.result) << c.name;
  }
}

TEST(SettingsRecord, EmptyPanelRoundTripsIdMarginsBordersAndEventsWithoutTexts) {
  CBlockEmpty saved(nullptr);
  EXPECT_EQ(saved.m_nType, 35);
  saved.m_nWndId = 9;
  saved.m_bFixedStock = 1;
  const int margins[4] = {1, 2, 3, 4};
  const int borders[4] = {1, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    saved.m_margins[i] = margins[i];
    saved.m_borders[i] = borders[i];
  }
  saved.m_nFollowFlags = 1;
  ASSERT_TRUE(saved.AddWndEvent({2, 1, 5, 7, 8, "说明"}));
  ASSERT_TRUE(saved.AddWndEvent({1, 3, -2, 0, 0, {}}));
  CBuffer b;
  saved.SaveState(b, -1);
  // version 5, id, fixed byte, 4 margins, follow, 4 borders, count, 2 x 5 ints: no text bytes.
  EXPECT_EQ(b.GetLength(), 2u + 4 + 1 + 16 + 4 + 16 + 4 + 40);

  CBlockEmpty loaded(nullptr);
  ASSERT_EQ(loaded.LoadState(b, -1), 0);
  EXPECT_EQ(loaded.m_nWndId, 9);
  EXPECT_EQ(loaded.m_bFixedStock, 1);
  EXPECT_EQ(loaded.m_nFollowFlags, 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(loaded.m_margins[i], margins[i]);
    EXPECT_EQ(loaded.m_borders[i], borders[i]);
  }
  ASSERT_EQ(loaded.m_events.size(), 2u);
  EXPECT_EQ(loaded.m_events[0].reserved1, 7);
  EXPECT_EQ(loaded.m_events[0].reserved2, 8);
  EXPECT_TRUE(loaded.m_events[0].text.empty());
  EXPECT_EQ(loaded.m_events[1].actionKind, 3);
}

TEST(SettingsRecord, SeventeenthEventIsRefusedAndSixteenReloadAfterSaving) {
  CBlockEmpty panel(nullptr);
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(panel.AddWndEvent({1, 1, i, 0, 0, {}}));
  EXPECT_FALSE(panel.AddWndEvent({1, 1, 99, 0, 0, {}}));
  // Even a list grown past the limit is written with 16, so the record loads again.
  panel.m_events.push_back({1, 1, 100, 0, 0, {}});
  CBuffer b;
  panel.SaveState(b, -1);
  CBlockEmpty loaded(nullptr);
  ASSERT_EQ(loaded.LoadState(b, -1), 0);
  EXPECT_EQ(loaded.m_events.size(), 16u);
}

TEST(FireEvent, QueuesMatchingRulesInOrderSkipsOtherActionsAndStopsAfterAPage) {
  FakeOwnerView view;
  CBlockEmpty panel(nullptr);
  panel.m_pOwnerView = &view;
  panel.m_nStockId = 600000;
  panel.m_events = {{1, 3, 4, 0, 0, {}},  // action 3: stored, never queued
                    {2, 1, 5, 0, 0, {}},  // other key
                    {1, 1, 6, 0, 0, {}},
                    {1, 2, -3, 0, 0, {}},  // a page: the scan stops after it
                    {1, 1, 8, 0, 0, {}}};
  EXPECT_EQ(panel.FireEvent(1), -3);
  ASSERT_EQ(view.queued.size(), 2u);
  EXPECT_EQ(view.queued[0].event.target, 6);
  EXPECT_EQ(view.queued[0].stockId, 600000);
  EXPECT_EQ(view.queued[1].event.target, -3);

  view.queued.clear();
  EXPECT_EQ(panel.FireEvent(2), 5);  // not stopped: the number of events
  EXPECT_EQ(view.queued.size(), 1u);
  view.queued.clear();
  EXPECT_EQ(panel.FireEvent(3), 5);
  EXPECT_TRUE(view.queued.empty());
}

}  // namespace
}  // namespace quotarium::test
