/*
 * Drives the settings dialogs through a scripted runner and checks what reaches the profile, the
 * settings in memory, the files and the autostart entry. A script is queued with OnNextModal
 * before the call that opens the dialog and runs while that dialog is open; its return value ends
 * the dialog, or -1 leaves the result to a command the script has sent. Where a dialog opens
 * another one, the script for the inner one is queued first. The skin manager, the host list and
 * the settings object are shared by the process, so tests set them to a known state before relying
 * on them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "app/navigation/WatchListSync.h"
#include "app/settings/AppSettings.h"
#include "app/settings/dialogs/DlgOptClose.h"
#include "app/settings/dialogs/DlgQuoteSetting.h"
#include "app/settings/dialogs/ShellPanelDialogs.h"
#include "app/settings/dialogs/DlgSetting.h"
#include "app/settings/dialogs/DlgSysParam.h"
#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "core/goods/GoodsTable.h"
#include "net/dialogs/DlgHost.h"
#include "net/hosts/HostList.h"
#include "platform/sys/Profile.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/MessageBox.h"
#include "platform/ui/desktop/Autostart.h"
#include "skin/core/SkinManager.h"
#include "tests/app/AppFixture.h"

namespace {

namespace fs = std::filesystem;

// Passed as the default when reading a key, so getting it back proves that the key was never
// written.
constexpr const char* kUnset = "unset";

// Stands in for the real synchronisation and keeps only the kind of each request, in the order of
// arrival.
struct RecordingSync : IWatchListSync {
  void Request(CWatchListSyncRequest request) override { kinds.push_back(request.kind); }
  std::vector<int> kinds;
};

class SettingsDialogsTest : public ::testing::Test, public AppFixture {
 protected:
  void SetUp() override {
    // An entry left over from an earlier run would make the autostart checks pass or fail for the
    // wrong reason, so it is removed before each test as well as after it.
    RemoveAutostartEntry(CDlgSetGeneral::kAutostartName);
    // The free has to come first: folder mode and the current skin are set on the manager, and
    // would be lost with it.
    FreeSkinManager();
    GetSkinManager()->SetFolderMode(true);
    // The default skin is not created first, so a test that finds it at the front of the list
    // proves that the page puts it there.
    for (const char* name : {"经典白", kDefaultSkinName, "夜色"}) fs::create_directories(Program(std::string("Skin/") + name));
    GetSkinManager()->SetCurrentSkinName(kDefaultSkinName);
    // Matches the quit button, which the general page must therefore show as checked when it
    // opens.
    GetAppSettings().closeType = 1;
  }
  void TearDown() override {
    RemoveAutostartEntry(CDlgSetGeneral::kAutostartName);
    FreeSkinManager();
  }

  // The cast is not checked, so the id must belong to a button that exists on the page.
  static void Click(CDialog& page, UINT id) { static_cast<CButton*>(page.GetDlgItem(static_cast<int>(id)))->Click(); }

  // Runs the container with action inside it; action answers with the result.
  INT_PTR RunSettings(CDlgSetting& dlg, std::function<INT_PTR(CDlgSetting&)> action) {
    // The lambda holds action and dlg by reference, which works because DoModal runs it before
    // this method returns.
    runner.OnNextModal([&](CWnd&) -> INT_PTR { return action(dlg); });
    return dlg.DoModal();
  }

  CScriptedUiRunner runner;
};

TEST_F(SettingsDialogsTest, ContainerShowsOnePageAtATimeAndCancelWritesNothing) {
  // Every change below is made on some page and then cancelled. The synchronisation is the
  // exception, as it is requested by the click itself.
  RecordingSync sync;
  CDlgSetting dlg(nullptr, &sync);
  EXPECT_EQ(RunSettings(dlg,
                        [&](CDlgSetting& d) {
                          EXPECT_EQ(d.GetWindowText(), "设置");
                          EXPECT_EQ(d.m_tabs.GetItemCount(), 4);
                          EXPECT_EQ(d.m_tabs.GetItemText(3), "数据备份");
                          // The pages lie under the tabs, which they do not cover.
                          CRect tab, page;
                          EXPECT_TRUE(d.m_tabs.GetItemRect(1, &tab));
                          // GetItemRect answers in the coordinates of the tab control and
                          // GetWindowRect in those of the screen, so the tab must be converted
                          // before the two can be compared.
                          d.m_tabs.ClientToScreen(&tab);
                          d.m_general.GetWindowRect(&page);
                          EXPECT_GE(page.top, tab.bottom);
                          EXPECT_TRUE(d.m_general.IsWindowVisible());
                          EXPECT_FALSE(d.m_skin.IsWindowVisible());
                          d.ShowPage(2);
                          EXPECT_TRUE(d.m_skin.IsWindowVisible());
                          EXPECT_FALSE(d.m_general.IsWindowVisible());
                          // The skin page: 深海蓝 first, the current one checked.
                          EXPECT_EQ(d.m_skin.SkinNames().front(), kDefaultSkinName);
                          EXPECT_EQ(d.m_skin.IsDlgButtonChecked(CDlgSetSkin::kFirstSkinButton), BST_CHECKED);
                          EXPECT_EQ(d.m_general.IsDlgButtonChecked(CDlgSetGeneral::kCloseQuits), BST_CHECKED);
                          // The general page is hidden by now, but its controls keep working, so
                          // changes on several pages are pending together when the container is
                          // cancelled.
                          Click(d.m_general, CDlgSetGeneral::kAutoStart);
                          Click(d.m_general, CDlgSetGeneral::kCloseToTray);
                          Click(d.m_general, CDlgSetGeneral::kShowScroll);
                          Click(d.m_update, CDlgSetUpdate::kUpdateOff);
                          Click(d.m_skin, CDlgSetSkin::kFirstSkinButton + 1);
                          EXPECT_EQ(d.m_skin.m_strChosen, d.m_skin.SkinNames()[1]);
                          // The synchronisation acts at once, whatever the outcome.
                          Click(d.m_general, CDlgSetGeneral::kSyncWatchList);
                          return IDCANCEL;
                        }),
            IDCANCEL);
  EXPECT_EQ(sync.kinds, std::vector<int>{kSyncDownload});
  // The chosen skin is handed over only on OK; after Cancel the name stays empty, even though the
  // page itself had taken the click.
  EXPECT_TRUE(dlg.m_strSkin.empty());
  EXPECT_EQ(GetAppSettings().closeType, 1);
  for (const char* key : {"AutoStart", "CloseType", "ShowScroll", "UpdateType"})
    EXPECT_EQ(GetProfileString("System", key, kUnset), kUnset) << key;
  EXPECT_FALSE(HasAutostartEntry(CDlgSetGeneral::kAutostartName));
}

TEST_F(SettingsDialogsTest, OkWritesTheGeneralAndBackupPagesAndTheAutostartEntry) {
  // The pass with true comes first and creates the autostart entry, so the pass with false also
  // proves that unchecking removes an existing one.
  for (const bool on : {true, false}) {
    CDlgSetting dlg;
    ASSERT_EQ(RunSettings(dlg,
                          [&](CDlgSetting& d) {
                            d.m_general.CheckDlgButton(CDlgSetGeneral::kAutoStart, on ? BST_CHECKED : BST_UNCHECKED);
                            // CheckRadioButton clears the whole range of ids from the first to the
                            // second argument before checking the third, so the ids of one group
                            // must lie next to each other.
                            d.m_general.CheckRadioButton(CDlgSetGeneral::kCloseToTray, CDlgSetGeneral::kCloseQuits,
                                                         on ? CDlgSetGeneral::kCloseToTray : CDlgSetGeneral::kCloseQuits);
                            d.m_update.CheckRadioButton(CDlgSetUpdate::kUpdateAuto, CDlgSetUpdate::kUpdateOff,
                                                        on ? CDlgSetUpdate::kUpdateAsk : CDlgSetUpdate::kUpdateOff);
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                            return -1;
                          }),
              IDOK);
    // No skin was clicked, so OK hands back the current one.
    EXPECT_EQ(dlg.m_strSkin, kDefaultSkinName);
    EXPECT_EQ(HasAutostartEntry(CDlgSetGeneral::kAutostartName), on);
    EXPECT_EQ(GetProfileInt("System", "AutoStart", -1), on ? 1 : 0);
    // Closing to the tray is stored as 0 and quitting as 1. The settings in memory must follow at
    // once, without a new read of the profile.
    EXPECT_EQ(GetProfileInt("System", "CloseType", -1), on ? 0 : 1);
    EXPECT_EQ(GetAppSettings().closeType, on ? 0 : 1);
    // Asking is stored as 1 and switching updates off as 2.
    EXPECT_EQ(GetProfileInt("System", "UpdateType", -1), on ? 1 : 2);
  }
  EXPECT_TRUE(runner.Failures().empty());
}

// 网络设置 → 添加服务器 with a typed port: Cancel on 设置 writes nothing, OK stores the port typed.
TEST_F(SettingsDialogsTest, TheNetworkPageIsWrittenByOkOnly) {
  // The host list is shared by the process, so it is emptied here and again at the end to keep the
  // test's server out of other tests.
  AppHostList().Replace({});
  WriteProfileString("L2LB", "Address", "127.0.0.1");
  WriteProfileInt("L2LB", "Port", 16801);
  WriteProfileInt("L2LB", "Protocol", 0);
  // Taken after the three writes above, so that after Cancel the whole file can be compared byte
  // for byte.
  const std::string profile = ReadFile(GetConfigFolder() + "ztBourseX.ini");
  // Cancel has to run first: OK changes the profile, the host list and the host file, and the
  // checks for Cancel need all three untouched.
  for (const INT_PTR end : {IDCANCEL, IDOK}) {
    CDlgSetting dlg;
    EXPECT_EQ(RunSettings(dlg,
                          [&](CDlgSetting& d) {
                            d.ShowPage(1);
                            runner.OnNextModal([](CWnd& host) -> INT_PTR {
                              host.GetDlgItem(CDlgHost::kName)->SetWindowText("local");
                              host.GetDlgItem(CDlgHost::kAddress)->SetWindowText("127.0.0.1");
                              auto* port = static_cast<QComboBox*>(host.GetDlgItem(CDlgHost::kPort)->GetWidget());
                              // The port goes in as key strokes to the combo box's line edit, as a
                              // user would type it, and not as a selection from its list.
                              QTest::keyClicks(port->lineEdit(), "37479");
                              // This click ends the host dialog with OK, and the IDCANCEL returned
                              // after it must not undo that. If the click had no effect, the
                              // dialog would be cancelled and the new server would be missing from
                              // the list checked below.
                              QTest::mouseClick(host.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
                              return IDCANCEL;
                            });
                            Click(d.m_login, CDlgSetLogin::kAddServer);
                            auto& box = *static_cast<CComboBox*>(d.m_login.GetDlgItem(CDlgSetLogin::kHostList));
                            // The added server must be selected straight away, shown as its name,
                            // address and typed port.
                            EXPECT_EQ(box.GetLBText(box.GetCurSel()), "local 127.0.0.1:37479");
                            d.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(end), BN_CLICKED), 0);
                            return -1;
                          }),
              end);
    // Adding the server was confirmed in the host dialog, but that alone stores nothing; it is the
    // container's OK that writes it.
    if (end == IDCANCEL) {
      EXPECT_EQ(ReadFile(GetConfigFolder() + "ztBourseX.ini"), profile);
      EXPECT_TRUE(AppHostList().Copy().empty());
      EXPECT_FALSE(fs::exists(Shared("Self/L2Host.dat")));
    }
  }
  // The stored port was 16801, so this value can only come from the server added on the page.
  EXPECT_EQ(GetProfileInt("L2LB", "Port", 0), 37479);
  EXPECT_EQ(GetProfileInt("L2LB", "Protocol", -1), 0);
  const std::string file = ReadFile(Shared("Self/L2Host.dat"));
  // One server makes a file of 46 bytes with the port in the two bytes at offset 40. The size is
  // asserted first because substr throws when its start lies past the end.
  ASSERT_EQ(file.size(), 46u);
  EXPECT_EQ(file.substr(40, 2), U16(37479));
  EXPECT_TRUE(runner.Failures().empty());
  AppHostList().Replace({});
}

TEST_F(SettingsDialogsTest, AutostartThatCannotBeWrittenSaysSo) {
  // A file where the autostart folder belongs.
  const fs::path folder = fs::path(AutostartEntryPath(CDlgSetGeneral::kAutostartName)).parent_path();
  fs::remove_all(folder);
  // With a plain file in the folder's place no entry can be created below it, which forces the
  // failure.
  WriteFile(folder, "");
  CDlgSetGeneral page;
  // The page is created on its own, without the container, so Apply can be called directly.
  ASSERT_TRUE(page.Create(CDlgSetGeneral::IDD, nullptr));
  page.CheckDlgButton(CDlgSetGeneral::kAutoStart, BST_CHECKED);
  std::string said;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    said = dynamic_cast<CMessageBox&>(w).GetText();
    return IDOK;
  });
  page.Apply();
  // The blocking file must go again, or autostart entries could not be written after this test
  // either.
  fs::remove(folder);
  EXPECT_EQ(said, "添加开机启动失败！");
  // The failure is reported but does not hold back the setting: the profile still records the wish
  // to start automatically.
  EXPECT_EQ(GetProfileInt("System", "AutoStart", -1), 1);
}

TEST_F(SettingsDialogsTest, TheSixtyFifthSkinCannotBeChosen) {
  // Together with the skins from SetUp this gives more than 65 folders, so a button with index 64
  // is needed.
  for (int i = 0; i < 66; ++i) fs::create_directories(Program("Skin/皮肤" + std::to_string(100 + i)));
  CDlgSetSkin page;
  ASSERT_TRUE(page.Create(CDlgSetSkin::IDD, nullptr));
  ASSERT_GE(page.SkinNames().size(), 65u);
  ASSERT_NE(page.GetDlgItem(CDlgSetSkin::kFirstSkinButton + 64), nullptr) << "the 65th button is made";
  // Indexes start at 0, so index 64 is the 65th skin. Its button exists, but a click on it leaves
  // the choice at the default skin.
  Click(page, CDlgSetSkin::kFirstSkinButton + 64);
  EXPECT_EQ(page.m_strChosen, kDefaultSkinName);
  // Index 63, the 64th skin, is the last one that a click can choose.
  Click(page, CDlgSetSkin::kFirstSkinButton + 63);
  EXPECT_EQ(page.m_strChosen, page.SkinNames()[63]);
}

TEST_F(SettingsDialogsTest, ImportedWatchListTakesKnownNewIdsAndSavesTheBoardAnyway) {
  CreateBoardClass(kUserBoardClass);
  CreateBoard(kUserBoardClass, "自选股");
  // An id counts as known when the goods table holds it. 999999 is left out on purpose, so the
  // import has an unknown id to skip.
  for (std::uint32_t id : {600000u, 600036u, 1000001u}) GoodsFindOrAdd(static_cast<SecurityId>(id));
  SaveBoardIds(kUserBoardClass, "自选股", {600036});
  const std::string boardFile = GetBoardFilePath(kUserBoardClass, "自选股");
  const struct {
    std::string bytes;
    std::vector<std::uint32_t> after;
  } cases[] = {
      {U32(600000) + U32(600036) + U32(999999) + U32(1000001), {600036, 600000, 1000001}},  // unknown and present skipped
      {U32(600000) + "\x01\x02", {600036}},                                                 // not a multiple of 4
      {"", {600036}},
  };
  // In the first case the board starts with 600036; 600000 is appended, 600036 is already there,
  // 999999 is unknown and 1000001 is appended, which keeps the old entry in front. The second
  // input has 4 + 2 = 6 bytes and is refused as a whole, so even its complete first id is not
  // taken.
  for (const auto& c : cases) {
    // Puts the board back to one id, since the case before may have added others.
    SaveBoardIds(kUserBoardClass, "自选股", {600036});
    // The file is dated back by an hour so that a new save shows in its time stamp, even if the
    // file system keeps times coarsely.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(boardFile, old);
    WriteFile(Program("in.blk"), c.bytes);
    CDlgSetUpdate::ImportWatchList(Program("in.blk").string());
    EXPECT_GT(fs::last_write_time(boardFile), old) << "saved in every case";
    EXPECT_EQ(ReadBoardFileIds(kUserBoardClass, "自选股"), c.after) << c.bytes.size();
  }
}

TEST_F(SettingsDialogsTest, ExportCopiesTheCheckedKindsAndAlwaysSaysDone) {
  // Only the sources for some of the kinds are written, so the export also meets a kind whose
  // source file does not exist.
  CreateBoardClass(kUserBoardClass);
  SaveBoardIds(kUserBoardClass, "自选股", {600036});
  WriteFile(Shared("ZXGNote.dat"), "notes");
  WriteFile(Shared("XGSelfConfig.xml"), "<a/>");
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  CDlgSetUpdate page;
  ASSERT_TRUE(page.Create(CDlgSetUpdate::IDD, nullptr));
  // Without an installed screening reader the two screening imports are off.
  EXPECT_FALSE(page.GetDlgItem(CDlgSetUpdate::kImportSmartScreening)->IsWindowEnabled());
  EXPECT_FALSE(page.GetDlgItem(CDlgSetUpdate::kImportDiagnosisScreening)->IsWindowEnabled());
  // The pass without notes comes first because both use the same folder; after the other order the
  // notes file would already be there.
  for (const bool notes : {false, true}) {
    page.CheckDlgButton(CDlgSetUpdate::kExportNotes, notes ? BST_CHECKED : BST_UNCHECKED);
    std::string said;
    // One click opens two dialogs in turn, the folder browser and then the message, so two scripts
    // are queued in that order.
    runner.OnNextModal([&](CWnd& w) -> INT_PTR {
      auto& browser = dynamic_cast<CFolderDialog&>(w);
      EXPECT_EQ(browser.GetPrompt(), "请选择目录：");
      // The browser is moved to the parent folder first, so that the target can be selected in it
      // as an entry.
      browser.GetQFileDialog()->setDirectory(QString::fromStdString(dir.str()));
      browser.GetQFileDialog()->selectFile(QString::fromStdString(out.string()));
      return IDOK;
    });
    runner.OnNextModal([&](CWnd& w) -> INT_PTR {
      said = dynamic_cast<CMessageBox&>(w).GetText();
      return IDOK;
    });
    Click(page, CDlgSetUpdate::kExport);
    // In the first pass the notes are unchecked and no notes file appears, yet the message is the
    // same.
    EXPECT_EQ(said, "导出完成");
    EXPECT_EQ(fs::exists(out / "股票备注.dat"), notes);
    EXPECT_FALSE(fs::exists(out / "自选股.BLK"));
  }
  // Calls the copying step directly, without the page, the folder browser or the closing message.
  CDlgSetUpdate::ExportTo(out.string(), true, true, false);
  EXPECT_EQ(ReadFile(out / "自选股.BLK"), ReadFile(GetBoardFilePath(kUserBoardClass, "自选股")));
  EXPECT_EQ(ReadFile(out / "智能选股.xml"), "<a/>");
  EXPECT_FALSE(fs::exists(out / "诊断选股.xml")) << "a missing source is skipped";
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(SettingsDialogsTest, CloseQuestionOkStoresTheAnswerAndCancelClosesNothing) {
  const struct {
    UINT radio;
    bool dontAsk;
    int closeType;
  } cases[] = {{CDlgOptClose::kToTray, true, 0}, {CDlgOptClose::kQuit, false, 1}};
  // The box for not asking again goes to chkOnece and the chosen button to CloseType,
  // independently of each other: 1 with 0 in the first case, 0 with 1 in the second. The settings
  // in memory are updated along with the profile.
  for (const auto& c : cases) {
    CDlgOptClose dlg;
    runner.OnNextModal([&](CWnd&) -> INT_PTR {
      EXPECT_EQ(dlg.GetWindowText(), "TavrinPilotrade");
      dlg.CheckRadioButton(CDlgOptClose::kToTray, CDlgOptClose::kQuit, static_cast<int>(c.radio));
      dlg.CheckDlgButton(CDlgOptClose::kDontAsk, c.dontAsk ? BST_CHECKED : BST_UNCHECKED);
      dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return -1;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(GetProfileInt("System", "chkOnece", -1), c.dontAsk ? 1 : 0);
    EXPECT_EQ(GetProfileInt("System", "CloseType", -1), c.closeType);
    EXPECT_EQ(GetAppSettings().closeType, c.closeType);
  }
  // 7 stands for neither button, so the dialog has to open on its default, and Cancel must leave
  // even this value as it is.
  WriteProfileInt("System", "CloseType", 7);
  CDlgOptClose dlg;
  runner.OnNextModal([&](CWnd&) -> INT_PTR {
    EXPECT_EQ(dlg.IsDlgButtonChecked(CDlgOptClose::kToTray), BST_CHECKED) << "opens on the tray";
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(GetProfileInt("System", "CloseType", -1), 7);
}

TEST_F(SettingsDialogsTest, QuoteSettingsGiveTheNineValuesBackOnlyOnOk) {
  CShellPanelDialogs dialogs;
  // The start values are chosen so that the clicks below switch the title and the two halves on
  // and the paging off, while the header and the row numbers are left alone and must come back as
  // 1.
  CQuoteWindowSettings values{0, 1, 1, 1, 0, 1, 0, 1, "旧标题"};
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    auto& d = dynamic_cast<CDlgQuoteSetting&>(w);
    EXPECT_EQ(d.GetWindowText(), "报价窗设置");
    EXPECT_EQ(d.IsDlgButtonChecked(CDlgQuoteSetting::kFirstFontSize + 1), BST_CHECKED);
    // The title text can be edited only while the title is shown, and the click on the title box
    // must enable it at once.
    EXPECT_FALSE(d.GetDlgItem(CDlgQuoteSetting::kTitleText)->IsWindowEnabled()) << "no title shown";
    Click(d, CDlgQuoteSetting::kTitle);
    EXPECT_TRUE(d.GetDlgItem(CDlgQuoteSetting::kTitleText)->IsWindowEnabled());
    Click(d, CDlgQuoteSetting::kTwoColumns);
    Click(d, CDlgQuoteSetting::kPaging);
    // The font buttons have consecutive ids, so the offset from the first one is the stored size:
    // 1 was checked on opening and 2 is chosen here.
    Click(d, CDlgQuoteSetting::kFirstFontSize + 2);
    d.SetDlgItemText(CDlgQuoteSetting::kFixedRows, "3");
    d.SetDlgItemText(CDlgQuoteSetting::kTitleText, "新标题");
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return -1;
  });
  ASSERT_TRUE(dialogs.EditQuoteSettings(nullptr, values));
  EXPECT_EQ(values.twoHalves, 1);
  EXPECT_EQ(values.fontSize, 2);
  EXPECT_EQ(values.paging, 0);
  EXPECT_EQ(values.header, 1);
  // The number typed into kFixedRows arrives in fixedColumns.
  EXPECT_EQ(values.fixedColumns, 3);
  EXPECT_EQ(values.title, 1);
  EXPECT_EQ(values.rowNumbers, 1);
  EXPECT_EQ(values.titleText, "新标题");
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    Click(dynamic_cast<CDialog&>(w), CDlgQuoteSetting::kTwoColumns);
    return IDCANCEL;
  });
  // False tells the caller that nothing was changed; the click before Cancel would have turned
  // twoHalves back to 0.
  EXPECT_FALSE(dialogs.EditQuoteSettings(nullptr, values));
  EXPECT_EQ(values.twoHalves, 1);
}

TEST_F(SettingsDialogsTest, SystemParametersExchangeTheirFieldsAndRefuseText) {
  CDlgSysParam dlg;
  dlg.m_nMultiDay = 10;
  // The fee must be shown as 0.15 and, after passing through the text field, compare equal to the
  // same number again.
  dlg.m_dBuyFee = 0.15;
  std::string said;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = dynamic_cast<CDlgSysParam&>(w);
    EXPECT_EQ(d.GetDlgItemText(CDlgSysParam::kMultiDay), "10");
    EXPECT_EQ(d.GetDlgItemText(CDlgSysParam::kBuyFee), "0.15");
    // The sound option depends on the assistant being switched on, which the click below does.
    EXPECT_FALSE(d.GetDlgItem(CDlgSysParam::kAssistantSound)->IsWindowEnabled());
    Click(d, CDlgSysParam::kAssistant);
    EXPECT_TRUE(d.GetDlgItem(CDlgSysParam::kAssistantSound)->IsWindowEnabled());
    // A field without a number keeps the dialog open with the standard message.
    d.SetDlgItemText(CDlgSysParam::kMultiDay, "abc");
    // Queued from inside the running script and before OK is sent, because the message box opens
    // and closes within that SendMessage call.
    runner.OnNextModal([&](CWnd& box) -> INT_PTR {
      said = dynamic_cast<CMessageBox&>(box).GetText();
      return IDOK;
    });
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // Shows that the refused OK did not end the dialog, so the same script can correct the field
    // and send OK again.
    EXPECT_TRUE(d.ContinueModal());
    // Zero is a valid number here; only text that is no number is refused.
    d.SetDlgItemText(CDlgSysParam::kMultiDay, "0");
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return -1;
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(said, "请输入一个整数。");
  // 0 is the corrected input, so neither the refused text nor the initial 10 has survived.
  EXPECT_EQ(dlg.m_nMultiDay, 0);
  EXPECT_EQ(dlg.m_dBuyFee, 0.15);
  EXPECT_EQ(dlg.m_bAssistant, 1);
}

}  // namespace
