// The connection's dialogs on the offscreen platform, answered through the scripted runner: the
// login dialog's Enter walk and OK, the proxy enable rules, the network page's writing back, the
// speed test's texts and the connection tip's button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "net/dialogs/DlgHost.h"
#include "net/dialogs/DlgLogin.h"
#include "net/dialogs/DlgProxy.h"
#include "net/dialogs/DlgSetLogin.h"
#include "net/dialogs/DlgSocketTip.h"
#include "net/dialogs/DlgYXZZ.h"
#include "net/hosts/HostList.h"
#include "net/protocol/ConnectionHost.h"
#include "net/protocol/DataSocketHost.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/controls/MessageBox.h"
#include "skin/core/SkinManager.h"
#include "tests/support/ProxyFixture.h"
#include "tests/support/TestEnvironment.h"

namespace quotarium::test {
namespace {

QWidget* Item(CWnd& dialog, UINT id) { return dialog.GetDlgItem(static_cast<int>(id))->GetWidget(); }
bool Enabled(CWnd& dialog, UINT id) { return dialog.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != 0; }

// The shell's main window as the dialogs reach it: records what is posted to it.
class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(main.Create(nullptr, "main", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
    for (const UINT message : {UM_CONNECTION, UM_SHOW_LOGIN})
      main.OnMessage(message, [this, message](WPARAM w, LPARAM) -> LRESULT {
        posted.emplace_back(message, w);
        return 0;
      });
    app.m_pMainWnd = &main;
    AppHostList().Replace({});
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
  }
  void Deliver() { QApplication::processEvents(); }

  CWinApp app;
  CWnd main;
  std::vector<std::pair<UINT, WPARAM>> posted;
};

using LoginTest = MainWindowFixture;

TEST_F(LoginTest, EnterWalksTheFieldsAndTheThirdConfirmsWithTheChosenHost) {
  AppHostList().Replace({{"电信", "10.0.0.1", 16801, 1, 1}, {"联通", "10.0.0.2", 80, 0, 1}});
  WriteProfileString("L2LB", "Address", "10.0.0.2");
  WriteProfileInt("L2LB", "Port", 80);
  WriteProfileInt("L2LB", "Protocol", 0);
  TempDir program;
  SetProgramFolder(program.path().string() + "/");
  std::filesystem::create_directories(program.path() / "Temp");

  CScriptedUiRunner runner;
  CDlgLogin dlg;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& box = *static_cast<CComboBox*>(w.GetDlgItem(CDlgLogin::kHostList));
    EXPECT_EQ(box.GetCount(), 2);
    EXPECT_EQ(box.GetLBText(1), "联通 10.0.0.2:80");
    EXPECT_EQ(box.GetCurSel(), 1);
    box.SetCurSel(0);
    QWidget* list = Item(w, CDlgLogin::kHostList);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(w.ContinueModal());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list, Qt::Key_Return);
    EXPECT_TRUE(w.ContinueModal());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list, Qt::Key_Return);
    return IDCANCEL;  // the third Enter ended the dialog
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(runner.Failures().empty());
  EXPECT_EQ(GetProfileString("L2LB", "Address", ""), "10.0.0.1");
  EXPECT_EQ(GetProfileInt("L2LB", "Port", 0), 16801);
  EXPECT_EQ(GetProfileInt("L2LB", "Protocol", -1), 1);
  Deliver();
  EXPECT_EQ(posted, (std::vector<std::pair<UINT, WPARAM>>{{UM_CONNECTION, 1}}));
  std::ifstream file(program.path() / "Temp" / "L2Login.dat", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes, std::string(4, '\0'));  // no user name, no password block
}

// The configured server is listed after the hosts when it is none of them, and chosen, so that OK
// keeps it; the speed test times it with them, and the keys move along the lines.
TEST_F(LoginTest, AConfiguredServerOutsideTheListIsListedChosenAndTimed) {
  AppHostList().Replace({{"", "10.0.0.1", 16801, 1, 1}, {"电信", "10.0.0.2", 16801, 1, 1}});
  WriteProfileString("L2LB", "Address", "127.0.0.1");
  WriteProfileInt("L2LB", "Port", 37479);
  WriteProfileInt("L2LB", "Protocol", 0);
  CScriptedUiRunner runner;
  {
    CDlgLogin dlg;
    runner.OnNextModal([&runner](CWnd& w) -> INT_PTR {
      auto& box = *static_cast<CComboBox*>(w.GetDlgItem(CDlgLogin::kHostList));
      EXPECT_EQ(box.GetCount(), 3);
      EXPECT_EQ(box.GetLBText(2), "127.0.0.1:37479");
      EXPECT_EQ(box.GetCurSel(), 2);
      QWidget* list = Item(w, CDlgLogin::kHostList);
      QTest::keyClick(list, Qt::Key_Up);
      EXPECT_EQ(box.GetCurSel(), 1);
      QTest::keyClick(list, Qt::Key_Down);
      EXPECT_EQ(box.GetCurSel(), 2);
      runner.OnNextModal([](CWnd& w) -> INT_PTR {
        auto& yxzz = dynamic_cast<CDlgYXZZ&>(w);
        EXPECT_EQ(yxzz.List().GetItemCount(), 3);
        if (yxzz.List().GetItemCount() == 3) EXPECT_EQ(yxzz.Probe(2).Host().port, 37479);
        return IDCANCEL;
      });
      QTest::mouseClick(Item(w, CDlgLogin::kBest), Qt::LeftButton);
      QTest::mouseClick(Item(w, IDOK), Qt::LeftButton);
      return IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(GetProfileString("L2LB", "Address", ""), "127.0.0.1");
  EXPECT_EQ(GetProfileInt("L2LB", "Port", 0), 37479);
  EXPECT_EQ(GetProfileInt("L2LB", "Protocol", -1), 0);
  Deliver();
  EXPECT_EQ(posted, (std::vector<std::pair<UINT, WPARAM>>{{UM_CONNECTION, 1}}));

  // With neither hosts nor a configured server OK falls back to the loopback host.
  AppHostList().Replace({});
  WriteProfileString("L2LB", "Address", "");
  CDlgLogin dlg;
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    EXPECT_EQ(static_cast<CComboBox*>(w.GetDlgItem(CDlgLogin::kHostList))->GetCount(), 0);
    QTest::mouseClick(Item(w, IDOK), Qt::LeftButton);
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(GetProfileString("L2LB", "Address", ""), "127.0.0.1");
  EXPECT_EQ(GetProfileInt("L2LB", "Port", 0), 16801);
  EXPECT_EQ(GetProfileInt("L2LB", "Protocol", -1), 1);
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(LoginTest, CancelChangesNothing) {
  AppHostList().Replace({{"", "10.0.0.1", 16801, 1, 1}});
  WriteProfileString("L2LB", "Address", "10.9.9.9");
  CScriptedUiRunner runner;
  CDlgLogin dlg;
  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDCANCEL; });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(GetProfileString("L2LB", "Address", ""), "10.9.9.9");
  Deliver();
  EXPECT_TRUE(posted.empty());
}

TEST(LoginFileTest, UserNameAndAnEmptyPasswordBlock) {
  EXPECT_EQ(LoginFileBytes("alice"), std::string("\x05\x00" "alice\x00\x00", 9));
  EXPECT_EQ(LoginFileBytes(""), std::string(4, '\0'));
}

TEST(ProxyDialogTest, EnableRulesFollowTheCheckBoxAndTheType) {
  CScriptedUiRunner runner;
  CDlgProxy dlg;
  dlg.m_type = 2;
  dlg.m_address = "127.0.0.1";
  runner.OnNextModal([&dlg](CWnd& w) -> INT_PTR {
    const UINT fields[] = {CDlgProxy::kType, CDlgProxy::kAddress, CDlgProxy::kPort, CDlgProxy::kName,
                           CDlgProxy::kPassword};
    for (const UINT id : fields) EXPECT_FALSE(Enabled(w, id)) << id;  // unchecked: all off
    QTest::mouseClick(Item(w, CDlgProxy::kUse), Qt::LeftButton);
    EXPECT_TRUE(Enabled(w, CDlgProxy::kType));
    EXPECT_TRUE(Enabled(w, CDlgProxy::kAddress));
    EXPECT_TRUE(Enabled(w, CDlgProxy::kPort));
    EXPECT_FALSE(Enabled(w, CDlgProxy::kName));  // SOCKS4 takes no credentials
    EXPECT_FALSE(Enabled(w, CDlgProxy::kPassword));
    auto& type = *static_cast<CComboBox*>(w.GetDlgItem(CDlgProxy::kType));
    type.SetCurSel(1);
    dlg.ApplyEnableRule();  // as the selection change does
    EXPECT_TRUE(Enabled(w, CDlgProxy::kName));
    EXPECT_TRUE(Enabled(w, CDlgProxy::kPassword));
    QTest::mouseClick(Item(w, IDOK), Qt::LeftButton);
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_useProxy, 1);
  EXPECT_EQ(dlg.m_type, 1);
  EXPECT_EQ(dlg.m_port, 1080);
}

TEST(NetworkPageTest, ChosenProxyTypeIsStoredWhenThePageIsApplied) {
  WriteProfileString("L2LB", "Address", "10.0.0.9");
  WriteProfileInt("Socket", "UseProxy", 1);
  WriteProfileInt("Socket", "L2ProxyType", 0);
  WriteProfileString("Socket", "ProxyPassword", "clear-old");  // an older profile's clear password
  AppHostList().Replace({{"", "10.0.0.1", 16801, 1, 1}});
  {
    CDlgSetLogin page;
    ASSERT_TRUE(page.Create(CDlgSetLogin::IDD, nullptr));
    EXPECT_EQ(page.m_password, "clear-old");
    auto& type = *static_cast<CComboBox*>(page.GetDlgItem(CDlgSetLogin::kType));
    EXPECT_EQ(type.GetCurSel(), 1);
    type.SetCurSel(3);  // SOCKS4
    page.OnTypeChange();
    EXPECT_FALSE(Enabled(page, CDlgSetLogin::kName));
    EXPECT_FALSE(Enabled(page, CDlgSetLogin::kPassword));
    EXPECT_TRUE(Enabled(page, CDlgSetLogin::kAddress));
    page.Apply();
    page.DestroyWindow();
  }
  EXPECT_EQ(GetProfileInt("Socket", "UseProxy", -1), 1);
  EXPECT_EQ(GetProfileInt("Socket", "L2ProxyType", -1), 2);
  EXPECT_NE(GetProfileString("Socket", "ProxyPassword", ""), "clear-old");  // stored protected now
  EXPECT_EQ(GetProfileString("L2LB", "Address", ""), "10.0.0.9");           // the configured server stays
  {
    CDlgSetLogin page;
    ASSERT_TRUE(page.Create(CDlgSetLogin::IDD, nullptr));
    EXPECT_EQ(page.m_password, "clear-old");
    auto& type = *static_cast<CComboBox*>(page.GetDlgItem(CDlgSetLogin::kType));
    type.SetCurSel(0);
    page.OnTypeChange();
    EXPECT_FALSE(Enabled(page, CDlgSetLogin::kAddress));
    page.Apply();
    page.DestroyWindow();
  }
  EXPECT_EQ(GetProfileInt("Socket", "UseProxy", -1), 0);
  EXPECT_EQ(GetProfileInt("Socket", "L2ProxyType", -1), 2);  // the last type is kept
}

// Types into the host dialog's port box as the user does.
void TypePort(CWnd& hostDialog, const std::string& text) {
  auto* box = static_cast<QComboBox*>(Item(hostDialog, CDlgHost::kPort));
  box->lineEdit()->clear();
  QTest::keyClicks(box->lineEdit(), QString::fromStdString(text));
}

// The next host dialog gets a name, an address and a typed port, and OK.
void AnswerHostDialog(CScriptedUiRunner& runner, std::string name, std::string address, std::string port) {
  runner.OnNextModal([=](CWnd& w) -> INT_PTR {
    w.GetDlgItem(CDlgHost::kName)->SetWindowText(name);
    w.GetDlgItem(CDlgHost::kAddress)->SetWindowText(address);
    TypePort(w, port);
    QTest::mouseClick(Item(w, IDOK), Qt::LeftButton);
    return IDCANCEL;
  });
}

TEST(NetworkPageTest, AddingAHostRewritesOnlyTheUserFileAndEditingASystemHostTheSystemFile) {
  TempDir share;
  SetSharedFolder(share.str() + "/");
  AppHostList().Replace({{"系统", "10.0.0.1", 16801, 1, 1}});
  WriteProfileString("L2LB", "Address", "10.0.0.1");
  WriteProfileInt("L2LB", "Port", 16801);
  WriteProfileInt("L2LB", "Protocol", 1);
  CScriptedUiRunner runner;
  {
    CDlgSetLogin page;
    ASSERT_TRUE(page.Create(CDlgSetLogin::IDD, nullptr));
    AnswerHostDialog(runner, "自选", "10.0.0.7", "37479");
    page.OnAddServer();
    EXPECT_EQ(page.m_selected, 1);
    EXPECT_EQ(static_cast<CComboBox*>(page.GetDlgItem(CDlgSetLogin::kHostList))->GetLBText(1), "自选 10.0.0.7:37479");
    page.Apply();
    page.DestroyWindow();
  }
  EXPECT_FALSE(std::filesystem::exists(share.path() / "L2Host.dat"));
  EXPECT_EQ(std::filesystem::file_size(share.path() / "Self" / "L2Host.dat"), 46u);
  const std::vector<CHostEntry> hosts = AppHostList().Copy();
  ASSERT_EQ(hosts.size(), 2u);
  EXPECT_EQ(hosts[1], (CHostEntry{"自选", "10.0.0.7", 37479, 0, 0}));  // the port typed
  EXPECT_EQ(GetProfileString("L2LB", "Address", ""), "10.0.0.7");
  EXPECT_EQ(GetProfileInt("L2LB", "Port", 0), 37479);

  std::filesystem::remove(share.path() / "Self" / "L2Host.dat");
  {
    CDlgSetLogin page;
    ASSERT_TRUE(page.Create(CDlgSetLogin::IDD, nullptr));
    page.m_selected = 0;
    runner.OnNextModal([](CWnd& w) -> INT_PTR {
      w.GetDlgItem(CDlgHost::kName)->SetWindowText("系统二");
      QTest::mouseClick(Item(w, IDOK), Qt::LeftButton);
      return IDCANCEL;
    });
    page.OnEditServer();
    page.Apply();
    page.DestroyWindow();
  }
  EXPECT_EQ(std::filesystem::file_size(share.path() / "L2Host.dat"), 46u);
  EXPECT_FALSE(std::filesystem::exists(share.path() / "Self" / "L2Host.dat"));
  EXPECT_EQ(AppHostList().Copy()[0].name, "系统二");
  EXPECT_TRUE(runner.Failures().empty());
  AppHostList().Replace({});
}

// Closing the page without Apply (the settings dialog's Cancel) writes nothing at all.
TEST(NetworkPageTest, ClosedWithoutApplyItWritesNothing) {
  TempDir share;
  SetSharedFolder(share.str() + "/");
  AppHostList().Replace({});
  WriteProfileString("L2LB", "Address", "127.0.0.1");
  WriteProfileInt("L2LB", "Port", 37479);
  WriteProfileInt("Socket", "UseProxy", 0);
  WriteProfileString("Socket", "ProxyPassword", "clear-old");
  CScriptedUiRunner runner;
  {
    CDlgSetLogin page;
    ASSERT_TRUE(page.Create(CDlgSetLogin::IDD, nullptr));
    AnswerHostDialog(runner, "local", "127.0.0.1", "9000");
    page.OnAddServer();
    auto& type = *static_cast<CComboBox*>(page.GetDlgItem(CDlgSetLogin::kType));
    type.SetCurSel(2);
    page.OnTypeChange();
    page.DestroyWindow();
  }
  EXPECT_EQ(GetProfileInt("L2LB", "Port", 0), 37479);
  EXPECT_EQ(GetProfileInt("Socket", "UseProxy", -1), 0);
  EXPECT_EQ(GetProfileString("Socket", "ProxyPassword", ""), "clear-old");
  EXPECT_TRUE(AppHostList().Copy().empty());
  EXPECT_FALSE(std::filesystem::exists(share.path() / "Self" / "L2Host.dat"));
  EXPECT_TRUE(runner.Failures().empty());
}

TEST(HostDialogTest, UnlistedPortIsShownAndKeptAndAListedOneIsTaken) {
  CScriptedUiRunner runner;
  CDlgHost dlg;
  dlg.m_port = 8080;
  dlg.m_protocol = 1;
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    auto& ports = *static_cast<CComboBox*>(w.GetDlgItem(CDlgHost::kPort));
    EXPECT_EQ(ports.GetCurSel(), -1);
    EXPECT_EQ(ports.GetWindowText(), "8080");
    EXPECT_EQ(static_cast<CDialog&>(w).IsDlgButtonChecked(CDlgHost::kHttp), 1u);
    QTest::mouseClick(Item(w, IDOK), Qt::LeftButton);
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_port, 8080);

  CDlgHost second;
  second.m_port = 80;
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    auto& ports = *static_cast<CComboBox*>(w.GetDlgItem(CDlgHost::kPort));
    EXPECT_EQ(ports.GetCurSel(), 1);
    QTest::keyClick(Item(w, CDlgHost::kPort), Qt::Key_Down);
    QTest::keyClick(Item(w, CDlgHost::kPort), Qt::Key_Down);
    EXPECT_EQ(ports.GetCurSel(), 3);
    QTest::mouseClick(Item(w, CDlgHost::kTcp), Qt::LeftButton);
    QTest::mouseClick(Item(w, IDOK), Qt::LeftButton);
    return IDCANCEL;
  });
  EXPECT_EQ(second.DoModal(), IDOK);
  EXPECT_EQ(second.m_port, 5188);
  EXPECT_EQ(second.m_protocol, 0);
  EXPECT_TRUE(runner.Failures().empty());
}

// The port typed is the port taken; one outside 1 to 65535 is refused with a message and the
// dialog stays open.
TEST(HostDialogTest, TypedPortIsTakenAndOneOutsideTheRangeIsRefused) {
  CScriptedUiRunner runner;
  const std::pair<const char*, int> taken[] = {{"37479", 37479}, {"9000", 9000}, {" 1 ", 1}, {"65535", 65535}};
  for (const auto& [typed, port] : taken) {
    CDlgHost dlg;
    dlg.m_port = 80;
    runner.OnNextModal([text = std::string(typed)](CWnd& w) -> INT_PTR {
      TypePort(w, text);
      QTest::mouseClick(Item(w, IDOK), Qt::LeftButton);
      return IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK) << typed;
    EXPECT_EQ(dlg.m_port, port) << typed;
  }
  for (const char* typed : {"", "0", "65536", "99999999999", "-1", "80a", "8 0"}) {
    CDlgHost dlg;
    std::string said;
    runner.OnNextModal([&runner, &said, text = std::string(typed)](CWnd& w) -> INT_PTR {
      TypePort(w, text);
      runner.OnNextModal([&said](CWnd& box) -> INT_PTR {
        if (auto* message = dynamic_cast<CMessageBox*>(&box)) said = message->GetText();
        return IDOK;
      });
      QTest::mouseClick(Item(w, IDOK), Qt::LeftButton);
      EXPECT_TRUE(w.ContinueModal()) << text;
      return IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << typed;
    EXPECT_EQ(said, kHostPortRefused) << typed;
    EXPECT_EQ(dlg.m_port, 0) << typed;
  }
  EXPECT_TRUE(runner.Failures().empty());
}

TEST(SpeedTestTextsTest, SpeedAndLoadTexts) {
  EXPECT_EQ(ProbeSpeedText(50, true), "很快(50ms)");
  EXPECT_EQ(ProbeSpeedText(51, true), "一般(51ms)");
  EXPECT_EQ(ProbeSpeedText(100, true), "一般(100ms)");
  EXPECT_EQ(ProbeSpeedText(101, true), "较慢(101ms)");
  EXPECT_EQ(ProbeSpeedText(-1, false), "正在测试...");
  EXPECT_EQ(ProbeSpeedText(30, false), "测试失败");
  EXPECT_EQ(ProbeLoadText(2000), "空闲(20%)");
  EXPECT_EQ(ProbeLoadText(4000), "一般(40%)");
  EXPECT_EQ(ProbeLoadText(4001), "较忙(40%)");
  EXPECT_EQ(ProbeLoadText(-1), "状态未知");
}

// Posts of the probes reach the dialog as the shell's host would post them.
class WindowPostingHost : public IConnectionHost {
 public:
  bool IsClosing() const override { return false; }
  void ShowStatus(const std::string&, int) override {}
  void PostSocketStatus(WPARAM, LPARAM) override {}
  void PostToWindow(WindowId window, UINT message, WPARAM w, LPARAM l) override { PostToWindowId(window, message, w, l); }
};

TEST(SpeedTestDialogTest, HostsThatDoNotAnswerFailAndNothingIsChosen) {
  WindowPostingHost host;
  SetConnectionHost(&host);
  CScriptedUiRunner runner;
  CDlgYXZZ dlg;
  dlg.AddProbe(std::make_unique<CProbeThread>(CHostEntry{"甲站", "127.0.0.1", FreeLoopbackPort(), 0, 1}));
  dlg.AddProbe(std::make_unique<CProbeThread>(CHostEntry{"", "127.0.0.1", FreeLoopbackPort(), 0, 1}));
  runner.OnNextModal([&](CWnd&) -> INT_PTR {
    CListCtrl& list = dlg.List();
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.GetItemText(1, 2) == "测试失败"; }, 60000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.GetItemText(0, 2) == "测试失败"; }, 60000));
    EXPECT_EQ(list.GetItemText(0, 1), "甲站");
    EXPECT_EQ(list.GetItemText(1, 1), fmt::format("127.0.0.1({})", dlg.Probe(1).Host().port));
    EXPECT_EQ(list.GetItemText(1, 3), "状态未知");
    // A host that answered in 51 ms at load 2000 reads as such.
    dlg.Probe(1).answered = 1;
    dlg.Probe(1).elapsedMs = 51;
    dlg.Probe(1).load = 2000;
    dlg.RefreshList();
    EXPECT_EQ(list.GetItemText(1, 2), "一般(51ms)");
    EXPECT_EQ(list.GetItemText(1, 3), "空闲(20%)");
    EXPECT_EQ(dlg.ChosenIndex(), 1);
    dlg.Probe(1).answered = 0;
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  SetConnectionHost(nullptr);
}

// A folder skin written for the test: the tip's background and a button of four states, red
// first: stacked (40 × 80) or, as the skin's hover buttons take it, side by side (192 × 20).
void InstallTipSkin(const std::filesystem::path& program, bool sideBySide = false) {
  const std::filesystem::path folder = program / "Skin" / "Tip";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "ZtSkin.xml")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zt_skin><StatusBar><SocketTip image=\"Tip.png\"/></StatusBar>"
         "<DlgZXGTip><ZXGTipBtn image=\"Btn.png\"/></DlgZXGTip></zt_skin>\n";
  QImage background(200, 60, QImage::Format_RGB32);
  background.fill(QColor(0, 40, 80));
  background.save(QString::fromStdString((folder / "Tip.png").string()));
  QImage button = sideBySide ? QImage(192, 20, QImage::Format_RGB32) : QImage(40, 80, QImage::Format_RGB32);
  button.fill(QColor(0, 0, 200));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < (sideBySide ? 48 : 40); ++x) button.setPixelColor(x, y, QColor(200, 0, 0));
  button.save(QString::fromStdString((folder / "Btn.png").string()));
  SetProgramFolder(program.string() + "/");
  FreeSkinManager();
  CSkinManager* m = GetSkinManager();
  m->SetFolderMode(true);
  m->SetCurrentSkinName("Tip");
  m->LoadSkinXml(GetSkinFolder() + "ZtSkin.xml");
}

using SocketTipTest = MainWindowFixture;

TEST_F(SocketTipTest, ReleaseOnTheButtonAsksForTheLoginDialog) {
  TempDir program;
  InstallTipSkin(program.path());
  CDlgSocketTip tip;
  ASSERT_TRUE(tip.Create(CDlgSocketTip::IDD, nullptr));
  EXPECT_EQ(tip.ButtonRect(), CRect(135, 35, 175, 55));  // a quarter of the 80-pixel image
  EXPECT_FALSE(tip.ShowIfArmed());
  tip.m_armed = 1;
  tip.ShowIfArmed();
  EXPECT_TRUE(tip.IsWindowVisible());
  const QImage shot = GrabWindow(tip);
  EXPECT_EQ(QColor(shot.pixel(137, 37)), QColor(200, 0, 0));  // the button's normal state, beside its text

  // Pressed, then released outside: nothing.
  tip.OnLButtonDown(0, CPoint(150, 40));
  tip.OnLButtonUp(0, CPoint(10, 80));
  Deliver();
  EXPECT_TRUE(posted.empty());
  EXPECT_TRUE(tip.IsWindowVisible());
  tip.OnLButtonDown(0, CPoint(150, 40));
  tip.OnLButtonUp(0, CPoint(150, 40));
  Deliver();
  EXPECT_EQ(posted, (std::vector<std::pair<UINT, WPARAM>>{{UM_SHOW_LOGIN, 0}}));
  EXPECT_FALSE(tip.IsWindowVisible());
  EXPECT_EQ(tip.m_armed, 0);
  tip.DestroyWindow();
  FreeSkinManager();
}

TEST_F(SocketTipTest, ASideBySideButtonImageGivesAButtonOfOneState) {
  TempDir program;
  InstallTipSkin(program.path(), true);
  CDlgSocketTip tip;
  ASSERT_TRUE(tip.Create(CDlgSocketTip::IDD, nullptr));
  EXPECT_EQ(tip.ButtonRect(), CRect(135, 35, 183, 55));  // a quarter of the 192-pixel width
  tip.m_armed = 1;
  tip.ShowIfArmed();
  const QImage shot = GrabWindow(tip);
  for (const int x : {137, 181}) EXPECT_EQ(QColor(shot.pixel(x, 37)), QColor(200, 0, 0)) << x;  // the normal state
  tip.DestroyWindow();
  FreeSkinManager();
}

}  // namespace
}  // namespace quotarium::test
