// The chart's commands, its context menu and the states of its commands.
#include <filesystem>
#include <fstream>

#include "core/boards/BoardStore.h"
#include "core/goods/Folders.h"
#include "formula/IndLibrary.h"
#include "formula/StockInd.h"
#include "formula/condition/IndSignalTest.h"
#include "charts/pane/ChartPane.h"
#include "panels/base/PanelHost.h"
#include "platform/sys/Profile.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/charts/ChartInteractionFixture.h"

namespace quotarium::test {
namespace {

using ChartCommands = ChartInteractionTest;

// Owner view that answers with the page number it was built with and logs page-file requests
// instead of loading anything. A test can then tell a command handed to the page from one the
// chart carried out itself.
class PageView : public IPanelOwnerView {
 public:
  explicit PageView(int page) : m_page(page) {}
  int GetPageNumber() const override { return m_page; }
  void LoadPageFile(int index) override { loaded.push_back(index); }
  std::vector<int> loaded;

 private:
  int m_page;
};

// Catches what the chart's update handler sets for one command. The fields start at -1, a value
// neither FALSE nor unchecked, so a command the handler never touched fails both
// EXPECT_FALSE(enabled) and a comparison of checked with 0.
struct UpdateProbe : CCmdUI {
  void Enable(BOOL on) override { enabled = on; }
  void SetCheck(int check) override { checked = check; }
  void SetText(const std::string& t) override { text = t; }
  BOOL enabled = -1;
  int checked = -1;
  std::string text;
};

// Runs the chart's update handler once for the id and returns what it set. The handler's own
// return value goes out through handled, for tests that ask whether the command was taken at all.
UpdateProbe Probe(CBlockPic& chart, UINT id, BOOL* handled = nullptr) {
  UpdateProbe probe;
  probe.m_nID = id;
  const BOOL h = chart.OnUpdateCmdUI(&probe);
  if (handled != nullptr) *handled = h;
  return probe;
}

// The texts of a menu and its sub-menus by command id.
std::map<UINT, std::string> Items(const CMenu& menu) {
  std::map<UINT, std::string> out;
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    // A sub-menu is entered recursively and its own caption is dropped, so a test finds an item by
    // id however deep it sits.
    if (CMenu* sub = menu.GetSubMenu(static_cast<int>(i))) {
      // merge keeps the text already in out when an id occurs twice, whereas the plain assignment
      // below overwrites it.
      out.merge(Items(*sub));
      continue;
    }
    const UINT id = menu.GetMenuItemID(static_cast<int>(i));
    // Id 0, which separators carry, is left out; otherwise they would all share one entry.
    if (id != 0) out[id] = menu.GetMenuString(i, MF_BYPOSITION);
  }
  return out;
}

// Builds the menu at the fixed point (10, 10), so it suits tests that don't depend on the pane
// hit. The texts are copied out before the menu is destroyed, and the map outlives it.
std::map<UINT, std::string> ContextMenu(CBlockPic& chart) {
  CMenu menu;
  menu.CreatePopupMenu();
  EXPECT_TRUE(chart.BuildContextMenu(&menu, 10, 10));
  auto items = Items(menu);
  menu.DestroyMenu();
  return items;
}

TEST_F(ChartCommands, PeriodCommandsMapToKinds) {
  // Each entry is a command id, then the chart kind and sub-period it stands for: 39987 gives kind
  // 3 with sub-period 60. Sub-period -1 belongs to 39994 and 39995, whose menu texts follow the
  // user's MultiMin and MultiDay counts.
  const std::pair<UINT, std::pair<std::uint16_t, std::int16_t>> cases[] = {
      {39981, {13, 0}}, {39982, {2, 0}},  {39983, {3, 1}},  {39987, {3, 60}}, {39988, {4, 1}},
      {39993, {4, 6}},  {39994, {3, -1}}, {39995, {4, -1}}, {40000, {4, 0}}};
  for (const auto& [id, period] : cases) EXPECT_EQ(CBlockPic::CommandToPeriod(id), period) << id;

  CBlockPic chart;
  chart.m_nStateFlag = 0;
  EXPECT_TRUE(chart.OnMenuCommand(39986, 0));
  EXPECT_EQ(chart.m_nKind, kChartMinuteBars);
  EXPECT_EQ(chart.m_nSubPeriod, 30);
  EXPECT_EQ(Probe(chart, 39986).checked, 1);
  EXPECT_EQ(Probe(chart, 39987).checked, 0);
}

// On pages 444 and 455 a period command ends in LoadPageFile and the chart keeps its kind. The
// choice is still recorded, which LastChartKind and LastChartPeriod show.
TEST_F(ChartCommands, TheStockPagesLeaveThePeriodToTheirPageCommand) {
  PageView page444(444), page455(455);
  CBlockPic chart;
  chart.m_pOwnerView = &page444;
  EXPECT_TRUE(chart.OnMenuCommand(39988, 0));
  EXPECT_EQ(page444.loaded, std::vector<int>{1});
  EXPECT_EQ(chart.m_nKind, kChartIntraday);
  EXPECT_EQ(LastChartKind(), kChartDayBars);
  EXPECT_EQ(LastChartPeriod(), 1);
  chart.OnMenuCommand(39982, 0);
  // Still one entry: 39982 on the intraday chart of page 444 asks for no further page file.
  EXPECT_EQ(page444.loaded.size(), 1u);

  // Set by hand because the commands above left the chart intraday; from a day chart on page 455
  // the same 39982 does ask for a page file.
  chart.m_nKind = kChartDayBars;
  chart.m_pOwnerView = &page455;
  chart.OnMenuCommand(39982, 0);
  EXPECT_EQ(page455.loaded, std::vector<int>{1});
  EXPECT_EQ(chart.m_nKind, kChartDayBars);
}

TEST_F(ChartCommands, LineTypeIsWrittenWhereTheProfileLayoutReadsIt) {
  AddGoods(600000);
  CBlockPic chart;
  MakeDayChart(chart, 50, 50);
  chart.m_nPaneCount = 3;
  chart.m_nKLineType = 1;
  EXPECT_FALSE(chart.OnMenuCommand(39941, 0));  // the same type goes to the base
  EXPECT_TRUE(chart.OnMenuCommand(39943, 0));
  EXPECT_EQ(chart.m_nKLineType, 3);
  EXPECT_EQ(Probe(chart, 39943).checked, 1);

  // A second chart of the same kind and pane count reads the type back. This checks that the
  // writing and the reading side agree on the place, without naming the profile key.
  CBlockPic next;
  next.m_nKind = kChartDayBars;
  next.m_nPaneCount = 3;
  next.LoadProfileLayout();
  EXPECT_EQ(next.m_nKLineType, 3);
}

TEST_F(ChartCommands, PaneCountIsKeptOnlyWithTheStateFlag) {
  AddGoods(600000);
  CBlockPic chart;
  MakeDayChart(chart, 50, 50);
  const std::string section = chart.GetSkinGroupName();
  // The run without the flag has to come first: the -1 default below proves that ChartNum is
  // absent, which it could not do once the other run had written 2.
  chart.m_nStateFlag = 0;
  EXPECT_TRUE(chart.OnMenuCommand(39924, 0));
  EXPECT_EQ(chart.m_nPaneCount, 4);
  EXPECT_EQ(chart.GetPaneCount(), 4);
  EXPECT_EQ(GetProfileInt(section, "ChartNum", -1), -1);
  EXPECT_EQ(Probe(chart, 39924).checked, 1);
  chart.m_nStateFlag = 1;
  chart.OnMenuCommand(39922, 0);
  EXPECT_EQ(GetProfileInt(section, "ChartNum", -1), 2);
  EXPECT_EQ(chart.GetPaneCount(), 2);
}

TEST_F(ChartCommands, ExRightsModesAreCheckedByMode) {
  CBlockPic chart;
  chart.OnMenuCommand(39912, 0);
  EXPECT_EQ(chart.m_nExRights, 1);
  // Mode 1 belongs to 39912, so that id alone is expected to be checked and its two neighbours
  // must be explicitly unchecked.
  for (UINT id : {39911u, 39912u, 39913u}) EXPECT_EQ(Probe(chart, id).checked, id == 39912 ? 1 : 0) << id;
}

TEST_F(ChartCommands, DeletingDrawnLinesAsksFirst) {
  // The least a drawing tool must implement. Reading and writing stay empty because this test only
  // counts and deletes tools.
  struct Line : CDrawTool {
    std::string GetName() const override { return "LineTool"; }
    void Read(CBuffer&) override {}
    void Write(CBuffer&) const override {}
  };
  CBlockPic chart;
  chart.m_bDrawTools = 1;
  // Starts away from 34951 so that the check after the question can see the tool command being
  // reset, even though the answer was no.
  chart.m_nToolCmd = 34955;
  chart.m_arrTools.push_back(std::make_unique<Line>());
  chart.m_arrTools.push_back(std::make_unique<Line>());
  CScriptedUiRunner runner;
  std::string asked;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    asked = static_cast<CMessageBox&>(w).GetText();
    return IDNO;
  });
  EXPECT_TRUE(chart.OnMenuCommand(34971, 0));
  EXPECT_EQ(asked, "是否删除所有画线?");
  EXPECT_EQ(chart.m_arrTools.size(), 2u);
  EXPECT_EQ(chart.m_nToolCmd, 34951);

  // With a tool held by the mover, the command deletes that one tool and asks nothing. The mover's
  // pointer is a plain one into m_arrTools, so it must be cleared with the deletion or it would
  // dangle.
  chart.m_toolMover.tool = chart.m_arrTools.back().get();
  chart.OnMenuCommand(34971, 0);
  EXPECT_EQ(chart.m_arrTools.size(), 1u);
  EXPECT_EQ(chart.m_toolMover.tool, nullptr);
  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDYES; });
  chart.OnMenuCommand(34971, 0);
  EXPECT_TRUE(chart.m_arrTools.empty());
  // Three delete commands but two questions: the one for the held tool went through silently.
  EXPECT_EQ(runner.ModalCount(), 2);
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(ChartCommands, EditingASystemFormulaAsksAfterThePassword) {
  CIndLibrary& library = IndLibrary();
  CStockInd probe;
  ASSERT_TRUE(library.CopyFormula(0, "MACD", probe));
  const int at = library.m_arrInd.Find(probe);
  ASSERT_GE(at, 0);
  CStockInd& entry = library.m_arrInd.GetAt(at);
  // The formula library is shared beyond this test, so the entry is copied before its password and
  // id are changed and written back at the end.
  const CStockInd saved = entry;
  entry.m_strPassword = "0c9669ec677a29edba9daea8a68227df";
  // Id 1 is what brings up the system-formula question here; the next test uses id 2 and meets no
  // such question.
  entry.m_nIndID = 1;

  CBlockPic chart;
  MakeDayChart(chart, 50, 50);
  chart.GetPane(1)->SetIndicator("MACD");
  CScriptedUiRunner runner;
  std::string asked;
  int passwordsBefore = 0;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    asked = static_cast<CMessageBox&>(w).GetText();
    // Read while the question is open, which proves the order: the password was asked for once
    // before the question appeared, not after it.
    passwordsBefore = host.passwordAsked;
    return IDNO;
  });
  EXPECT_TRUE(chart.OnMenuCommand(39975, 0));
  EXPECT_EQ(asked, "系统公式,建议不要随意改变!\r\n是否继续?");
  EXPECT_EQ(passwordsBefore, 1);
  // Answering no stops the command before the editor opens; the yes further down raises the count
  // to 1.
  EXPECT_EQ(host.edits, 0);

  // A cancelled editor puts the formula back.
  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDYES; });
  chart.OnMenuCommand(39975, 0);
  EXPECT_EQ(host.edits, 1);
  EXPECT_GE(library.m_arrInd.Find(probe), 0);
  // The position is looked up afresh instead of reusing the earlier index, since the edit command
  // works on the same array.
  library.m_arrInd.GetAt(library.m_arrInd.Find(probe)) = saved;
}

TEST_F(ChartCommands, AFormulaFileThatCannotBeWrittenIsNamed) {
  CIndLibrary& library = IndLibrary();
  CStockInd probe;
  ASSERT_TRUE(library.CopyFormula(0, "MACD", probe));
  CStockInd& entry = library.m_arrInd.GetAt(library.m_arrInd.Find(probe));
  const CStockInd saved = entry;
  // With id 2 and no password neither earlier prompt appears, so the one scripted dialog is left
  // for the save failure.
  entry.m_nIndID = 2;
  entry.m_strPassword.clear();
  // Self is a file: Self\Self.daf cannot be written.
  std::ofstream(ProgramFile("Self")) << "x";
  CBlockPic chart;
  MakeDayChart(chart, 50, 50);
  chart.GetPane(1)->SetIndicator("MACD");
  // The editor is made to accept and to name library 2, so the command goes on to save, unlike the
  // cancelled edit in the test before.
  host.editOk = true;
  host.editLibrary = 2;
  CScriptedUiRunner runner;
  std::string asked;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    asked = static_cast<CMessageBox&>(w).GetText();
    return IDOK;
  });
  EXPECT_TRUE(chart.OnMenuCommand(39975, 0));
  EXPECT_EQ(host.edits, 1);
  EXPECT_EQ(asked, "公式文件Self\\Self.daf保存失败!");
  EXPECT_TRUE(runner.Failures().empty());
  // Find gives a negative index for a missing formula, so this has to stop the test before the
  // index is used to restore the entry.
  ASSERT_GE(library.m_arrInd.Find(probe), 0);
  library.m_arrInd.GetAt(library.m_arrInd.Find(probe)) = saved;
}

class ChartTemplates : public ChartCommands {
 protected:
  std::string Folder(const CBlockPic& chart) { return chart.GetTemplateFolder(); }
  // The parent folders are made first because an ofstream does not create them. The content is a
  // mere placeholder: the template tests check whether files exist, not what they hold.
  void Touch(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "x";
  }
};

TEST_F(ChartTemplates, DeleteRemovesThePickedListedTemplateOnly) {
  CBlockPic chart;
  const std::string inUse = chart.GetTemplatePath("在用"), picked = chart.GetTemplatePath("旧的");
  Touch(inUse);
  Touch(picked);
  chart.m_strTemplate = "在用";
  // The picked name differs from the one in use, so the checks can tell which of the two fields
  // the delete command follows.
  chart.m_strTemplateToDelete = "旧的";
  EXPECT_TRUE(chart.OnMenuCommand(41999, 0));
  EXPECT_FALSE(std::filesystem::exists(picked));
  EXPECT_TRUE(std::filesystem::exists(inUse));
  EXPECT_EQ(chart.m_strTemplate, "在用");
  EXPECT_EQ(chart.m_cTemplateListKey, 0xff);

  // Deleting the template in use also clears m_strTemplate, while deleting another one left it
  // alone.
  chart.m_strTemplateToDelete = "在用";
  chart.OnMenuCommand(41999, 0);
  EXPECT_FALSE(std::filesystem::exists(inUse));
  EXPECT_EQ(chart.m_strTemplate, "");

  // A name that is no bare file name, or names no listed template, deletes nothing.
  const std::string outside = Folder(chart) + "/../victim.ITP";
  // This is the path "../victim" would reach if it were simply joined to the template folder, so
  // the file's survival shows the name was refused.
  Touch(outside);
  CScriptedUiRunner runner;
  // The first name contains a path, the second is a bare name without a file. Each refusal shows
  // one dialog, hence the count of 2.
  for (const char* name : {"../victim", "无此模板"}) {
    runner.OnNextModal([](CWnd&) -> INT_PTR { return IDOK; });
    chart.m_strTemplateToDelete = name;
    chart.OnMenuCommand(41999, 0);
  }
  EXPECT_EQ(runner.ModalCount(), 2);
  EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST_F(ChartTemplates, SaveAsRefusesAPathAndKeepsABareName) {
  CBlockPic chart;
  MakeDayChart(chart, 50, 50);
  chart.m_bTabStripAlt = 1;
  CScriptedUiRunner runner;
  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDOK; });
  host.templateName = "../../Temp/x";
  chart.OnStripItem("另存模板");
  EXPECT_EQ(runner.ModalCount(), 1);
  EXPECT_EQ(chart.m_strTemplate, "");
  // The refusal comes before anything touches the disk: not even the template folder has been
  // created.
  EXPECT_FALSE(std::filesystem::exists(Folder(chart)));

  host.templateName = "我的模板";
  chart.OnStripItem("另存模板");
  EXPECT_EQ(chart.m_strTemplate, "我的模板");
  EXPECT_TRUE(std::filesystem::exists(chart.GetTemplatePath("我的模板")));
}

TEST_F(ChartCommands, TheWatchListTakesTheStockOnceAndTheMenuFollows) {
  AddGoods(600000);
  CreateDefaultBoards();
  CBlockPic chart;
  EXPECT_TRUE(ContextMenu(chart).count(42997));
  EXPECT_TRUE(chart.OnMenuCommand(42997, 0));
  EXPECT_EQ(BoardContains("自定义板块", "自选股", 600000), 1);
  auto items = ContextMenu(chart);
  // Indexing the map adds an empty text for a missing id, so presence is tested by the text and
  // absence by count.
  EXPECT_EQ(items[42996], "从自选股中删除");
  EXPECT_EQ(items.count(42997), 0u);

  // The runner is set up only now because the first add shows no dialog; the repeated add below
  // shows one and changes nothing.
  CScriptedUiRunner runner;
  std::string said;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    said = static_cast<CMessageBox&>(w).GetText();
    return IDOK;
  });
  chart.OnMenuCommand(42997, 0);
  EXPECT_EQ(said, "在'自选股'中已存在该股票,操作取消!");
  chart.OnMenuCommand(42996, 0);
  EXPECT_EQ(BoardContains("自定义板块", "自选股", 600000), 0);
}

TEST_F(ChartCommands, PeriodMenuFollowsTheUsersCounts) {
  CBlockPic chart;
  WriteProfileInt("System", "MultiMin", 5);
  // A negative count is shown as its absolute value behind the prefix 反, so -20 reads "反20日线"; a
  // count of 0, further down, removes the item.
  WriteProfileInt("System", "MultiDay", -20);
  auto items = ContextMenu(chart);
  EXPECT_EQ(items.count(39994), 0u);
  EXPECT_EQ(items[39995], "反20日线");
  EXPECT_EQ(items[39988], "日线");
  EXPECT_EQ(items[44048], "显示信息地雷(&D)");
  EXPECT_EQ(items.count(44049), 0u);  // not on today's intraday chart

  WriteProfileInt("System", "MultiMin", 3);
  WriteProfileInt("System", "MultiDay", 0);
  items = ContextMenu(chart);
  EXPECT_EQ(items[39994], "3分钟");
  EXPECT_EQ(items.count(39995), 0u);
  // The profile outlives this chart, so the day count is not left at 0 for whatever reads it next.
  WriteProfileInt("System", "MultiDay", 10);
}

TEST_F(ChartCommands, TheMenuHoldsThePaneUnderThePointer) {
  CBlockPic chart;
  MakeDayChart(chart, 100, 50);
  CChartPane& main = *chart.GetPane(0);
  CChartPane& lower = *chart.GetPane(1);
  lower.m_strName = "MACD";
  lower.m_pInd = std::make_unique<CStockInd>();
  lower.m_pInd->m_strName = "MACD";
  // Opens the menu at the centre of the given pane, since the items depend on which pane the point
  // falls in.
  const auto menuAt = [&](const CChartPane& pane) {
    const CPoint at = pane.m_rcPane.CenterPoint();
    CMenu menu;
    menu.CreatePopupMenu();
    EXPECT_TRUE(chart.BuildContextMenu(&menu, at.x, at.y));
    auto items = Items(menu);
    menu.DestroyMenu();
    return items;
  };

  // The main pane of a K-line chart: its axis types, line kinds and overlays, and no indicator items.
  auto items = menuAt(main);
  EXPECT_EQ(items[39952], "百分比坐标");
  EXPECT_EQ(items[39944], "Veltrace\tC");
  EXPECT_EQ(items[32013], "叠加大盘指数");
  EXPECT_EQ(items[39970], "主图叠加...");
  EXPECT_EQ(items[39976], "选择指标...");
  EXPECT_EQ(items[39979], "翻转坐标");
  EXPECT_EQ(items.count(39972), 0u);
  EXPECT_EQ(items.count(39950), 0u) << "the price-limit axis is the intraday chart's";
  // Building the menu also makes the pane under the pointer the current one.
  EXPECT_EQ(chart.m_pCurPane, &main);

  // A lower pane with its indicator; a user's formula class (100 and over) has no editor item.
  items = menuAt(lower);
  EXPECT_EQ(items[39972], "设置MACD参数");
  EXPECT_EQ(items[39973], "设置MACD颜色、线宽");
  EXPECT_EQ(items[39974], "MACD 指标用法");
  EXPECT_EQ(items[39975], "设置MACD");
  EXPECT_EQ(items.count(39977), 0u) << "only the main and the volume pane delete their indicator";
  EXPECT_EQ(items.count(32013), 0u);
  EXPECT_EQ(items[39976], "选择指标...");
  // 100 is the lowest user class, so this checks the boundary itself; the default class above
  // still offered 39975.
  lower.m_pInd->m_group.m_nClass = 100;
  EXPECT_EQ(menuAt(lower).count(39975), 0u);

  // A system indication on the main pane is all the pane offers; a five-colour K-line only its delete.
  chart.m_arrSystems.push_back(std::make_unique<CIndSignalTest>());
  chart.m_arrSystems.back()->m_nClass = CIndSignalTest::kTradingSystem;
  items = menuAt(main);
  EXPECT_EQ(items[39961], "交易系统收益");
  EXPECT_EQ(items[39963], "修改系统指示");
  EXPECT_EQ(items[39964], "删除系统指示");
  EXPECT_EQ(items.count(39976), 0u);
  // The trading system must go first, as its items would otherwise still fill the main pane's
  // menu. The colour system then reuses delete command 39964 under another caption.
  chart.m_arrSystems.clear();
  chart.m_pColorSystem = std::make_unique<CIndSignalTest>();
  chart.m_pColorSystem->m_nClass = CIndSignalTest::kColorCandles;
  items = menuAt(main);
  EXPECT_EQ(items[39964], "删除五彩K线");
  EXPECT_EQ(items.count(39961), 0u);
}

TEST_F(ChartCommands, SubChartsShowNoMenuAndHandleNoState) {
  for (std::uint8_t style : {1, 3}) {
    CBlockPic chart;
    chart.m_cStyle = style;
    CMenu menu;
    menu.CreatePopupMenu();
    EXPECT_FALSE(chart.BuildContextMenu(&menu, 10, 10));
    EXPECT_EQ(menu.GetMenuItemCount(), 0u);
    // Starts as TRUE, so the FALSE checked below must have come from the chart's handler.
    BOOL handled = TRUE;
    Probe(chart, 39988, &handled);
    EXPECT_FALSE(handled);
    EXPECT_FALSE(chart.OnMenuCommand(44050, 0));
  }
}

TEST_F(ChartCommands, ToolCommandStatesFollowTheDrawnTools) {
  // The name is a parameter here because the state of 34956 depends on it: enabled with a
  // QSLineTool alone, disabled once a BoxTool follows. 34971 needs just some drawn tool.
  struct Tool : CDrawTool {
    explicit Tool(std::string n) : name(std::move(n)) {}
    std::string GetName() const override { return name; }
    void Read(CBuffer&) override {}
    void Write(CBuffer&) const override {}
    std::string name;
  };
  CBlockPic chart;
  EXPECT_FALSE(Probe(chart, 34954).enabled);
  chart.OnMenuCommand(44045, 0);
  EXPECT_TRUE(chart.m_bDrawTools);
  EXPECT_EQ(Probe(chart, 34951).checked, 1);
  EXPECT_FALSE(Probe(chart, 34956).enabled);
  EXPECT_FALSE(Probe(chart, 34971).enabled);
  chart.m_arrTools.push_back(std::make_unique<Tool>("QSLineTool"));
  EXPECT_TRUE(Probe(chart, 34956).enabled);
  EXPECT_TRUE(Probe(chart, 34971).enabled);
  chart.m_arrTools.push_back(std::make_unique<Tool>("BoxTool"));
  EXPECT_FALSE(Probe(chart, 34956).enabled);
  // The same command switches the drawing tools off again and leaves the tool command at 1, not at
  // the 34951 it had while they were on.
  chart.OnMenuCommand(44045, 0);
  EXPECT_FALSE(chart.m_bDrawTools);
  EXPECT_EQ(chart.m_nToolCmd, 1);
}

}  // namespace
}  // namespace quotarium::test
