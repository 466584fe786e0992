/*
 * Drives the dialog that adds stocks to the watch list, once in single and once in batch mode.
 * Each test queues a handler that plays the user while DoModal runs, then compares the dialog's
 * result and the stored board. Picks arrive as posted messages through Go, not by typing.
 */
#include "app/blocks/DlgAddZXG.h"

#include "app/navigation/PageOpener.h"
#include "app/navigation/StockView.h"
#include "tests/app/blocks/BlocksFixture.h"

namespace {

using blockstest::Texts;
using Ids = std::vector<std::uint32_t>;

Ids WatchListIds() {
  std::vector<CGoods*> goods;
  LoadBoardGoods("自定义板块", "自选股", goods);
  Ids ids;
  for (CGoods* g : goods) ids.push_back(g->GetId());
  return ids;
}

struct AddZXGTest : blockstest::BlocksFixture {
  CPageOpener opener{nullptr, nullptr, nullptr};
  void SetUp() override {
    BlocksFixture::SetUp();
    ASSERT_EQ(CreateBoard("自定义板块", "自选股"), 1);
    SetAppPageOpener(&opener);
  }
  // The opener is a member of the fixture, so the application must let go of it before it is
  // destroyed.
  void TearDown() override { SetAppPageOpener(nullptr); }
  static void Go(CDlgAddZXG& d, std::uint32_t id) {
    d.PostMessage(UM_WIZARD_GO, id);
    Deliver();
  }
};

TEST_F(AddZXGTest, SingleModeAddsThePickAndCloses) {
  CDlgAddZXG dlg;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowVisible());
    Go(dlg, 600036);
    // The pick itself has ended the dialog. DoModal therefore yields IDOK below although this
    // handler returns IDCANCEL.
    EXPECT_FALSE(w.ContinueModal());
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(WatchListIds(), Ids{600036});
}

TEST_F(AddZXGTest, BatchModeCollectsTwelveOnceEachAndSavesThemTogether) {
  // One stock more than the twelve the dialog takes, to reach its limit.
  for (std::uint32_t i = 1; i <= 13; ++i) quotarium::test::AddGoods(601000 + i, 0, 0, 0, "股" + std::to_string(i));
  CDlgAddZXG dlg;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    dlg.m_tab.SetCurSel(1);
    dlg.SelectTab(1);
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowVisible());
    EXPECT_FALSE(Enabled(dlg, IDOK));
    for (std::uint32_t id : {601001u, 601002u, 601003u}) Go(dlg, id);
    AnswerBox();
    // A repeated pick brings a message and leaves the fourth slot empty.
    Go(dlg, 601002);
    EXPECT_EQ(dlg.m_slots[3], 0u);
    EXPECT_TRUE(Enabled(dlg, IDOK));
    // Deleting the second entry moves the third up.
    QTest::mouseClick(dlg.m_entries[1]->m_delete.GetWidget(), Qt::LeftButton);
    Deliver();
    EXPECT_EQ(dlg.m_slots[1], 601003u);
    EXPECT_EQ(dlg.m_entries[1]->m_strName, "股3");
    EXPECT_FALSE(dlg.m_entries[2]->IsWindowVisible());
    // 601001 and 601003 are still entered, so the other ten fill the slots to 2 + 10 = 12, and
    // 601013 then meets the limit.
    for (std::uint32_t id = 601002; id <= 601012; ++id) Go(dlg, id);
    AnswerBox();
    Go(dlg, 601013);
    CRect client, at;
    dlg.GetClientRect(&client);
    dlg.ClientToScreen(&client);
    for (int i : {0, 4, 11}) {
      dlg.m_entries[static_cast<std::size_t>(i)]->GetWindowRect(&at);
      // Three entries to a row, 90 apart, rows 20 apart: entry 4 lies at (103, 99), entry 11 at
      // (193, 139).
      EXPECT_EQ(CPoint(at.left - client.left, at.top - client.top), CPoint(13 + (i % 3) * 90, 79 + (i / 3) * 20)) << i;
      EXPECT_TRUE(dlg.m_entries[static_cast<std::size_t>(i)]->IsWindowVisible());
    }
    EXPECT_TRUE(w.ContinueModal());
    Click(dlg, IDOK);
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(boxes, (Texts{"已添加了该股票！", "每次最大可添加12只股票！"}));
  // 601003 comes before 601002, which was deleted and picked again later.
  Ids expected{601001, 601003};
  for (std::uint32_t id = 601002; id <= 601012; ++id)
    if (id != 601003) expected.push_back(id);
  EXPECT_EQ(WatchListIds(), expected);
}

}  // namespace
