// The picture menu in a test strip: layout, drawing rows, opening titles like a menu bar, the
// menu-mode filter, entry commands and where a menu opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

#include <filesystem>
#include <fstream>

#include "panels/picmenu/IconMenuItem.h"
#include "panels/picmenu/PicMenu.h"
#include "platform/sys/Folders.h"
#include "platform/ui/Dc.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/WinApp.h"
#include "skin/core/SkinManager.h"
#include "tests/panels/fakes/PopupSkin.h"
#include "tests/support/TestEnvironment.h"

namespace quotarium::test {
namespace {

constexpr UINT kEntryCommand = 33001;
// The index is the row in the item picture, so one sampled pixel tells which look was drawn: row 0
// for a normal item, row 1 for a hot one, row 2 for the current one.
const QColor kRows[4] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200), QColor(200, 200, 0)};

// A folder skin whose item picture is 40 × 40 in four rows of distinct colours.
class StripSkin {
 public:
  // The order matters: the files must exist and the program folder must be set before the manager
  // is rebuilt, and the skin name must be set before GetSkinFolder is asked for the path of the
  // XML.
  StripSkin() {
    SetProgramFolder(dir.str() + "/");
    const std::filesystem::path folder = dir.path() / "Skin" / "Strip";
    std::filesystem::create_directories(folder);
    QImage rows(40, 40, QImage::Format_RGB32);
    for (int r = 0; r < 4; ++r)
      for (int y = r * 10; y < r * 10 + 10; ++y)
        for (int x = 0; x < 40; ++x) rows.setPixel(x, y, kRows[r].rgb());
    rows.save(QString::fromStdString((folder / "Rows.png").string()));
    QImage bar(8, 24, QImage::Format_RGB32);
    bar.fill(QColor(20, 40, 80));
    bar.save(QString::fromStdString((folder / "Bar.png").string()));
    // The stream is a temporary that closes at the end of this statement, so the XML is completely
    // on disk when LoadSkinXml reads it.
    std::ofstream(folder / "ZtSkin.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zt_skin><BlockPic><PicTitleLeft image=\"Bar.png\"/>"
           "<PicTitleRight image=\"Bar.png\"/><PicTitleMid image=\"Bar.png\"/></BlockPic>"
           "<Strip><Item image=\"Rows.png\"/></Strip></zt_skin>\n";
    // Drops a manager left by an earlier test, so that the next call to GetSkinManager starts
    // without that test's skin.
    FreeSkinManager();
    CSkinManager* m = GetSkinManager();
    m->SetFolderMode(true);
    m->SetCurrentSkinName("Strip");
    m->LoadSkinXml(GetSkinFolder() + "ZtSkin.xml");
  }
  // The destructor body runs before the members are destroyed, so the manager is gone while the
  // folder of its pictures still exists.
  ~StripSkin() { FreeSkinManager(); }
  TempDir dir;
};

// The strip's host: forwards the mouse and paints the strip over its title background.
class StripHost : public CWnd {
 public:
  StripHost() : strip(this) {
    // The strip has no window procedure of its own here. Its hot-item message arrives at the host,
    // which must hand it back, or the switch from one open title to the next would stop halfway.
    OnMessage(MsgPicMenuHot, [this](WPARAM, LPARAM) -> LRESULT { return strip.OnHotItemMsg(), 0; });
  }
  void OnPaint() override {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, RGB(20, 40, 80));
    strip.Draw(&dc);
  }
  void OnMouseMove(UINT, CPoint p) override { strip.OnMouseMove(p); }
  void OnLButtonDown(UINT, CPoint p) override { strip.OnLButtonDown(p); }
  // The strip's click is the button's release. Titles open their menu on the press, while an entry
  // posts its command after press and release.
  void OnLButtonUp(UINT, CPoint p) override { strip.OnClick(p); }
  CPicMenu strip;
};

// The main window: counts the commands posted to it.
class MainWindow : public CWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM) override { return commands.push_back(LOWORD(wParam)), TRUE; }
  std::vector<UINT> commands;
};

// A strip of three titles at the left and one command entry at the right, in a host window whose
// client area starts at screen point (100, 100). The skin is declared first, so it is built before
// the strip that takes pictures from it and destroyed after it. Menus do not really open: the
// runner calls the handler a test has queued, and the handler's return value is the chosen
// command, with 0 for none.
class PicMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    app.m_pMainWnd = &main;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "strip", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 124), nullptr, 0));
    for (int i = 0; i < 3; ++i) {
      auto* title = new CPicMenuItem("Strip", "Item");
      title->m_strCaption = "标题" + std::to_string(i + 1);
      title->m_nPlacement = CPicMenuItem::kLeftAligned;
      title->m_menu.CreatePopupMenu();
      // Titles 0 and 1 get two entries each, 40001 and 40002, then 40011 and 40012, so the first
      // id tells which menu was opened. Title 2 keeps an empty menu for the test that nothing
      // opens.
      if (i < 2) {
        title->m_menu.AppendMenu(MF_STRING, 40001 + 10 * i, "项一");
        title->m_menu.AppendMenu(MF_STRING, 40002 + 10 * i, "项二");
      }
      title->AddChoice(1, i);
      host.strip.AddItem(title);
    }
    auto* entry = new CIconMenuItem(kEntryCommand, "Strip", "Item");
    entry->m_strCaption = "进";
    host.strip.AddItem(entry);
    // The pictures are loaded once the items are in the strip and before the rectangle is set,
    // because an item's size comes from its picture: 40 wide and one row of 10 high.
    host.strip.LoadSkin();
    host.strip.SetRect(0, 0, 400, 24);
    QApplication::processEvents();
  }
  // The window is destroyed before the application object, as members go in reverse order, so the
  // pointer is cleared first.
  void TearDown() override { app.m_pMainWnd = nullptr; }

  CPoint Center(int index) const { return host.strip.Items()[static_cast<std::size_t>(index)]->m_rect.CenterPoint(); }
  CPoint ScreenCenter(int index) const {
    CPoint p = Center(index);
    host.ClientToScreen(&p);
    return p;
  }
  // Delivers a mouse event to a menu as the open menu would receive it; true when the strip used
  // it up (the menu itself never saw it).
  static bool SendToMenu(QMenu& menu, QEvent::Type type, CPoint screen) {
    // The strip watches the mouse through a filter on the application, and Qt asks such filters
    // before those of the receiving object. If the strip takes the event, this filter is not
    // reached and seen stays false. It returns true so that the bare menu does not act on the
    // event itself.
    struct Seen : QObject {
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress ||
            e->type() == QEvent::MouseButtonRelease)
          seen = true;
        return true;
      }
      bool seen = false;
    } seen;
    menu.installEventFilter(&seen);
    const QPointF global(screen.x, screen.y);
    // The local position is the same (1, 1) for each event, so a different outcome can only come
    // from the global position.
    QMouseEvent event(type, QPointF(1, 1), global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &event);
    menu.removeEventFilter(&seen);
    return !seen.seen;
  }

  StripSkin skin;
  CWinApp app;
  MainWindow main;
  StripHost host;
  CScriptedUiRunner runner;
};

TEST_F(PicMenuTest, LaysItemsOutFromTheEdgesAndDrawsTheCurrentOneWithTheThirdRow) {
  const auto& items = host.strip.Items();
  // The left edge has a margin of 5 and the items follow without a gap, 5 to 45 and 45 to 85. The
  // top is 24 / 2 - 40 / 8 = 7. The entry is placed from the other side and ends at 400 - 5 = 395.
  EXPECT_EQ(items[0]->m_rect, CRect(5, 7, 45, 17));  // one row high, centred by the picture's eighth
  EXPECT_EQ(items[1]->m_rect.left, 45);
  EXPECT_EQ(items[3]->m_rect, CRect(355, 7, 395, 17));
  EXPECT_EQ(host.strip.GetTextRect(), CRect(8, 0, 355, 24));
  // A hit code holds kind and index together: 100 plus the index for a title, 200 plus the index
  // for an entry, and -1 for a point on neither, such as x 300 between the last title and the
  // entry.
  EXPECT_EQ(host.strip.HitTest(Center(1)), 101);
  EXPECT_EQ(host.strip.HitTest(Center(3)), 203);
  EXPECT_EQ(host.strip.HitTest(CPoint(300, 20)), -1);

  host.strip.FindItem(1, 1);
  EXPECT_EQ(host.strip.GetCurrentIndex(), 1);
  host.strip.FindItem(1, 9);  // no match: unchanged
  EXPECT_EQ(host.strip.GetCurrentIndex(), 1);
  host.strip.OnMouseMove(Center(1));
  host.strip.OnMouseMove(Center(2));
  EXPECT_EQ(items[2]->m_nState, CPicMenuItem::kHot);
  host.Invalidate();
  const QImage image = SaveGrab(host, "picmenu_strip");
  // Samples just inside the item's left edge at y 8, one pixel below its top, where the row's
  // plain colour shows beside the caption.
  auto at = [&](int index) { return QColor(image.pixel(items[static_cast<std::size_t>(index)]->m_rect.left + 1, 8)); };
  EXPECT_EQ(at(0), kRows[0]);  // normal
  EXPECT_EQ(at(1), kRows[2]);  // current, though hot
  EXPECT_EQ(at(2), kRows[1]);  // hot
}

TEST_F(PicMenuTest, ATitleWithoutEntriesOpensNothingAndAnEntryClickPostsOneCommand) {
  host.strip.OnLButtonDown(Center(2));
  EXPECT_EQ(runner.MenuCount(), 0);
  // TrackTitleMenu takes a hit code and refuses what is not a title: 203 is the entry, and 99 lies
  // below the title codes.
  EXPECT_FALSE(host.strip.TrackTitleMenu(203));
  EXPECT_FALSE(host.strip.TrackTitleMenu(99));
  host.strip.OnLButtonDown(Center(3));
  host.strip.OnClick(Center(3));
  QApplication::processEvents();
  EXPECT_EQ(main.commands, (std::vector<UINT>{kEntryCommand}));
  EXPECT_EQ(host.strip.Items()[3]->m_nState, CPicMenuItem::kNormal);
  EXPECT_EQ(runner.MenuCount(), 0);
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(PicMenuTest, MovingOntoTheNextTitleSwitchesMenusWithoutAClick) {
  std::vector<UINT> opened;
  // This handler runs while the first menu counts as open. It returns 0, no choice, yet a second
  // menu must follow, because the move onto title 1 has already made that title hot.
  runner.OnNextMenu([&](CMenu& menu) -> UINT {
    opened.push_back(menu.GetMenuItemID(0));
    EXPECT_EQ(CPicMenu::Active(), &host.strip);
    QMenu open;
    // Moving inside the open title changes nothing; onto the next title it switches.
    EXPECT_FALSE(SendToMenu(open, QEvent::MouseMove, ScreenCenter(0)));
    EXPECT_TRUE(SendToMenu(open, QEvent::MouseMove, ScreenCenter(1)));
    EXPECT_EQ(host.strip.GetHotCode(), 101);
    return 0;
  });
  runner.OnNextMenu([&](CMenu& menu) -> UINT {
    opened.push_back(menu.GetMenuItemID(0));
    return 40012;
  });
  host.strip.OnLButtonDown(Center(0));
  // Menu mode has ended by the time the press returns. Queued messages are processed before the
  // opened menus are compared, and once more so that the command chosen in the second menu reaches
  // the main window.
  EXPECT_EQ(CPicMenu::Active(), nullptr);
  QApplication::processEvents();
  EXPECT_EQ(opened, (std::vector<UINT>{40001, 40011}));
  EXPECT_EQ(runner.MenuCount(), 2);
  QApplication::processEvents();
  EXPECT_EQ(main.commands, (std::vector<UINT>{40012}));
  EXPECT_EQ(host.strip.Items()[1]->m_nState, CPicMenuItem::kHot);
}

TEST_F(PicMenuTest, AClickOutsideClosesTheMenuAndClearsTheHotCode) {
  // Starts as true, so the false expected below also proves that the handler ran. The point (5, 5)
  // lies outside the host, and the strip must leave that press to the menu, which closes itself by
  // it.
  bool used = true;
  runner.OnNextMenu([&](CMenu&) -> UINT {
    QMenu open;
    used = SendToMenu(open, QEvent::MouseButtonPress, CPoint(5, 5));
    return 0;
  });
  host.strip.OnLButtonDown(Center(0));
  EXPECT_FALSE(used);
  EXPECT_EQ(host.strip.GetHotCode(), -1);
  // A press on another title while a menu is open is the strip's: it becomes hot and pressed.
  runner.OnNextMenu([&](CMenu&) -> UINT {
    QMenu open;
    used = SendToMenu(open, QEvent::MouseButtonPress, ScreenCenter(1));
    EXPECT_TRUE(SendToMenu(open, QEvent::MouseButtonRelease, ScreenCenter(1)));
    return 0;
  });
  host.strip.OnLButtonDown(Center(0));
  EXPECT_TRUE(used);
  // Hot and pressed codes stay on title 1 after the menu has closed, although its drawing state is
  // back to normal; the codes and m_nState are separate and must not be derived from each other.
  EXPECT_EQ(host.strip.GetHotCode(), 101);
  EXPECT_EQ(host.strip.GetPressedCode(), 101);
  EXPECT_EQ(host.strip.Items()[1]->m_nState, CPicMenuItem::kNormal);
  // Outside menu mode the filter is gone: menus see their own mouse.
  QMenu later;
  EXPECT_FALSE(SendToMenu(later, QEvent::MouseMove, ScreenCenter(1)));
}

TEST_F(PicMenuTest, AMenuThatWouldPassTheDesktopBottomOpensAboveItsTitle) {
  UINT flags = 0;
  const CPicMenuItem& title = *host.strip.Items()[0];
  CRect screen = title.m_rect;
  host.ClientToScreen(&screen);
  EXPECT_EQ(host.strip.TitleMenuPosition(title, &flags), CPoint(screen.left, screen.bottom + 2));
  EXPECT_FALSE(flags & TPM_BOTTOMALIGN);
  const int bottom = GetSystemMetrics(SM_CYSCREEN);
  // The item starts 7 pixels below the host's top, so its top is 8 pixels too low for two entries:
  // bottom - 2 * height + 1 + 7. The menu must then go above, with its lower edge 4 pixels over
  // the title.
  host.MoveWindow(100, bottom - 2 * CPicMenu::kMenuEntryHeight + 1, 400, 24);
  QApplication::processEvents();
  // m_rect is in client coordinates and does not change with the move, so the screen rectangle has
  // to be worked out again.
  screen = title.m_rect;
  host.ClientToScreen(&screen);
  ASSERT_LT(bottom, screen.top + 2 * CPicMenu::kMenuEntryHeight);
  EXPECT_EQ(host.strip.TitleMenuPosition(title, &flags), CPoint(screen.left, screen.top - 4));
  EXPECT_TRUE(flags & TPM_BOTTOMALIGN);
}

}  // namespace
}  // namespace quotarium::test
