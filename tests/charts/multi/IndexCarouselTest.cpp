#include <gtest/gtest.h>

#include "charts/cells/BlockPicIndex.h"
#include "charts/multi/BlockIndexGroup.h"
#include "charts/multi/BlockMarkIndexFrame.h"
#include "platform/base/VirtualKeys.h"
#include "tests/charts/multi/MultiFixture.h"

namespace quotarium::test {
namespace {

class IndexCarousel : public MultiTest {
 protected:
  // "常用指数" with the indices 1 .. count.
  void MakeCommonIndices(int count) {
    CreateBoard("自定义板块", "常用指数");
    std::vector<std::uint32_t> ids;
    for (int i = 1; i <= count; ++i) {
      ids.push_back(static_cast<std::uint32_t>(i));
      AddGoods(static_cast<std::uint32_t>(i), 0, 3000, 3000);
    }
    SaveBoardIds("自定义板块", "常用指数", ids);
  }
  // A frame over the carousel, laid out 600 wide; its group's two rows of three index cells.
  void Build(CBlockMarkIndexFrame& frame) {
    ASSERT_TRUE(frame.Create(nullptr));
    frame.SetWindowPos(nullptr, 0, 0, 640, 200, SWP_NOZORDER | SWP_NOMOVE);
    group = frame.GetGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_pFront->GetCellCount(), 3);
    ASSERT_EQ(group->m_pBack->GetCellCount(), 3);
  }
  // Runs a started slide to its end, tick by tick; the ticks it took.
  int Run(int direction) {
    int ticks = 0;
    const std::int32_t& busy = direction == 1 ? group->m_bBusyPrevious : group->m_bBusyNext;
    do {
      group->OnTimer(static_cast<UINT_PTR>(direction));
      ++ticks;
    } while (busy && ticks < 1000);
    return ticks;
  }
  void Slide(int direction) {
    group->StartSlide(direction);
    Run(direction);
  }
  static std::vector<int> Ids(const CBlockMultiEx* row) {
    std::vector<int> ids;
    for (int i = 0; i < row->GetCellCount(); ++i) ids.push_back(row->GetCell(i)->m_nStockId);
    return ids;
  }
  CBlockIndexGroup* group = nullptr;
};

TEST_F(IndexCarousel, AnEmptyCommonBoardGivesEmptyIndexCells) {
  CreateBoard("自定义板块", "常用指数");
  CBlockMarkIndexFrame frame;
  Build(frame);
  EXPECT_EQ(Ids(group->m_pFront), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Ids(group->m_pBack), (std::vector<int>{0, 0, 0}));
  EXPECT_NE(dynamic_cast<CBlockPicIndex*>(group->m_pFront->GetCell(0)), nullptr);
  EXPECT_EQ(group->m_pFront->GetCell(0)->m_nEdgeSide, 3);
  EXPECT_EQ(group->m_pFront->GetCell(2)->m_nEdgeSide, 2);
  Slide(2);  // and it slides all the same
  EXPECT_EQ(group->m_nPage, 1);
}

TEST_F(IndexCarousel, NextSlidesOneIndexAndWrapsPastTheEnd) {
  MakeCommonIndices(5);
  CBlockMarkIndexFrame frame;
  Build(frame);
  EXPECT_EQ(group->m_nHalf, group->m_rcClient.Width() / 2);
  EXPECT_EQ(Ids(group->m_pFront), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Ids(group->m_pBack), (std::vector<int>{2, 3, 4}));  // the neighbouring page, ready
  CBlockMultiEx* back = group->m_pBack;
  group->StartSlide(2);
  const int ticks = Run(2);
  EXPECT_EQ(ticks, (group->m_nHalf + 4) / 5);
  EXPECT_EQ(group->m_pFront, back);  // the rows swapped
  EXPECT_EQ(group->m_pFront->m_bBack, 0);
  EXPECT_EQ(group->m_pBack->m_bBack, 1);
  EXPECT_EQ(group->m_nPage, 1);
  EXPECT_EQ(Ids(group->m_pBack), (std::vector<int>{3, 4, 5}));
  for (int i = 0; i < 3; ++i) Slide(2);
  EXPECT_EQ(group->m_nPage, 4);
  EXPECT_EQ(Ids(group->m_pBack), (std::vector<int>{1, 2, 3}));  // past the end: the start again
}

TEST_F(IndexCarousel, PreviousFirstTakesTheTurningPathThenWrapsBeforeTheStart) {
  MakeCommonIndices(4);
  CBlockMarkIndexFrame frame;
  Build(frame);
  // The last direction starts as next: the very first previous press turns.
  Slide(1);
  EXPECT_EQ(group->m_nPage, 2);
  EXPECT_EQ(group->m_bDirectionChanged, 0);
  EXPECT_EQ(Ids(group->m_pBack), (std::vector<int>{4, 1, 2}));  // page 2 from its end: 1, 0, -1
  for (int i = 0; i < 20; ++i) {
    Slide(1);
    for (int id : Ids(group->m_pBack)) EXPECT_TRUE(id >= 1 && id <= 4) << i;
  }
  EXPECT_EQ(group->m_nPage, -18);
  // Page −18 on a board of 4: indices −19, −20, −21 are 1, 0 and 3: the stocks 2, 1 and 4.
  EXPECT_EQ(Ids(group->m_pBack), (std::vector<int>{4, 1, 2}));
  Slide(2);  // turning back: the front slides back and the page moves by two
  EXPECT_EQ(group->m_nPage, -20);
  EXPECT_EQ(group->m_bDirectionChanged, 0);
  Slide(2);
  EXPECT_EQ(group->m_nPage, -19);
}

TEST_F(IndexCarousel, APressWhileTheOtherSlideRunsIsIgnored) {
  MakeCommonIndices(6);
  CBlockMarkIndexFrame frame;
  Build(frame);
  frame.SendMessage(WM_COMMAND, CBlockMarkIndexFrame::kCmdNext, 0);
  group->OnTimer(2);  // one tick of next
  ASSERT_EQ(group->m_bBusyNext, 1);
  frame.SendMessage(WM_COMMAND, CBlockMarkIndexFrame::kCmdPrevious, 0);
  EXPECT_EQ(group->m_nLastDirection, 2);
  group->OnTimer(1);  // a stray previous tick does not run either
  EXPECT_EQ(group->m_bBusyPrevious, 0);
  Run(2);
  EXPECT_EQ(group->m_nPage, 1);
}

TEST_F(IndexCarousel, TheRowsTakeNoPagingKeysNorTypedCommands) {
  MakeCommonIndices(6);
  CBlockMarkIndexFrame frame;
  Build(frame);
  CBlockMultiEx* front = group->m_pFront;
  const std::vector<int> before = Ids(front);
  EXPECT_TRUE(front->OnKeyDown(VK_NEXT));
  EXPECT_TRUE(front->OnKeyDown(VK_PRIOR));
  EXPECT_TRUE(front->OnWizardCommand(1, "08"));
  EXPECT_EQ(front->m_nFirst, 0);
  EXPECT_EQ(front->m_nCellKind, kChartIntraday);
  EXPECT_EQ(Ids(front), before);
}

}  // namespace
}  // namespace quotarium::test
