// The main window's commands: the tool-dialog table, the skin switch, the closing job, the
// clearing, the upgrade, the system parameters and the change-password form.
#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>
#include <QStandardPaths>

#include <filesystem>

#include "app/frame/commands/DlgWebPage.h"
#include "app/frame/commands/SkinSwitch.h"
#include "app/frame/commands/SystemParams.h"
#include "app/frame/commands/ToolDialogTable.h"
#include "app/frame/commands/WebPages.h"
#include "app/settings/AppSettings.h"
#include "app/settings/dialogs/DlgSysParam.h"
#include "core/goods/GlobalClock.h"
#include "net/download/ClosingJob.h"
#include "net/download/DownloadQueue.h"
#include "net/download/DownloadRequest.h"
#include "net/download/UpdatePackageRequest.h"
#include "net/protocol/DataSocket.h"
#include "net/protocol/DataSocketHost.h"
#include "platform/base/Path.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/browser/BrowserBackend.h"
#include "platform/ui/controls/MessageBox.h"
#include "skin/dialogs/DlgWait.h"
#include "tests/app/frame/FrameFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// A modeless dialog as the table sees it.
struct FakeToolDialog {
  // The callbacks stand in the order is-made, make, refresh, show, and the fifth is left empty.
  // They hold this object's address, so it has to outlive every use of the table entry.
  CToolDialog Entry() {
    // The comma splits the maker in two: made takes the raised count as a bool, true from the
    // first creation on, and the callback then returns true for success.
    return {[this] { return made; }, [this](CWnd*) { return made = ++creations, true; }, [this] { ++refreshes; },
            [this] { ++shows; }, nullptr};
  }
  bool made = false;
  int creations = 0, refreshes = 0, shows = 0;
};

TEST(ToolDialogTable, ARegisteredDialogIsMadeOnceAndRefreshedWhenOpenedAgain) {
  CToolDialogTable table;
  FakeToolDialog screening;
  // An unknown command is refused with false, so a caller can tell it from a dialog that opened.
  EXPECT_FALSE(table.Open(39824, nullptr));
  table.Register(39824, screening.Entry());
  EXPECT_TRUE(table.IsRegistered(39824));
  EXPECT_TRUE(table.Open(39824, nullptr));
  // The first call makes and shows the dialog. This one finds it made, so it refreshes and shows
  // it: one creation, one refresh, two shows.
  EXPECT_TRUE(table.Open(39824, nullptr));
  EXPECT_EQ(screening.creations, 1);
  EXPECT_EQ(screening.refreshes, 1);
  EXPECT_EQ(screening.shows, 2);
  // A dialog that cannot be made is not shown.
  CToolDialogTable broken;
  // The maker fails, so Open has to stop before the show callback, where FAIL() would end the
  // test. The refresh can be null because it is for dialogs already made.
  broken.Register(39827, {[] { return false; }, [](CWnd*) { return false; }, nullptr, [] { FAIL(); }, nullptr});
  EXPECT_FALSE(broken.Open(39827, nullptr));
}

TEST(ToolDialogTable, ATestFileOpensInTheDialogItsExtensionNamesExactly) {
  CToolDialogTable table;
  std::vector<std::string> opened;
  // Without openers there is nothing to hand the file to, and the call returns false.
  EXPECT_FALSE(table.OpenTestFile("/tmp/a.OPT"));
  table.SetTestFileOpeners([&](const std::string& p, int step) { return opened.push_back("test " + std::to_string(step) + " " + p), true; },
                           [&](const std::string& p) { return opened.push_back("evaluation " + p), true; });
  // The comparison is case-sensitive: .OPT goes to the test opener with step 5, while .opt, .TST
  // and .Opt go to the evaluation opener. OpenSystemTest uses the test opener too, but with step
  // 0.
  for (const char* path : {"/tmp/a.OPT", "/tmp/b.opt", "/tmp/c.TST", "/tmp/d.Opt"}) table.OpenTestFile(path);
  table.OpenSystemTest("/p/Self/default.test");
  EXPECT_EQ(opened, (std::vector<std::string>{"test 5 /tmp/a.OPT", "evaluation /tmp/b.opt", "evaluation /tmp/c.TST",
                                              "evaluation /tmp/d.Opt", "test 0 /p/Self/default.test"}));
}

// The update pass of one command in the frame.
bool Enabled(CMainFrame& frame, UINT id) {
  struct Probe : CCmdUI {
    void Enable(BOOL on) override {
      // m_bEnableChanged has to be set along with the value. Otherwise DoUpdate takes the command
      // as undecided and sets its state by whether a handler exists, overwriting the answer just
      // given.
      enabled = on != FALSE;
      m_bEnableChanged = TRUE;
    }
    bool enabled = true;
  } ui;
  ui.m_nID = id;
  // TRUE greys a command that has no handler, so such a command comes back as false although the
  // probe starts at true.
  ui.DoUpdate(&frame, TRUE);
  return ui.enabled;
}

TEST(MainFrameCommands, UnregisteredToolCommandsAreGreyedAndRegisteredOnesOpen) {
  FrameFixture f;
  CMainFrame& frame = *f.frame;
  for (UINT id : {39846u, 39844u, 39872u, 39873u, 33044u, 39870u, 39871u})
    EXPECT_FALSE(Enabled(frame, id)) << id;
  FakeToolDialog ranking;
  frame.ToolDialogs().Register(39844, ranking.Entry());
  EXPECT_TRUE(Enabled(frame, 39844));
  // This command and the next three are enabled without the test registering anything, so their
  // dialogs come with the frame.
  EXPECT_TRUE(Enabled(frame, 39845)) << "the value stock-swap screener";
  EXPECT_TRUE(Enabled(frame, 40009)) << "the favourite indicators";
  EXPECT_TRUE(Enabled(frame, 39786)) << "the formula manager";
  EXPECT_TRUE(Enabled(frame, 39827)) << "the formula alarms";
  // Sent twice on purpose: the first command makes the dialog, the second only refreshes it.
  frame.SendMessage(WM_COMMAND, 39844);
  frame.SendMessage(WM_COMMAND, 39844);
  EXPECT_EQ(ranking.creations, 1);
  EXPECT_EQ(ranking.refreshes, 1);
  // The programs of the tools menu are greyed until a setting names them; password and downloads
  // wait for a session.
  EXPECT_FALSE(Enabled(frame, 39865));
  // Naming a program is enough to enable the item; the test does not start it.
  WriteProfileString("Tools", "Calculator", "/usr/bin/true");
  EXPECT_TRUE(Enabled(frame, 39865));
  EXPECT_FALSE(Enabled(frame, 32776));
  EXPECT_FALSE(Enabled(frame, 33018));
  // The session is imitated by setting the flags directly, with no log-in. The connected flag is
  // taken back at the end, before the frame is torn down.
  frame.DataSocket().connected = true;
  frame.DataSocket().loggedIn = true;
  EXPECT_TRUE(Enabled(frame, 33018));
  frame.DataSocket().connected = false;
}

// The settings menu under the title bar's button holds the seven items of menu 295.
TEST(MainFrameCommands, TheSettingsButtonShowsMenu295) {
  FrameFixture f;
  CScriptedUiRunner runner;
  std::vector<std::string> items;
  runner.OnNextMenu([&](CMenu& menu) -> UINT {
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) items.push_back(menu.GetMenuString(i, MF_BYPOSITION));
    // Zero means that no item was chosen, so the menu closes without running a command.
    return 0;
  });
  f.frame->SendMessage(WM_COMMAND, ID_TITLE_SETTINGS);
  EXPECT_EQ(items, (std::vector<std::string>{"设置", "帮助", "关于", "用户反馈", "客服在线", "换号登陆", "同步自选"}));
}

// Notes each step as a numbered line with the name it was given, so one comparison checks both
// order and arguments. IsPackMode is a question, not a step, and leaves no line.
class StepRecorder : public ISkinSwitchSteps {
 public:
  bool IsPackMode() const override { return pack; }
  void StoreSkinName(const std::string& name) override { steps.push_back("1 store " + name); }
  void LoadSkinPack(const std::string& name) override { steps.push_back("2 pack " + name); }
  void LoadSkinDefinition() override { steps.push_back("3 definition"); }
  void ApplyTheme() override { steps.push_back("4 theme"); }
  void TellViews() override { steps.push_back("5 views"); }
  void WriteSkinName(const std::string& name) override { steps.push_back("6 write " + name); }
  void ReloadBars() override { steps.push_back("7 bars"); }
  void ReloadColours() override { steps.push_back("8 colours"); }
  void RepaintBars() override { steps.push_back("9 repaint"); }
  bool pack = true;
  std::vector<std::string> steps;
};

TEST(SkinSwitch, TheSameSkinChangesNothingAnotherRunsTheNineStepsInOrder) {
  StepRecorder recorder;
  // The current skin comes first, the wanted one second. An equal or empty wanted name returns
  // false before any step has run.
  EXPECT_FALSE(SwitchSkin("深海蓝", "深海蓝", recorder));
  EXPECT_FALSE(SwitchSkin("深海蓝", "", recorder));
  EXPECT_TRUE(recorder.steps.empty());
  EXPECT_TRUE(SwitchSkin("深海蓝", "暮光", recorder));
  EXPECT_EQ(recorder.steps, (std::vector<std::string>{"1 store 暮光", "2 pack 暮光", "3 definition", "4 theme", "5 views",
                                                      "6 write 暮光", "7 bars", "8 colours", "9 repaint"}));
  // Skins in folders have no pack to load.
  StepRecorder folders;
  // Without packs step 2 drops out, so eight lines remain and the definition follows directly
  // after the store.
  folders.pack = false;
  SwitchSkin("深海蓝", "暮光", folders);
  EXPECT_EQ(folders.steps.size(), 8u);
  EXPECT_EQ(folders.steps[1], "3 definition");
}

// Records the posted private messages the frame gets, in place of its own handlers.
struct PostedMessages {
  // The handlers write into this object through its address, so it must stay alive and in place
  // while the frame can still receive these messages. Only wParam is kept.
  PostedMessages(CMainFrame& frame, std::initializer_list<UINT> messages) {
    for (UINT m : messages)
      frame.OnMessage(m, [this, m](WPARAM w, LPARAM) -> LRESULT { return seen.emplace_back(m, w), 0; });
  }
  std::vector<std::pair<UINT, WPARAM>> seen;
};

TEST(MainFrameCommands, TheClosingJobAsksAgainOnItsDayAndRunsOnTheDataAtHandOffline) {
  FrameFixture f;
  PostedMessages posted(*f.frame, {UM_CLOSING_JOB});
  GetMarketClock().marketDate = 20101220;
  // The done date equals the market date, which is what makes the command ask before it runs
  // again.
  SetClosingJobDoneDate(20101220);
  CScriptedUiRunner runner;
  std::string asked;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    asked = static_cast<CMessageBox&>(w).GetText();
    return IDNO;
  });
  f.frame->SendMessage(WM_COMMAND, 39847);
  // Posted messages arrive only when the event loop runs. Without this call the check for an empty
  // list would pass even if the job had been posted.
  QCoreApplication::processEvents();
  EXPECT_EQ(asked, "今天已经做过收盘作业, 还要继续吗?");
  EXPECT_TRUE(posted.seen.empty());
  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDYES; });
  f.frame->SendMessage(WM_COMMAND, 39847);
  QCoreApplication::processEvents();
  EXPECT_EQ(posted.seen, (std::vector<std::pair<UINT, WPARAM>>{{UM_CLOSING_JOB, 1}}));
  EXPECT_FALSE(Downloads().IsRunning());
  // The done date is not held by the frame, so it is reset to keep the question out of later
  // tests.
  SetClosingJobDoneDate(0);
}

TEST(MainFrameCommands, UpgradeOfflineAsksToLogInAndAVerifiedPackageStartsNothing) {
  FrameFixture f;
  PostedMessages posted(*f.frame, {UM_CONNECTION});
  CScriptedUiRunner runner;
  std::vector<std::string> said;
  // Each OnNextModal call answers one box, so this handler is registered again before every step
  // that shows one.
  auto note = [&](CWnd& w) -> INT_PTR {
    said.push_back(static_cast<CMessageBox&>(w).GetText());
    return IDOK;
  };
  runner.OnNextModal(note);
  f.frame->SendMessage(WM_COMMAND, 39852);
  QCoreApplication::processEvents();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "请先登录, 再进行操作!");
  // After the box the command also posts a connection request, so the user can log in.
  EXPECT_EQ(posted.seen, (std::vector<std::pair<UINT, WPARAM>>{{UM_CONNECTION, 0}}));
  // A verified update says where it was kept; it is not run.
  runner.OnNextModal(note);
  // wParam tells the outcome: 1 for a package that was kept, kPackageRejected for one that failed
  // its checks, and 0 for a version answer, with the version number in lParam.
  f.frame->SendMessage(UM_NEW_VERSION, 1, 0);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_NE(said[1].find(NativePath(UpdatePackagePath(kPackageUpdate))), std::string::npos) << said[1];
  // Still the one message from the offline attempt: the kept package adds no connection request.
  EXPECT_EQ(posted.seen.size(), 1u);
  // A package that failed its checks is not kept, and the user is told so.
  runner.OnNextModal(note);
  f.frame->SendMessage(UM_NEW_VERSION, kPackageRejected, kPackageUpdate);
  ASSERT_EQ(said.size(), 3u);
  EXPECT_EQ(said[2], "下载的升级包未通过校验, 没有保存。");
  // No newer version; a newer one is asked about and its package queued.
  runner.OnNextModal(note);
  // A version equal to the program's own does not count as newer.
  f.frame->SendMessage(UM_NEW_VERSION, 0, GetAppSettings().programVersion);
  EXPECT_EQ(said.back(), "网上没有更新的版本!");
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    said.push_back(static_cast<CMessageBox&>(w).GetText());
    return IDNO;
  });
  // One above the program's version is enough to be asked; answering No leaves the queue idle.
  f.frame->SendMessage(UM_NEW_VERSION, 0, GetAppSettings().programVersion + 1);
  EXPECT_EQ(said.back(), "网上的有新版本, 需要更新吗?");
  EXPECT_FALSE(Downloads().IsRunning());
  // Five boxes in all: log in, kept, rejected, nothing newer, newer version. An unexpected extra
  // one would raise the count.
  EXPECT_EQ(runner.ModalCount(), 5);
}

TEST(MainFrameCommands, ClearingOnASaturdayAsksAboutTheWeekendFirst) {
  FrameFixture f;
  CScriptedUiRunner runner;
  std::vector<std::string> asked;
  f.services->now.date = 20101218;  // a Saturday
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    asked.push_back(static_cast<CMessageBox&>(w).GetText());
    // Yes is needed to get past the weekend question to the second dialog.
    return IDYES;
  });
  // Starts at a value the test does not expect, so the 0 checked below must come from the dialog.
  int defaultChoice = -1;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& wait = static_cast<CDlgWait&>(w);
    asked.push_back(wait.m_question);
    defaultChoice = wait.m_defaultChoice;
    // Cancelling ends the command at the question, so no quotes are cleared.
    return IDCANCEL;
  });
  f.frame->SendMessage(WM_COMMAND, 39858);
  EXPECT_EQ(asked, (std::vector<std::string>{"周末!应该没有交易,还是要继续吗?", "是否真的要清除前一天行情?"}));
  EXPECT_EQ(defaultChoice, 0);
  // On a weekday only the waiting question, which answers Yes by itself.
  f.services->now.date = 20101220;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    defaultChoice = static_cast<CDlgWait&>(w).m_defaultChoice;
    return IDCANCEL;
  });
  f.frame->SendMessage(WM_COMMAND, 39858);
  // The default flips with the day: 0 on the Saturday, 1 on a weekday.
  EXPECT_EQ(defaultChoice, 1);
  EXPECT_EQ(runner.ModalCount(), 3);
}

TEST(SystemParams, FeesKeepTheirValueAndAMultiDayCountOfZeroKeepsTheOldOne) {
  CAppSettings settings;
  // Fees are stored as whole ten-thousandths, so 5700 appears in the dialog as 0.57.
  settings.sysBuyFei = 5700;
  // The sign carries the reverse option: -10 is shown as a count of 10 with m_bReverse set to 1.
  settings.multiDay = -10;
  CDlgSysParam dialog;
  FillSystemParams(settings, dialog);
  EXPECT_DOUBLE_EQ(dialog.m_dBuyFee, 0.57);
  EXPECT_EQ(dialog.m_nMultiDay, 10);
  EXPECT_EQ(dialog.m_bReverse, 1);
  // Going back and forth must not wear the fee down. 0.57 has no exact binary form, and times
  // 10000 it falls just below 5700, so cutting off the fraction would store 5699; the store has to
  // round.
  for (int ok = 0; ok < 3; ++ok) {
    StoreSystemParams(dialog, settings);
    FillSystemParams(settings, dialog);
  }
  EXPECT_EQ(settings.sysBuyFei, 5700);
  EXPECT_EQ(GetProfileInt("System", "SysBuyFei", 0), 5700);
  dialog.m_dSellFee = 0.57;
  // A zero count leaves the stored -10 alone, sign included, even though the reverse box is
  // cleared in the same step.
  dialog.m_nMultiDay = 0;
  dialog.m_bReverse = 0;
  const CSystemParamChanges unchanged = StoreSystemParams(dialog, settings);
  EXPECT_EQ(settings.sysSellFei, 5700);
  EXPECT_EQ(settings.multiDay, -10);
  EXPECT_FALSE(unchanged.popups);
  // With the reverse box still cleared, 5 is stored as a positive number.
  dialog.m_nMultiDay = 5;
  // Taken from the current value, so it is a change whatever the default may be.
  dialog.m_nRiseSpeed = settings.zsPrev + 1;
  const CSystemParamChanges changed = StoreSystemParams(dialog, settings);
  EXPECT_EQ(settings.multiDay, 5);
  EXPECT_TRUE(changed.popups);
  EXPECT_TRUE(changed.riseSpeed);
}

// The change-password form goes to an https page in the program's own web view only, its
// fields encoded; nothing is written anywhere.
TEST(PasswordPage, TheFormGoesOnlyToAnHttpsPageInTheProgramsWebView) {
  // Counts the plain files in the temporary and runtime folders. The same count at the end shows
  // that sending the form left no file there.
  const auto files = [] {
    std::size_t n = 0;
    for (const QString& folder : {QDir::tempPath(), QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)})
      n += QDir(folder).entryList(QDir::Files).size();
    return n;
  };
  const std::size_t before = files();
  // This has to come before a poster is set: even a good address gives kNoPoster while nothing can
  // take the form.
  EXPECT_EQ(OpenPasswordPage("https://example.com/pwd", "u", "p"), PasswordPageResult::kNoPoster);
  std::vector<std::pair<std::string, std::string>> posted;
  SetWebFormPoster([&](const std::string& address, const std::string& body) {
    posted.emplace_back(address, body);
    return true;
  });
  EXPECT_EQ(OpenPasswordPage("", "u", "p"), PasswordPageResult::kNoAddress);
  // All of these give the same refusal: plain http even to the local machine, other schemes, an
  // https address with a user name in it, and one without a host.
  for (const char* address : {"http://example.com/pwd", "http://127.0.0.1/pwd", "file:///etc/passwd", "ftp://x/y",
                              "https://user@example.com/pwd", "https:///nohost"})
    EXPECT_EQ(OpenPasswordPage(address, "u", "p"), PasswordPageResult::kNotHttps) << address;
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(OpenPasswordPage("https://example.com/pwd", "张 三&x", "p=1&q%"), PasswordPageResult::kPosted);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].first, "https://example.com/pwd");
  // The fields are encoded from their GBK bytes: 张 becomes %d5%c5, 三 becomes %c8%fd and the space
  // a plus sign. The & and = inside the values are escaped too, since they would otherwise split
  // the form into wrong fields.
  EXPECT_EQ(posted[0].second, "page=updatepwd&user=%d5%c5+%c8%fd%26x&pwd=p%3d1%26q%25");
  // The poster refers to the local list, so it must be removed before the test returns.
  SetWebFormPoster(nullptr);
  EXPECT_EQ(files(), before);
}

// The program's own web window takes the form as the body of a POST, not in the address.
TEST(PasswordPage, TheWebWindowPostsTheFormInTheRequestBody) {
  struct Recorder : CBrowserBackend {
    QWidget widget;
    QWidget* Widget() override { return &widget; }
    void Navigate(const CBrowserRequest& r) override { requests().push_back(r); }
    void Stop() override {}
    std::string Location() const override { return {}; }
    void DocumentText(std::function<void(const std::string&)>) override {}
    void SetContextMenuEnabled(bool) override {}
    // The page makes and owns its backend, so the test has no pointer to it and reads the requests
    // from shared storage. A local class cannot have static data members, hence the static inside
    // a function.
    static std::vector<CBrowserRequest>& requests() {
      static std::vector<CBrowserRequest> r;
      return r;
    }
  };
  // The maker is a program-wide setting. The old one is kept and put back after the block, once
  // the page has been destroyed.
  const BrowserBackendMaker old = SetBrowserBackendMaker(
      [](IBrowserEvents&) -> std::unique_ptr<CBrowserBackend> { return std::make_unique<Recorder>(); });
  {
    CDlgWebPage page;
    const std::string body = PasswordFormBody("u", "p&q");
    ASSERT_TRUE(page.Post("修改密码", "https://example.com/pwd", body));
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_EQ(page.GetWindowText(), "修改密码");
    ASSERT_EQ(Recorder::requests().size(), 1u);
    const CBrowserRequest& r = Recorder::requests()[0];
    EXPECT_EQ(r.address, "https://example.com/pwd");
    // The & of the password is sent as %26, and the address above stays bare, so the fields travel
    // in the body alone.
    EXPECT_EQ(r.postData, "page=updatepwd&user=u&pwd=p%26q");
    // This content type tells the server to read the body as form fields.
    EXPECT_EQ(r.headers, "Content-Type: application/x-www-form-urlencoded");
    page.DestroyWindow();
  }
  SetBrowserBackendMaker(old);
}

}  // namespace
