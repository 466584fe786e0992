// The frame's settings record with its embedded sub-panel records, and the loads it refuses.
#include <gtest/gtest.h>

#include "tests/panels/frame/FrameFixtures.h"

namespace quotarium::test {
namespace {

constexpr SecurityId kRecordStock = MakeSecurityId(0, 600100);

struct FrameRecord : ::testing::Test {
  StandInRegistration registration{{101, 104}};
  FakeOwnerView view;
  void SetUp() override {
    ASSERT_TRUE(view.CreateTop());
    NamedStock(kRecordStock, "浦发测试");
  }
  // A frame on the view, created, of window id 7.
  std::unique_ptr<CBlockFrame> NewFrame() {
    auto frame = std::make_unique<CBlockFrame>(nullptr);
    frame->m_pOwnerView = &view;
    frame->m_nWndId = 7;
    EXPECT_TRUE(frame->Create(nullptr));
    frame->MoveWindow(0, 0, 300, 400);
    return frame;
  }
  // The record bytes after the panel record, written by hand.
  static CBuffer FrameBytes(std::uint32_t stockId, std::uint16_t count, const std::vector<int>& subTypes,
                            std::int32_t wndId = 0) {
    CBuffer buffer;
    CBlockWnd panel(nullptr);
    panel.m_nWndId = wndId;
    panel.SaveState(buffer, 0);
    buffer.WriteShort(4);
    buffer.WriteInt(stockId);
    for (const std::uint8_t b : {0, 1, 1, 0}) buffer.WriteByte(b);
    buffer.WriteShort(count);
    for (const int type : subTypes) {
      buffer.WriteInt(static_cast<std::uint32_t>(type));
      StandInPanel sub(type);
      sub.SaveState(buffer, 0);
    }
    buffer.WriteShort(0xFFFF);
    return buffer;
  }
};

TEST_F(FrameRecord, RoundTripWithTwoSubPanelsKeysAndTheFirstShown) {
  auto frame = NewFrame();
  frame->SetStock(static_cast<int>(kRecordStock), nullptr);
  frame->m_nToolBarSide = 1;
  frame->OnMenuCommand(kCmdFrameInfoStrip, 0);
  frame->OnMenuCommand(55104, 0);
  frame->OnMenuCommand(55101, 0);
  ASSERT_EQ(frame->GetSubPanelCount(), 2);
  EXPECT_EQ(frame->GetSubPanel(0)->m_nType, 101);  // kept sorted by type
  auto* second = static_cast<StandInPanel*>(frame->GetSubPanel(1));
  second->value = 42;
  frame->OnMenuCommand(kCmdFrameFiveLevel, 0);  // the second one is current when saved
  ASSERT_EQ(frame->m_pCurrentSubPanel, second);

  CBuffer buffer;
  frame->SaveState(buffer, 0);
  EXPECT_EQ(static_cast<StandInPanel*>(frame->GetSubPanel(0))->keys, std::vector<int>{700});
  EXPECT_EQ(second->keys, std::vector<int>{701});

  auto loaded = NewFrame();
  ASSERT_EQ(loaded->LoadState(buffer, 0), 0);
  EXPECT_EQ(buffer.GetSize(), 0u);
  EXPECT_EQ(loaded->m_nWndId, 7);
  EXPECT_EQ(loaded->m_nStockId, static_cast<int>(kRecordStock));
  EXPECT_EQ(loaded->m_nStripMode, 1);
  EXPECT_EQ(loaded->m_nToolBarSide, 1);
  EXPECT_EQ(loaded->GetStripItems().size(), 12u);
  ASSERT_EQ(loaded->GetSubPanelCount(), 2);
  auto* first = static_cast<StandInPanel*>(loaded->GetSubPanel(0));
  auto* last = static_cast<StandInPanel*>(loaded->GetSubPanel(1));
  EXPECT_EQ(last->value, 42);
  EXPECT_EQ(first->keys, std::vector<int>{700});
  EXPECT_EQ(last->keys, std::vector<int>{701});
  EXPECT_EQ(loaded->m_pCurrentSubPanel, first);  // the saved current index is not restored
  EXPECT_TRUE(first->IsWindowVisible());
  EXPECT_FALSE(last->IsWindowVisible());
  EXPECT_TRUE(last->m_bHidden);
  EXPECT_EQ(first->m_pParentBlock, loaded.get());
  EXPECT_EQ(first->m_nStockId, static_cast<int>(kRecordStock));
}

TEST_F(FrameRecord, RefusedLoads) {
  struct Case {
    const char* what;
    CBuffer bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"33 sub-panels", FrameBytes(kRecordStock, 33, {})});
  cases.push_back({"unknown sub-type", FrameBytes(kRecordStock, 2, {118, 101})});
  CBuffer refused = FrameBytes(kRecordStock, 1, {});
  cases.push_back({"short", std::move(refused)});
  {
    CBuffer b;
    CBlockWnd(nullptr).SaveState(b, 0);
    b.WriteShort(4);
    b.WriteInt(kRecordStock);
    for (const std::uint8_t x : {0, 1, 0, 0}) b.WriteByte(x);
    b.WriteShort(1);
    b.WriteInt(104);
    StandInPanel sub(104);
    sub.value = StandInPanel::kRefuse;
    sub.SaveState(b, 0);
    b.WriteShort(0);
    cases.push_back({"sub-panel refuses its record", std::move(b)});
  }
  for (Case& c : cases) {
    auto frame = NewFrame();
    EXPECT_EQ(frame->LoadState(c.bytes, 0), -1) << c.what;
  }
}

// The frame's record with its sub-panels' records inside, cut at every length.
TEST_F(FrameRecord, ARecordCutAnywhereIsRefused) {
  const CBuffer whole = FrameBytes(kRecordStock, 2, {101, 104});
  for (std::uint32_t cut = 0; cut < whole.GetSize(); ++cut) {
    CBuffer part;
    part.Write(whole.GetData(), cut);
    auto frame = NewFrame();
    EXPECT_EQ(frame->LoadState(part, 0), -1) << "cut at " << cut << " of " << whole.GetSize();
  }
}

// A damaged page can give the frame any window id: the sub-panels' keys wrap as 32-bit numbers.
TEST_F(FrameRecord, AHugeWindowIdWrapsTheSubPanelKeys) {
  CBuffer buffer = FrameBytes(kRecordStock, 2, {101, 104}, 1178861575);
  auto frame = NewFrame();
  ASSERT_EQ(frame->LoadState(buffer, 0), 0);
  ASSERT_EQ(frame->GetSubPanelCount(), 2);
  const int first = static_cast<int>(1178861575u * 100u);
  EXPECT_EQ(static_cast<StandInPanel*>(frame->GetSubPanel(0))->keys, std::vector<int>{first});
  EXPECT_EQ(static_cast<StandInPanel*>(frame->GetSubPanel(1))->keys, std::vector<int>{first + 1});
}

TEST_F(FrameRecord, AnUnknownStockBecomesOneAndAnOldVersionKeepsItsDefaults) {
  CBuffer buffer = FrameBytes(MakeSecurityId(1, 999991), 1, {104});
  auto frame = NewFrame();
  ASSERT_EQ(frame->LoadState(buffer, 0), 0);
  EXPECT_EQ(frame->m_nStockId, 1);
  ASSERT_EQ(frame->GetSubPanelCount(), 1);
  // The sub-panel stands on that stock too, although a new frame stood on 1 before the load: 1 is
  // also a real stock's id (the Shanghai composite index).
  EXPECT_EQ(frame->GetSubPanel(0)->m_nStockId, 1);

  CBuffer v1;
  CBlockWnd(nullptr).SaveState(v1, 0);
  v1.WriteShort(1);
  v1.WriteInt(kRecordStock);
  v1.WriteShort(0);
  v1.WriteShort(0xFFFF);
  auto old = NewFrame();
  ASSERT_EQ(old->LoadState(v1, 0), 0);
  EXPECT_EQ(old->m_bNameStrip, 1);
  EXPECT_EQ(old->m_nStripMode, 0);
  EXPECT_EQ(old->GetSubPanelCount(), 0);
}

}  // namespace
}  // namespace quotarium::test
