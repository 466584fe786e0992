// The main menu across the title bar: both resource sets' drop-downs in their order, the states
// of their items in the update pass, the page windows' accelerators, and the bar's room at the
// window's least width.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/frame/MainMenu.h"
#include "app/pages/view/StockBaseView.h"
#include "app/settings/AppSettings.h"
#include "app/shell/ShellChartHost.h"
#include "app/shell/ShellPages.h"
#include "charts/pic/BlockPic.h"
#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "level2/base/Level2SubPanels.h"
#include "panels/sectors/SectorSubPanels.h"
#include "platform/base/Path.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiRunner.h"
#include "skin/core/SkinManager.h"
#include "tests/app/frame/FrameFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// A menu as lines: "title" for a drop-down or sub-menu, then its items as "id text" indented by
// two blanks a level, "-" for a separator.
void Lines(CMenu& menu, int level, std::vector<std::string>& out) {
  const std::string indent(static_cast<std::size_t>(2 * level), ' ');
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    const UINT id = menu.GetMenuItemID(static_cast<int>(i));
    const std::string text = menu.GetMenuString(i, MF_BYPOSITION);
    if (id == static_cast<UINT>(-1)) {
      out.push_back(indent + text);
      Lines(*menu.GetSubMenu(static_cast<int>(i)), level + 1, out);
    } else {
      out.push_back(indent + (id == 0 ? std::string("-") : fmt::format("{} {}", id, text)));
    }
  }
}

std::vector<std::string> Expected(bool designer) {
  std::vector<std::string> lines = {"系统功能",
                                    "  39772 网络连接...",
                                    "  33050 换号登陆",
                                    "  33053 同步自选",
                                    "  32776 修改密码(&C)...",
                                    "  -",
                                    "  39823 数据下载...",
                                    "  39842 数据管理...",
                                    "  39847 收盘作业",
                                    "  39848 设置收盘作业...",
                                    "  39858 清除行情...",
                                    "  -",
                                    "  39852 升级...",
                                    "  32777 升级历程(&U)...",
                                    "  -",
                                    "  33024 退出",
                                    "画面",
                                    "  33001 市场全景 - 资讯\tCtrl+A",
                                    "  33002 市场全景 - 中小板",
                                    "  33003 市场全景 - 概念板块",
                                    "  33004 板块监测\tCtrl+B",
                                    "  33005 板块全景 - 指数",
                                    "  33006 板块全景 - 盘口",
                                    "  33007 板块全景 - 分析",
                                    "  33008 个股分析",
                                    "  33009 分类报价",
                                    "  33019 多股同列",
                                    "  33020 H股报价",
                                    "  32958 创业板报价",
                                    "  33022 股指期货",
                                    "  -",
                                    "  指数",
                                    "    32968 全部指数",
                                    "    32969 沪市指数",
                                    "    32970 深市指数",
                                    "    32971 重点指数"};
  if (!designer) lines.push_back("  32848 当前画面保存");
  for (const char* line :
       {"大盘分析", "  32862 上证领先指标", "  32874 深证领先指标", "  32863 上证走势", "  32864 上证180指数",
        "  32865 上证A股走势", "  32866 上证B股走势", "  32872 深证综指走势", "  32873 深证走势", "  32875 深证A股走势",
        "  32876 深证B股走势", "  32867 上证ADL指标", "  32877 深证ADL指标", "  32871 上证基金指数走势",
        "  32881 深证基金指数走势", "  32870 上证分类指数走势", "  32879 深证分类指数走势", "  32882 上证深证走势",
        // The user's own minutes (3) and days (10) as the profile leaves them.
        "分析周期", "  39981 每笔", "  -", "  39982 即时", "  -", "  39983 1分钟", "  39984 5分钟", "  39985 15分钟",
        "  39986 30分钟", "  39987 60分钟", "  39994 3分钟", "  -", "  39988 日线", "  39989 周线", "  39990 月线",
        "  39991 季线", "  39992 半年线", "  39993 年线", "  39995 正10日线", "工具", "  39824 条件选股...",
        "  39900 上一次选股结果", "  39827 系统预警...", "  39846 F10搜索引擎", "  39826 阶段行情统计",
        "  39845 性价比换股器...", "  39844 优选交易系统...", "  39872 自定义指数...", "  39873 相关分析...", "  -",
        "  39870 系统测试平台...", "  39871 打开测试文件...", "  -", "  39947 行情回放", "  -", "  39834 委托\tF12",
        "  39835 设置委托...", "  39864 资源管理器", "  39865 计算器", "  39866 记事本", "设置", "  39787 板块设置...",
        "  62200 换肤", "  40009 常用指标设置...", "  39786 公式管理...", "  39771 外观设置...",
        "  39857 系统参数设置...", "  33043 设置"})
    lines.push_back(line);
  if (designer)
    for (const char* line : {"版面设计",
                             "  32846 新建",
                             "  32847 打开...",
                             "  32848 保存",
                             "  32849 另存为...",
                             "  -",
                             "  32838 垂直分割(&V)",
                             "  32836 水平分割(&H)",
                             "  32837 删除活动窗(&D)",
                             "  32850 固定分割条",
                             "  -",
                             "  33504 同步股票",
                             "  33505 同步板块",
                             "  33506 编辑窗口事件",
                             "  32990 编辑背景风格",
                             "  33507 编辑键盘事件",
                             "  -",
                             "  窗口类型",
                             "    32842 设置报表窗(&G)",
                             "    32844 设置主分析窗(&F)",
                             "    32845 设置辅助分析窗(&M)",
                             "    32851 设置板块报表窗",
                             "    32855 设置信息窗",
                             "    32856 设置F10窗",
                             "    32857 设置板块星空",
                             "    32858 设置指数报价",
                             "    32859 设置多股同列",
                             "    32860 设置综合排名",
                             "    32861 设置涨跌排名",
                             "    32883 设置公告窗",
                             "    32884 设置板块聚焦",
                             "    32885 设置Corvalin",
                             "    32974 设置X版标题栏",
                             "    32975 设置市场指数界面",
                             "    32976 设置市场指数主力净买排名",
                             "    32977 设置Tab控件",
                             "    32979 设置报表排名界面",
                             "    32981 设置x版信息窗",
                             "    32982 设置附加信息的分析窗",
                             "    32983 设置底部弹出框",
                             "    32984 设置Web窗",
                             "    32985 设置诊股质地窗口",
                             "    32987 设置文本控件",
                             "    32989 设置诊股综评",
                             "    32991 设置诊股小贴士",
                             "    32992 设置珍股技术走势",
                             "    32993 设置滑动tab控件",
                             "    32995 设置智能选股器",
                             "    32997 设置股票医生标题",
                             "    32999 设置报表导航",
                             "    33025 设置名家解盘",
                             "    33023 设置诊股首页",
                             "    33027 设置广告窗口",
                             "    33028 设置主页中排名报表",
                             "    33030 设置微博窗口",
                             "    33034 设置资讯综览Tab"})
      lines.push_back(line);
  for (const char* line : {"Arcanix",
                           "  33010 基金十大持股",
                           "  33012 基金股东明细",
                           "  33011 基金持股统计",
                           "  33013 股票十大股东",
                           "  33014 股东持股统计",
                           "  33015 股东人数统计",
                           "  33016 股票券商席位",
                           "  33017 席位露面统计",
                           "  33021 基金持股明细",
                           "帮助",
                           "  57667 帮助主题(&H)",
                           "  33044 帮助",
                           "  -",
                           "  32773 Orvane主页(&P)...",
                           "  32774 服务信箱(&M)...",
                           "  33048 用户反馈",
                           "  33049 客服在线",
                           "  39878 意见反馈",
                           "  39863 主站通知...",
                           "  -",
                           "  57664 关于"})
    lines.push_back(line);
  return lines;
}

struct SysUser {
  explicit SysUser(int value) : m_old(GetAppSettings().sysUser) { GetAppSettings().sysUser = value; }
  ~SysUser() { GetAppSettings().sysUser = m_old; }
  int m_old;
};

TEST(MainMenu, BothSetsHoldTheirDropDownsInOrder) {
  for (int sysUser : {0, 1}) {
    SysUser user(sysUser);
    EXPECT_EQ(PageTemplateResource(), sysUser ? 140u : 129u);
    FrameFixture f;
    CMenu* menu = f.frame->MenuBar().GetMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> lines;
    Lines(*menu, 0, lines);
    const std::vector<std::string> expected = Expected(sysUser != 0);
    for (std::size_t i = 0; i < std::max(lines.size(), expected.size()); ++i)
      ASSERT_EQ(i < lines.size() ? lines[i] : "(none)", i < expected.size() ? expected[i] : "(none)")
          << "line " << i << " of set " << PageTemplateResource();
  }
}

// The pages and tool windows that are there, which the drop-downs offer as their update pass finds
// them: each drop-down opened from its title, its sub-menus updated as they would open.
class MenuStates : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLevel2SubPanels();
    RegisterSectorSubPanels();
    ASSERT_TRUE(LoadStartupSkin());
    LoadColorScheme("", GetColorScheme());
    pages.Install(*f.app, f.frame);
    SetChartHost(&host);
  }
  void TearDown() override {
    SetChartHost(nullptr);
    f.CloseMainWindow();
    pages.Uninstall();
    GoodsTable().Clear();
    FreeSkinManager();
  }
  // A share's K-line page, its chart the active panel; null when it did not open.
  CStockBaseView* OpenChartPage() {
    const std::int32_t stock = 600000;
    CGoods* goods = GoodsFindOrAdd(static_cast<SecurityId>(stock));
    goods->SetName("浦发银行");
    goods->levelFlag = 2;
    if (pages.OpenPage(ProgramFile("L2Charts\\Level2\\455.CHT"), stock, nullptr, true) != 0) return nullptr;
    auto* view = dynamic_cast<CStockBaseView*>(f.frame->ActiveView());
    if (view == nullptr || view->PageChart() == nullptr) return nullptr;
    view->SetActivePanel(view->PageChart());
    return view;
  }
  // Every command item of every drop-down: enabled or not.
  std::map<UINT, bool> States() {
    std::map<UINT, bool> states;
    CNewMenuBar& bar = f.frame->MenuBar();
    CScriptedUiRunner runner;
    for (int i = 0; i < bar.GetTitleCount(); ++i) {
      runner.OnNextMenu([&](CMenu& dropDown) {
        Read(dropDown, states);
        return 0u;
      });
      bar.TrackTitle(i);
    }
    EXPECT_TRUE(runner.Failures().empty());
    return states;
  }
  void Read(CMenu& menu, std::map<UINT, bool>& states) {
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
      const UINT id = menu.GetMenuItemID(static_cast<int>(i));
      if (id == static_cast<UINT>(-1)) {
        CMenu& sub = *menu.GetSubMenu(static_cast<int>(i));
        SendInitMenuPopup(f.frame, sub, i);
        Read(sub, states);
      } else if (id != 0) {
        states[id] = (menu.GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) == 0;
      }
    }
  }

  FrameFixture f;
  CShellPages pages;
  CShellChartHost host{*f.app};
};

// Greyed: the windows not built, the holdings views, the pages not shipped, the items no window
// acts on, 同步自选 without a synchronisation; a registered tool dialog's item is enabled, and so
// is a page command whose page file is there, until it goes.
TEST_F(MenuStates, WhatIsNotThereIsGreyed) {
  ASSERT_EQ(pages.OpenPage(ProgramFile("L2Charts\\222.CHT"), 0, nullptr, nullptr, true), 0);
  std::map<UINT, bool> states = States();
  std::vector<UINT> greyed = {39846, 39844, 39872, 39873, 39870, 39871, 33010,
                              33011, 33012, 33013, 33014, 33015, 33016, 33017, 33021, 33044,
                              33053, 33003, 33005, 33007, 33008, 39834, 39863, 39878};
  for (UINT id = 32863; id <= 32882; ++id)
    if (id != 32874 && id != 32862 && states.count(id) != 0) greyed.push_back(id);
  for (UINT id : greyed) EXPECT_FALSE(states.at(id)) << id;
  for (UINT id : {33001u, 33002u, 33004u, 33006u, 33009u, 33019u, 32862u, 32874u, 39824u, 39826u, 39827u, 39786u,
                  39787u, 39771u, 33043u, 57664u, 39845u})
    EXPECT_TRUE(states.at(id)) << id;
  // Registered, the dialog's item is enabled.
  struct Shown {
    bool made = false;
  } ranking;
  f.frame->ToolDialogs().Register(
      39844, {[&ranking] { return ranking.made; }, [&ranking](CWnd*) { return ranking.made = true; }, nullptr, [] {}, nullptr});
  EXPECT_TRUE(States().at(39844));
  // Without 111.CHT 市场全景 - 资讯 is greyed.
  ASSERT_TRUE(DeleteFile(ProgramFile("L2Charts\\111.CHT")));
  EXPECT_FALSE(States().at(33001));
}

// On a chart page the chart answers first: the windows of its commands that are not built stay
// greyed, and a registered one is enabled; its periods are enabled, the chart's one checked.
TEST_F(MenuStates, TheChartOffersOnlyTheWindowsThatAreThere) {
  CStockBaseView* view = OpenChartPage();
  ASSERT_NE(view, nullptr);
  std::map<UINT, bool> states = States();
  EXPECT_TRUE(states.at(39845)) << "the main window's value stock-swap screener";
  EXPECT_FALSE(states.at(39844));
  EXPECT_TRUE(states.at(39988));
}

// Ctrl+A, Ctrl+B, Ctrl+E and Ctrl+R are the page windows' accelerators, met before the main window
// swallows its Ctrl letters: Ctrl+A on a page opens 111, Ctrl+B 222, Ctrl+E on a chart switches
// the hint and Ctrl+R its right-side view; Ctrl+D reaches nobody and Ctrl+C stays with the focused
// window.
TEST_F(MenuStates, ThePageWindowsAcceleratorsComeBeforeTheFramesCtrlLetters) {
  CStockBaseView* view = OpenChartPage();
  ASSERT_NE(view, nullptr);
  const int hint = GetProfileInt("System", "ShowMRTS", 0);
  QTest::keyClick(view->GetWidget(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_NE(GetProfileInt("System", "ShowMRTS", 0), hint);
  const bool rightHidden = host.IsRightViewHidden();
  QTest::keyClick(view->GetWidget(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_NE(host.IsRightViewHidden(), rightHidden);

  auto send = [&](CWnd* target, UINT key) {
    QTest::keyPress(f.frame->GetWidget(), Qt::Key_Control, Qt::ControlModifier);
    MSG msg;
    msg.hwnd = target->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    const BOOL taken = AfxPreTranslateMessage(&msg);
    QTest::keyRelease(f.frame->GetWidget(), Qt::Key_Control);
    return taken;
  };
  EXPECT_TRUE(send(view, 'D'));
  EXPECT_FALSE(send(view, 'C'));
  EXPECT_EQ(dynamic_cast<CStockBaseView*>(f.frame->ActiveView())->m_nPageNumber, 455);
  QTest::keyClick(view->GetWidget(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(FrameFixture::WaitFor(
      [&] {
        auto* active = dynamic_cast<CStockBaseView*>(f.frame->ActiveView());
        return active != nullptr && active->m_nPageNumber == 111;
      },
      5000));
  auto* start = dynamic_cast<CStockBaseView*>(f.frame->ActiveView());
  QTest::keyClick(start->GetWidget(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(FrameFixture::WaitFor(
      [&] {
        auto* active = dynamic_cast<CStockBaseView*>(f.frame->ActiveView());
        return active != nullptr && active->m_nPageNumber == 222;
      },
      5000));
}

// At the window's least width every title and tab lies in the title bar, in order, none over
// another, over an image button or over the keyboard box, each wide enough for its text.
TEST(MainMenuBar, AllTitlesAndTabsFitTheTitleBarAtTheLeastWidth) {
  ASSERT_TRUE(LoadStartupSkin());
  for (int sysUser : {0, 1}) {
    SysUser user(sysUser);
    FrameFixture f;
    CRect client;
    f.frame->GetClientRect(&client);
    ASSERT_EQ(client.Width(), 960);
    CNewMenuBar& bar = f.frame->MenuBar();
    std::vector<CRect> shown;
    for (int i = 0; i < bar.GetTitleCount(); ++i) shown.push_back(bar.GetTitleRect(i));
    for (const NewMenuBarButton& b : MenuBarButtons()) shown.push_back(bar.GetButtonRect(b.command));
    // Titles, then the tabs, then the image buttons from the right.
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(bar.GetTitleCount()) + MenuBarButtons().size());
    CRect barRect, box;
    bar.GetClientRect(&barRect);
    f.frame->KeyboardBox().GetWindowRect(&box);
    bar.ScreenToClient(&box);
    CClientDC dc(&bar);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_FALSE(shown[i].IsRectEmpty()) << i;
      CRect inside;
      inside.IntersectRect(shown[i], barRect);
      EXPECT_EQ(inside, shown[i]) << i;
      for (std::size_t j = 0; j < i; ++j) {
        CRect both;
        EXPECT_FALSE(both.IntersectRect(shown[i], shown[j])) << i << " over " << j;
      }
      CRect overBox;
      EXPECT_FALSE(overBox.IntersectRect(shown[i], box)) << i << " under the keyboard box";
    }
    for (int i = 0; i + 1 < bar.GetTitleCount(); ++i) EXPECT_LE(shown[i].right, shown[i + 1].left);
    // The titles' and tabs' texts fit, in the fonts they are drawn with (the titles' the smaller).
    CFont titleFont, tabFont;
    titleFont.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "微软雅黑");
    tabFont.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "微软雅黑");
    dc.SelectObject(&titleFont);
    for (int i = 0; i < bar.GetTitleCount(); ++i)
      EXPECT_LT(dc.GetTextExtent(bar.GetMenu()->GetMenuString(static_cast<UINT>(i), MF_BYPOSITION)).cx,
                shown[static_cast<std::size_t>(i)].Width())
          << i;
    dc.SelectObject(&tabFont);
    for (const NewMenuBarButton& b : MenuBarButtons())
      if (b.kind == 0) EXPECT_LT(dc.GetTextExtent(b.text).cx, bar.GetButtonRect(b.command).Width()) << b.text;
  }
  FreeSkinManager();
}

}  // namespace
