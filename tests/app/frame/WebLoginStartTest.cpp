// The end of start-up: without a login page the connection starts at once; with one the web
// login window runs first, and closing it quits.
#include <gtest/gtest.h>

#include <QTest>

#include "net/dialogs/DlgXLogin.h"
#include "net/hosts/HostList.h"
#include "platform/sys/Profile.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/app/frame/FrameFixture.h"

namespace {

class WebLoginStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CHostEntry host;
    host.address = "127.0.0.2";
    host.port = 1;
    AppHostList().Replace({host});
    WriteProfileString("L2LB", "Address", "");
  }
  void TearDown() override {
    WriteProfileString("System", "LoginPage", "");
    WriteProfileString("System", "AccountInfoPage", "");
    AppHostList().Replace({});
  }
  // UM_CONNECTION 1 chose the probed host for the balancer.
  static bool Connecting() { return GetProfileString("L2LB", "Address", "") == "127.0.0.2"; }
};

TEST_F(WebLoginStartTest, WithoutALoginPageTheConnectionStartsAtOnce) {
  FrameFixture f;
  CScriptedUiRunner runner;
  f.frame->OnStartProbes();
  EXPECT_TRUE(QTest::qWaitFor([] { return Connecting(); }, 60000));
  EXPECT_EQ(runner.ModalCount(), 0);
}

TEST_F(WebLoginStartTest, TheLoginWindowComesFirstAndClosingItQuits) {
  for (const INT_PTR answer : {IDOK, IDCANCEL}) {
    FrameFixture f;
    WriteProfileString("System", "LoginPage", "http://127.0.0.1:9/stock/sother/kvoxLogin.html");
    WriteProfileString("System", "AccountInfoPage", "https://partner.example/kvox/?_c=user&_a=getUserInfo");
    CScriptedUiRunner runner;
    std::string caption;
    CRect window;
    runner.OnNextModal([&](CWnd& w) -> INT_PTR {
      caption = w.GetWindowText();
      // It cannot be resized: a new size is put back, at the screen's top-left corner.
      w.MoveWindow(200, 150, 700, 600);
      w.GetWindowRect(&window);
      return answer;
    });
    f.frame->OnStartProbes();
    EXPECT_EQ(caption, "登录");
    EXPECT_EQ(window, CRect(0, 0, CDlgXLogin::kWidth, CDlgXLogin::kHeight));
    QTest::qWait(200);
    // The window itself posts the connection once it has the account.
    EXPECT_FALSE(Connecting());
    EXPECT_EQ(f.app->m_pMainWnd == nullptr, answer == IDCANCEL);
    EXPECT_TRUE(runner.Failures().empty());
  }
}

TEST_F(WebLoginStartTest, AnAddressOfPlainHttpOffTheLoopbackIsRefusedWithAClearText) {
  struct Case {
    const char* login;
    const char* account;
    const char* text;
  };
  for (const Case& c : {Case{"http://partner.example/stock/sother/kvoxLogin.html", "https://partner.example/kvox/",
                             "登录页地址不安全，已拒绝打开：\nhttp://partner.example/stock/sother/kvoxLogin.html\n"
                             "只允许以 https:// 开头的地址（本机地址除外）。"},
                        Case{"https://partner.example/login", "http://10.0.0.1/kvox/?_c=user&_a=getUserInfo",
                             "账户信息地址不安全，已拒绝打开：\nhttp://10.0.0.1/kvox/?_c=user&_a=getUserInfo\n"
                             "只允许以 https:// 开头的地址（本机地址除外）。"},
                        Case{"https://partner.example/login", "", "未设置账户信息地址，无法登录。"}}) {
    FrameFixture f;
    WriteProfileString("System", "LoginPage", c.login);
    WriteProfileString("System", "AccountInfoPage", c.account);
    CScriptedUiRunner runner;
    std::string text;
    runner.OnNextModal([&](CWnd& w) -> INT_PTR {
      text = static_cast<CMessageBox&>(w).GetText();
      return IDOK;
    });
    f.frame->OnStartProbes();
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(runner.ModalCount(), 1) << "no login window after the refusal";
    QTest::qWait(200);
    EXPECT_FALSE(Connecting());
    EXPECT_NE(f.app->m_pMainWnd, nullptr) << "the terminal stays, without a connection";
  }
}

}  // namespace
