// Pop-up menus walked with the keyboard, as a person does it: the real menus of the layer, their
// keys sent to the pop-up on the screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Menu.h"
#include "platform/ui/NewMenuBar.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

struct Owner : CWnd {
  std::vector<UINT> commands;
  BOOL OnCommand(WPARAM w, LPARAM) override {
    commands.push_back(LOWORD(w));
    return TRUE;
  }
};

QMenu* ActivePopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

std::vector<std::string> Texts(const QMenu* menu) {
  std::vector<std::string> texts;
  if (menu != nullptr)
    for (const QAction* a : menu->actions())
      if (!a->isSeparator()) texts.push_back(a->text().toStdString());
  return texts;
}

// The mouse moved to a point of the screen while a pop-up holds the mouse.
void MouseTo(const QPoint& global) {
  if (QMenu* menu = ActivePopup()) {
    const QPoint local = menu->mapFromGlobal(global);
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(menu, &move);
  }
}

void Key(int key) {
  if (QMenu* menu = ActivePopup()) {
    // A letter types itself, which is how a menu finds the item it marks.
    const QString text = key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key).toLower()) : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(menu, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(menu, &release);
  }
}

// Steps run while a menu is on the screen: each waits until its condition holds (the pop-up it
// expects is shown), then acts. A step that waits too long closes every pop-up and is noted.
class MenuScript {
 public:
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
  };
  explicit MenuScript(std::vector<Step> steps) : m_steps(std::move(steps)) {
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    m_timer.start();
  }
  std::vector<std::string> failures;
  bool Done() const { return m_next >= m_steps.size(); }

 private:
  void Tick() {
    if (Done()) return m_timer.stop();
    const Step& step = m_steps[m_next];
    if (step.ready()) {
      m_waited = 0;
      ++m_next;
      step.act();
      return;
    }
    if (++m_waited < 300) return;
    failures.push_back(step.what);
    m_next = m_steps.size();
    while (QMenu* menu = ActivePopup()) menu->close();
  }
  std::vector<Step> m_steps;
  std::size_t m_next = 0;
  int m_waited = 0;
  QTimer m_timer;
};

// Right opens the sub-menu of the item with the keyboard, its first item chosen; Left closes it
// again; Enter on an item of the sub-menu posts that item's command.
TEST(PopupMenuKeys, RightOpensASubMenuLeftClosesItEnterPostsItsCommand) {
  Owner owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 11, "即时");
  CMenu sub;
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_STRING, 21, "全部指数");
  sub.AppendMenu(MF_STRING, 22, "沪市指数");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "指数");
  menu.AppendMenu(MF_STRING, 12, "日线");

  QMenu* top = nullptr;
  const auto subShown = [&top] {
    QMenu* m = ActivePopup();
    return m != nullptr && m != top && m->isVisible() && Texts(m) == std::vector<std::string>{"全部指数", "沪市指数"} &&
           m->activeAction() == m->actions().front();
  };
  MenuScript script({
      {"the menu", [&top] { return (top = ActivePopup()) != nullptr && top->isVisible(); },
       [] {
         Key(Qt::Key_Down);
         Key(Qt::Key_Down);
       }},
      {"指数 chosen", [&top] { return top->activeAction() != nullptr && top->activeAction()->text() == "指数"; },
       [] { Key(Qt::Key_Right); }},
      {"the sub-menu opened by Right", subShown, [] { Key(Qt::Key_Left); }},
      {"the sub-menu closed by Left", [&top] { return ActivePopup() == top; }, [] { Key(Qt::Key_Right); }},
      {"the sub-menu again", subShown,
       [] {
         Key(Qt::Key_Down);
         Key(Qt::Key_Return);
       }},
  });
  menu.TrackPopupMenu(0, 20, 20, &owner);
  EXPECT_TRUE(script.failures.empty()) << script.failures.front();
  uitest::Pump([&owner] { return !owner.commands.empty(); });
  EXPECT_EQ(owner.commands, std::vector<UINT>{22});
}

constexpr UINT kBarMenu = 7301;

// A title bar with three drop-downs: 画面 with the sub-menu 指数, 分析周期 and 帮助.
struct Bar : ::testing::Test {
  Owner frame;
  CNewMenuBar bar;
  void SetUp() override {
    RegisterMenuResource(kBarMenu, [](CMenu& m) {
      CMenu pages, indices, periods, help;
      pages.CreatePopupMenu();
      pages.AppendMenu(MF_STRING, 33001, "市场全景 - 资讯\tCtrl+A");
      indices.CreatePopupMenu();
      indices.AppendMenu(MF_STRING, 32968, "全部指数");
      indices.AppendMenu(MF_STRING, 32969, "沪市指数");
      pages.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(indices.Detach()), "指数");
      periods.CreatePopupMenu();
      periods.AppendMenu(MF_STRING, 39982, "即时");
      periods.AppendMenu(MF_STRING, 39988, "日线");
      help.CreatePopupMenu();
      help.AppendMenu(MF_STRING, 57667, "帮助主题(&H)");
      help.AppendMenu(MF_STRING, 57664, "关于(&A)");
      m.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(pages.Detach()), "画面");
      m.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(periods.Detach()), "分析周期");
      m.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(help.Detach()), "帮助");
    });
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 300), nullptr, 0));
    ASSERT_TRUE(bar.CreateBar(&frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE81A));
    bar.MoveWindow(0, 0, 700, 30);
    const NewMenuBarButton tabs[] = {{"首页", 58000, 0, 111}, {"自选", 58001, 0, 7000}, {"", SC_CLOSE, 1, 0}};
    bar.AddButtons(tabs, 3);
    ASSERT_TRUE(bar.LoadMenu(kBarMenu));
  }
  QPoint Global(const CRect& r) {
    CPoint p(r.CenterPoint());
    bar.ClientToScreen(&p);
    return {p.x, p.y};
  }
  // The drop-down on the screen shows these items, under the title of that index.
  std::function<bool()> Shown(int title, std::vector<std::string> texts) {
    return [this, title, texts] {
      QMenu* m = ActivePopup();
      if (m == nullptr || !m->isVisible() || Texts(m) != texts || bar.GetOpenTitle() != title) return false;
      CPoint corner(bar.GetTitleRect(title).left, bar.GetTitleRect(title).bottom);
      bar.ClientToScreen(&corner);
      return m->geometry().topLeft() == QPoint(corner.x, corner.y);
    };
  }
};

// The titles lie between the logo's place and the tabs, in the menu's order.
TEST_F(Bar, TitlesComeBeforeTheTabsInTheMenusOrder) {
  ASSERT_EQ(bar.GetTitleCount(), 3);
  EXPECT_EQ(bar.GetTitleRect(0).left, 8);
  for (int i = 1; i < 3; ++i) EXPECT_EQ(bar.GetTitleRect(i).left, bar.GetTitleRect(i - 1).right) << i;
  EXPECT_LE(bar.GetTitleRect(2).right, bar.GetButtonRect(58000).left);
  EXPECT_GT(bar.GetTitleRect(1).Width(), bar.GetTitleRect(0).Width());  // four characters against two
  // Too narrow a bar leaves its last titles and tabs out rather than over the image buttons.
  bar.MoveWindow(0, 0, 200, 30);
  const CRect close = bar.GetButtonRect(SC_CLOSE);
  EXPECT_FALSE(bar.GetTitleRect(0).IsRectEmpty());
  EXPECT_TRUE(bar.GetButtonRect(58001).IsRectEmpty());
  for (const CRect& r : {bar.GetTitleRect(0), bar.GetTitleRect(1), bar.GetTitleRect(2), bar.GetButtonRect(58000),
                         bar.GetButtonRect(58001)})
    EXPECT_LE(r.right, close.left);
  bar.MoveWindow(0, 0, 700, 30);
  EXPECT_FALSE(bar.LoadMenu(7302));
  EXPECT_EQ(bar.GetTitleCount(), 0);
  EXPECT_EQ(bar.GetButtonRect(58000).left, 8);
}

// A click opens the drop-down under its title; the mouse over another title moves there; Right
// on an item moves to the next title, Right on 指数 opens its sub-menu, Right there moves on
// again; Left goes back a title (from the first to the last); an item's letter chooses it.
TEST_F(Bar, ClickHoverAndArrowsWalkTheTitles) {
  const std::vector<std::string> pages{"市场全景 - 资讯\tCtrl+A", "指数"}, periods{"即时", "日线"},
      help{"帮助主题(&H)", "关于(&A)"};
  MenuScript script({
      {"画面 opened by the click", Shown(0, pages), [this] { MouseTo(Global(bar.GetTitleRect(1))); }},
      {"分析周期 under the mouse", Shown(1, periods),
       [] {
         Key(Qt::Key_Down);
         Key(Qt::Key_Right);
       }},
      {"帮助 after Right", Shown(2, help), [] { Key(Qt::Key_Right); }},
      {"画面 after Right from the last", Shown(0, pages),
       [] {
         Key(Qt::Key_Down);
         Key(Qt::Key_Down);
         Key(Qt::Key_Right);
       }},
      {"指数 opened by Right",
       [] {
         return Texts(ActivePopup()) == std::vector<std::string>{"全部指数", "沪市指数"};
       },
       [] { Key(Qt::Key_Right); }},
      {"分析周期 after Right in the sub-menu", Shown(1, periods), [] { Key(Qt::Key_Left); }},
      {"画面 after Left", Shown(0, pages), [] { Key(Qt::Key_Left); }},
      {"帮助 after Left from the first", Shown(2, help), [] { Key(Qt::Key_A); }},
  });
  QTest::mouseClick(bar.GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(bar.GetTitleRect(0).CenterPoint().x, 10));
  EXPECT_TRUE(script.failures.empty()) << script.failures.front();
  EXPECT_EQ(bar.GetOpenTitle(), -1);
  uitest::Pump([this] { return !frame.commands.empty(); });
  EXPECT_EQ(frame.commands, std::vector<UINT>{57664});
}

// Escape closes the drop-down and chooses nothing; with the scripted runner the drop-down is a
// menu like any other and its choice reaches the frame.
TEST_F(Bar, EscapeClosesAndTheScriptedRunnerAnswersADropDown) {
  MenuScript script({{"the drop-down", Shown(1, {"即时", "日线"}), [] { Key(Qt::Key_Escape); }}});
  bar.TrackTitle(1);
  EXPECT_TRUE(script.failures.empty()) << script.failures.front();
  EXPECT_EQ(bar.GetOpenTitle(), -1);
  CScriptedUiRunner runner;
  runner.ChooseFromNextMenu(32969);
  bar.TrackTitle(0);
  EXPECT_TRUE(runner.Failures().empty());
  uitest::Pump([this] { return !frame.commands.empty(); });
  EXPECT_EQ(frame.commands, std::vector<UINT>{32969});
}

}  // namespace
