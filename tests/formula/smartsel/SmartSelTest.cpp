// The screening panel: the chosen conditions, the diagnostic screen into its alternating user
// boards, the saved sets in their file, and the settings record.
#include <algorithm>
#include <numeric>

#include "formula/smartsel/BlockRapidSelResult.h"
#include "formula/xg/XGConfig.h"
#include "panels/grid/kinds/BlockRapidSelGrid.h"
#include "panels/slidetab/BlockSlideTab.h"
#include "platform/base/AtomicFile.h"
#include "tests/formula/smartsel/SmartSelFixture.h"

namespace {

using namespace smartseltest;
using Ids = std::vector<std::uint32_t>;

// Operators 1 and 3 on 昨收 mean below and above 10000; once chosen they are the operator bytes 0x10
// and 0x30. The first class, type 0, stands for the chosen conditions and gets no list of its own,
// so three classes give pages.
constexpr const char* kDefinitions = R"(<?xml version="1.0" encoding="UTF-8"?>
<R>
  <C Name="已选条件" type="0"/>
  <C Name="选择范围" type="1" style="2">
    <Conditions>
      <G name="市场" ID="0"><Filters><F val1="2">沪A</F><F val1="8192">深A</F></Filters></G>
      <G name="行业板块" ID="0x400000"/>
    </Conditions>
  </C>
  <C Name="行情" type="2" style="2" selmode="1">
    <Conditions>
      <G name="昨收" ID="0"><Filters><F operator="1" val1="10000">低</F><F operator="3" val1="10000">高</F><F>自定义</F></Filters></G>
    </Conditions>
  </C>
  <C Name="评级" type="3" style="2"><Conditions><G name="评级" ID="-8008"/></Conditions></C>
</R>
)";

// Keeps group and item together, because a choice is sent as two addresses and both have to be
// valid while the panel handles it.
struct Choice {
  CSelCondGroup group;
  CSelCondItem item;
};

// single = 1 makes a new choice replace the one already taken from the group; the default 2 lets
// several stand side by side. The operator is given in its final byte form, such as 0x30, not as
// the 3 of the definitions.
Choice Make(const char* group, std::int32_t id, std::uint8_t type, std::uint8_t style, const char* text = "",
            std::uint8_t op = 0, std::int32_t v1 = 0, std::int32_t v2 = 0, std::uint8_t single = 2) {
  Choice c;
  c.group.name = group;
  c.group.id = id;
  c.group.type = type;
  c.group.style = style;
  c.group.single = single;
  c.item.text = text;
  c.item.op = op;
  c.item.val1 = v1;
  c.item.val2 = v2;
  return c;
}

// Holds the panel by pointer so that a test can close it, look at what it wrote and open another
// one.
struct SmartSelTest : PageFixture {
  std::unique_ptr<CBlockSmartSel> panel;

  void SetUp() override {
    PageFixture::SetUp();
    GoodsTable().Clear();
    // Both files get the same definitions before a panel opens, so the classes are there in either
    // mode.
    WriteShared("ZDXGConfig.xml", kDefinitions);
    WriteShared("XGConfig.xml", kDefinitions);
    // This static flag outlives the panels. Starting at 0, it makes the first run use 诊断选股1,
    // whatever earlier tests did.
    CBlockSmartSel::s_nBoardFlag = 0;
  }
  // Closing the panel writes the saved sets, so it has to happen before the base class sets the
  // shared folder back from the temporary one.
  void TearDown() override {
    if (panel != nullptr) panel->DestroyWindow();
    panel.reset();
    GoodsTable().Clear();
    PageFixture::TearDown();
  }
  // Loads the record after creating the panel, since it decides the mode and with it the kind of
  // result grid. Uses EXPECT because ASSERT needs a function returning void.
  CBlockSmartSel& Open(std::uint16_t version = 10, std::int32_t mode = 1) {
    panel = std::make_unique<CBlockSmartSel>(nullptr);
    panel->m_pOwnerView = &view;
    EXPECT_TRUE(panel->Create(&view));
    panel->MoveWindow(0, 0, 1200, 600);
    CBuffer record = Record(version, mode);
    EXPECT_EQ(panel->LoadState(record, 0), 0);
    return *panel;
  }
  // SendMessage returns only when the panel is done, so the addresses of c's parts are good for
  // the whole call. A null item chooses the group as a whole.
  LRESULT Choose(Choice& c, bool whole = false) {
    return panel->SendMessage(UM_SEL_ADD, reinterpret_cast<WPARAM>(&c.group),
                              whole ? 0 : reinterpret_cast<LPARAM>(&c.item));
  }
  std::string ResultBoard() const { return panel->ResultGrid()->m_board.boardName; }
  // Reads the file of the board the grid shows at the moment, so it follows the runs as they
  // alternate between two boards.
  Ids ResultIds() const { return ReadBoardFileIds("自定义板块", ResultBoard()); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    panel->SendMessage(UM_SEL_NAMES, reinterpret_cast<WPARAM>(&names), 0);
    return names;
  }
};

TEST_F(SmartSelTest, ChoosingAgainTakesBackAndANinthIsRefused) {
  CBlockSmartSel& p = Open();
  Choice rise = Make("涨幅", -140, 2, 2, "涨2%", 0x30, 200);
  Choose(rise);
  Choose(rise);
  EXPECT_TRUE(p.m_chosen.empty()) << "the same item twice";
  Choice whole = Make("市场", 2, 1, 1);
  Choose(whole, true);
  ASSERT_EQ(p.m_chosen.size(), 1u);
  EXPECT_EQ(p.m_chosen[0].groupId, 2) << "a whole group: its full id";
  Choose(whole, true);
  EXPECT_TRUE(p.m_chosen.empty()) << "the same group twice";

  std::vector<Choice> eight;
  // The eight differ in text and value but share a group that allows several choices, so none
  // replaces or takes back another.
  for (int i = 0; i < 8; ++i) eight.push_back(Make("量", 500, 2, 2, std::to_string(i).c_str(), 0x30, i));
  for (Choice& c : eight) EXPECT_EQ(Choose(c), 0);
  Choice ninth = Make("量", 500, 2, 2, "9", 0x30, 9);
  EXPECT_EQ(Choose(ninth), -1);
  EXPECT_EQ(p.m_chosen.size(), 8u);
  // A choice already present is taken back even at the limit, so the search for it has to come
  // before the count is checked.
  EXPECT_EQ(Choose(eight[3]), 0) << "one of the eight still goes";
  EXPECT_EQ(p.m_chosen.size(), 7u);
}

// 低 and 高 exclude each other through single = 1: the second takes the place of the first, and the
// count stays at one.
TEST_F(SmartSelTest, SingleChoiceGroupsReplaceAndTheMarketCarriesItsMask) {
  CBlockSmartSel& p = Open();
  Choice low = Make("昨收", 0, 2, 2, "低", 0x10, 10000, 0, 1);
  Choice high = Make("昨收", 0, 2, 2, "高", 0x30, 10000, 0, 1);
  Choose(low);
  Choose(high);
  ASSERT_EQ(p.m_chosen.size(), 1u);
  EXPECT_EQ(p.m_chosen[0].filter, "高");
  // The id is picked so that it can't yield the expected mask: its low 16 bits are 0, while the
  // condition must carry 8192 from the item.
  Choice market = Make("市场", 0x7FFF0000, 1, 2, "深A", 0, 8192);
  Choice industry = Make("行业板块", static_cast<std::int32_t>(0x80400000u), 1, 2, "银行", 0, 2003);
  Choose(market);
  Choose(industry);
  ASSERT_EQ(p.m_chosen.size(), 3u);
  EXPECT_EQ(p.m_chosen[1].groupId, 8192) << "市场: the item's first value";
  // 0x80400000 has only zeros in its low 16 bits. The board chosen is still known from the
  // minimum, 2003.
  EXPECT_EQ(p.m_chosen[2].groupId, 0) << "other groups: the low 16 bits of their id";
  EXPECT_EQ(p.m_chosen[2].minimum, 2003);
  EXPECT_EQ(std::make_tuple(int(p.m_chosen[0].conditionType), p.m_chosen[0].minimum, int(p.m_chosen[0].type)),
            std::make_tuple(0x30, 10000, 2));
}

// Each choice or removal runs the screen at once, with no separate start. Every stock is set up to
// pass or fail for one reason, such as its market, close, industry or grade.
TEST_F(SmartSelTest, DiagnosticRunsScreenTheGoodsTableIntoAlternatingBoards) {
  Stock(600000, 0x2, 5000);
  // Industry code 3 goes with the board value 2003 chosen below. The close of 15000 lets the stock
  // pass 高 as well.
  Stock(600001, 0x2, 15000).industryCode = 3;
  Stock(1000001, 0x2000, 15000);
  Stock(1300001, 0x10000000, 20000).grade = 11;
  Stock(1000002, 0x4000, 20000);       // a B share: outside the A shares
  Stock(1399999, 0x20000000, 20000);   // exactly 0x20000000 never passes
  GoodsFind(600000)->grade = 12;
  CBlockSmartSel& p = Open();
  Choice shanghai = Make("市场", 0, 1, 2, "沪A", 0, 2);
  Choose(shanghai);
  EXPECT_EQ(ResultBoard(), "诊断选股1") << "the first run after start";
  EXPECT_EQ(ResultIds(), (Ids{600000, 600001})) << "only markets: their mask";
  Choice high = Make("昨收", 0, 2, 2, "高", 0x30, 10000, 0, 1);
  Choose(high);
  EXPECT_EQ(ResultBoard(), "诊断选股0");
  // Both stocks are in the market, but 600000 closed at 5000, which is not above 10000.
  EXPECT_EQ(ResultIds(), (Ids{600001}));
  // Choosing the market a second time takes it back and leaves 高 alone.
  Choose(shanghai);
  EXPECT_EQ(ResultBoard(), "诊断选股1");
  EXPECT_EQ(ResultIds(), (Ids{600001, 1000001, 1300001})) << "only values: within the A shares";
  Choice industry = Make("行业板块", 0x400000, 1, 2, "银行", 0, 2003);
  Choose(industry);
  // Conditions of different groups must all hold: three stocks pass 高, and only 600001 is also in
  // the industry.
  EXPECT_EQ(ResultIds(), (Ids{600001}));
  // Two null arguments remove everything, as the strip's 清空 does. This also runs the screen, so
  // the board is emptied and does not keep its old result.
  panel->SendMessage(UM_SEL_REMOVE, 0, 0);
  EXPECT_TRUE(p.m_chosen.empty());
  EXPECT_EQ(ResultIds(), Ids{}) << "nothing chosen: the empty mask";

  // Grades: any of them.
  Choice a = Make("评级", 0xE0B8, 3, 2, "A", 0x40, 11);
  Choice aPlus = Make("评级", 0xE0B8, 3, 2, "A+", 0x40, 12);
  Choose(a);
  EXPECT_EQ(ResultIds(), (Ids{1300001}));
  Choose(aPlus);
  // The second grade widens the result instead of narrowing it. 600000 gets in despite its low
  // close, since no value condition is left.
  EXPECT_EQ(ResultIds(), (Ids{600000, 1300001}));
}

// Cuts from the middle: of 3500 ids the 500 from 1001 to 1500 go.
TEST(SmartSelResult, AResultAbove3000KeepsItsFirst1000AndItsLast2000) {
  std::vector<std::uint32_t> ids(3500);
  // Index i holds i + 1, so ids[999] is 1000, the last of the first part, and ids[1000] is 1501,
  // the first of the last 2000.
  std::iota(ids.begin(), ids.end(), 1u);
  CBlockSmartSel::CutResult(ids);
  ASSERT_EQ(ids.size(), 3000u);
  EXPECT_EQ(ids[999], 1000u);
  EXPECT_EQ(ids[1000], 1501u);
  EXPECT_EQ(ids.back(), 3500u);
  // At the limit itself nothing is cut, so index 1000 still holds 1001.
  std::vector<std::uint32_t> exactly(3000);
  std::iota(exactly.begin(), exactly.end(), 1u);
  CBlockSmartSel::CutResult(exactly);
  EXPECT_EQ(exactly.back(), 3000u);
  EXPECT_EQ(exactly[1000], 1001u);
}

TEST_F(SmartSelTest, SetsAreSavedAppliedDeletedAndKeptInTheirFile) {
  CBlockSmartSel& p = Open();
  Choice low = Make("昨收", 0, 2, 2, "低", 0x10, 10000);
  Choose(low);
  // The message carries the address of a string, so the names need variables of their own. The
  // answers are -2 for an empty name, 0 for a saved one and -1 for one already taken.
  std::string empty, name = "低价";
  EXPECT_EQ(panel->SendMessage(UM_SEL_SAVE, reinterpret_cast<WPARAM>(&empty), 0), -2);
  EXPECT_EQ(panel->SendMessage(UM_SEL_SAVE, reinterpret_cast<WPARAM>(&name), 0), 0);
  EXPECT_EQ(panel->SendMessage(UM_SEL_SAVE, reinterpret_cast<WPARAM>(&name), 0), -1);
  CXGCondClassArray file;
  // Read while the panel is still open: a save goes to the file at once and doesn't wait for
  // closing.
  ReadXGSelfConfig(file, (dir.path() / "ZDXGSelfConfig.xml").string());
  ASSERT_EQ(file.size(), 1u);
  EXPECT_EQ(file[0].name, "低价");
  EXPECT_EQ(file[0].items, p.m_chosen);

  // A save that cannot be written says so, keeps the set here and leaves the file as it was.
  const std::string before = quotarium::test::ReadFileBytes(dir.path() / "ZDXGSelfConfig.xml");
  std::string other = "另一个";
  // The switch is static and would hit later writes too, so it is turned off right after this one.
  // The box answer is queued first because the box opens inside SendMessage.
  CAtomicFile::FailBeforeRenameForTesting(true);
  AnswerBox();
  EXPECT_EQ(panel->SendMessage(UM_SEL_SAVE, reinterpret_cast<WPARAM>(&other), 0), 0);
  CAtomicFile::FailBeforeRenameForTesting(false);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("未能写入"), std::string::npos) << boxes[0];
  EXPECT_EQ(quotarium::test::ReadFileBytes(dir.path() / "ZDXGSelfConfig.xml"), before);
  EXPECT_EQ(Names(), (Texts{"低价", "另一个"}));

  // Clears the choices first, so the one found after applying can only come from the set.
  panel->SendMessage(UM_SEL_REMOVE, 0, 0);
  panel->SendMessage(UM_SEL_APPLY, reinterpret_cast<WPARAM>(&name), 0);
  ASSERT_EQ(p.m_chosen.size(), 1u);
  EXPECT_EQ(p.m_chosen[0].filter, "低");
  panel->SendMessage(UM_SEL_DELETE, reinterpret_cast<WPARAM>(&name), 0);
  EXPECT_EQ(Names(), (Texts{"另一个"}));
  // Closing writes all sets the panel holds. 另一个, whose own save failed above, reaches the file
  // only now.
  panel->DestroyWindow();
  panel.reset();
  file.clear();
  ReadXGSelfConfig(file, (dir.path() / "ZDXGSelfConfig.xml").string());
  ASSERT_EQ(file.size(), 1u) << "closing wrote the sets: without the deleted one";
  EXPECT_EQ(file[0].name, "另一个");
}

TEST_F(SmartSelTest, ImportedSetsJoinWithoutReplacingThoseHere) {
  // The first file holds 甲 with no conditions and must exist before the panel opens. The second
  // gives 甲 one condition and adds 乙, so a replaced 甲 would be noticed.
  CXGCondSets sets;
  sets["甲"] = {};
  ASSERT_EQ(WriteXGSelfConfig((dir.path() / "ZDXGSelfConfig.xml").string(), sets), 1);
  Open();
  EXPECT_EQ(Names(), (Texts{"甲"}));
  CXGCondItem item;
  item.condition = "市场";
  sets["甲"] = {item};
  sets["乙"] = {item};
  ASSERT_EQ(WriteXGSelfConfig((dir.path() / "ZDXGSelfConfig.xml").string(), sets), 1);
  // The panel does not see the changed file by itself; this notice makes it read the sets again
  // and join them by name.
  panel->OnNotify(UM_SEL_IMPORTED, 0, 0);
  EXPECT_EQ(Names(), (Texts{"甲", "乙"})) << "in GBK order";
  EXPECT_TRUE(panel->m_sets.at("甲").empty()) << "a set here stays as it was";
}

TEST_F(SmartSelTest, TheRecordNamesTheModeFromVersion10AndTheLayoutSplitsAt500) {
  // A version-9 record has no mode field, so the 0 passed here is never written and the panel
  // falls back to 1.
  CBlockSmartSel& old = Open(9, 0);
  EXPECT_EQ(old.m_nMode, 1) << "a version-9 record: diagnostic screening";
  EXPECT_EQ(dynamic_cast<CBlockRapidSelGrid*>(old.ResultGrid()), nullptr);
  EXPECT_EQ(old.ResultGrid()->m_board.className, "自定义板块");
  // The next Open replaces the panel object, so old must not be used after it.
  panel->DestroyWindow();

  CBlockSmartSel& smart = Open(10, 0);
  EXPECT_EQ(smart.m_nMode, 0);
  auto* grid = dynamic_cast<CBlockRapidSelGrid*>(smart.ResultGrid());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->m_board.className, "股票池");
  EXPECT_EQ(grid->m_board.boardName, "快速选股");
  ASSERT_EQ(smart.m_strips.size(), 1u);
  ASSERT_EQ(smart.Tabs()->m_pages.size(), 4u) << "我的条件 and three classes";
  CRect tabs, strip, result;
  smart.Tabs()->GetWindowRect(&tabs);
  smart.m_strips[0]->GetWindowRect(&strip);
  grid->GetWindowRect(&result);
  // Window rectangles are in screen coordinates; the expected ones count from the panel's top left
  // corner.
  for (CRect* r : {&tabs, &strip, &result}) smart.ScreenToClient(r);
  // Of the 1200 pixels the tabs take the first 500 and the results start at 520. With nothing
  // chosen the strip is one row of 23, and the grid fills the other 577.
  EXPECT_EQ(tabs, CRect(0, 0, 500, 600));
  EXPECT_EQ(strip, CRect(520, 0, 1200, 23));
  EXPECT_EQ(result, CRect(520, 23, 1200, 600));

  // Mode 0 is used for the round trip because it differs from the fallback 1, so it can only come
  // from the record.
  CBuffer saved;
  smart.SaveState(saved, 0);
  CBlockSmartSel again(nullptr);
  again.m_pOwnerView = &view;
  ASSERT_TRUE(again.Create(&view));
  EXPECT_EQ(again.LoadState(saved, 0), 0);
  EXPECT_EQ(again.m_nMode, 0);
  again.DestroyWindow();
}

}  // namespace
