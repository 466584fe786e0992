// The web login window with the real web engine against a real HTTP server on loopback: the
// partner's login page, its form posted as a person posts it, the session cookie, and the
// account answer read from the page the form led to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "net/dialogs/DlgXLogin.h"
#include "net/login/WebLogin.h"
#include "net/protocol/DataSocketHost.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Profile.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/support/HttpTestServer.h"

namespace quotarium::test {
namespace {

constexpr char kAccountTarget[] = "/kvox/?_c=user&_a=getUserInfo";

// The partner: a login page whose form posts back to it; the right pair gets a session cookie
// and goes on to the account-information address (or to `leadsTo`), which answers `answer` to
// that session only, after `answerDelayMs`.
struct Partner {
  std::string answer = "{status:1,\r\nresult:'zhang~s3cret'}\r\n";
  std::string leadsTo = kAccountTarget;
  std::atomic<int> answerDelayMs{0};
  std::atomic<int> accountAnswers{0};
  HttpTestServer server{[this](const HttpTestServer::Request& r) { return Answer(r); }};

  std::string Answer(const HttpTestServer::Request& r) {
    if (r.target == "/login" && r.method == "GET")
      return HttpTestServer::Ok(
          "<!DOCTYPE html><html><head><meta charset='utf-8'></head><body><form method='post' action='/login'>"
          "<input id='user' name='user'><input id='password' name='password' type='password'>"
          "<button id='go' type='submit'>登录</button></form></body></html>",
          "text/html; charset=utf-8");
    if (r.target == "/login") {
      if (r.body != "user=zhang&password=s3cret") return HttpTestServer::Ok("<p>wrong</p>", "text/html");
      return HttpTestServer::Redirect(leadsTo, "Set-Cookie: sid=42; Path=/\r\n");
    }
    if (r.target.rfind("/kvox/", 0) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(answerDelayMs.load()));
      ++accountAnswers;
      const bool session = r.headers.find("sid=42") != std::string::npos;
      return HttpTestServer::Ok(session ? answer : "{status:0}\r\n", "text/plain; charset=utf-8");
    }
    return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  }
};

// The main window as the login reaches it: notes what is posted to it.
class WebLoginWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(main.Create(nullptr, "main", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
    main.OnMessage(UM_CONNECTION, [this](WPARAM w, LPARAM l) -> LRESULT {
      posted.emplace_back(w, l);
      return 0;
    });
    app.m_pMainWnd = &main;
    CurrentWebAccount() = {};
    WriteProfileString("System", "LoginPage", partner.server.Url("/login"));
    WriteProfileString("System", "AccountInfoPage", partner.server.Url(kAccountTarget));
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static QWebEngineView* View(CDlgXLogin& login) { return login.GetWidget()->findChild<QWebEngineView*>(); }

  static bool PageShows(CDlgXLogin& login, const std::string& target, int ms = 60000) {
    return QTest::qWaitFor([&] { return login.Browser().GetLocationURL().find(target) != std::string::npos; }, ms);
  }

  // Runs the script in the page and waits until it has run.
  static void RunScript(CDlgXLogin& login, const QString& script) {
    bool ran = false;
    View(login)->page()->runJavaScript(script, [&ran](const QVariant&) { ran = true; });
    if (!QTest::qWaitFor([&] { return ran; }, 60000)) ADD_FAILURE() << "the page did not run " << script.toStdString();
  }

  // Fills the form and posts it, as a person would.
  static void SubmitForm(CDlgXLogin& login, const char* user = "zhang", const char* password = "s3cret") {
    View(login)->page()->runJavaScript(QString("document.getElementById('user').value='%1';"
                                               "document.getElementById('password').value='%2';"
                                               "document.getElementById('go').click();")
                                           .arg(user, password));
  }

  // Runs the login window; step runs inside its modal loop with the window at the login page, and
  // then the loop goes on until the window ends or seconds pass. The window's result.
  INT_PTR Run(CDlgXLogin& login, const std::function<void(CDlgXLogin&)>& step, int seconds = 60) {
    runner.OnNextModal([&, step, seconds](CWnd& w) -> INT_PTR {
      if (!PageShows(login, "/login")) ADD_FAILURE() << "the login page did not load";
      if (!QTest::qWaitFor([&] { return View(login)->page()->isLoading() == false; }, 60000))
        ADD_FAILURE() << "the login page kept loading";
      const HWND h = w.m_hWnd;
      step(login);
      QTest::qWaitFor([&] { return !IsWindow(h) || !w.ContinueModal(); }, seconds * 1000);
      // A window that went with its owner ends as the real loop ends it.
      return IsWindow(h) ? kStillOpen : IDCANCEL;
    });
    return login.DoModal();
  }

  static constexpr INT_PTR kStillOpen = 999;
  CWinApp app;
  CWnd main;
  std::vector<std::pair<WPARAM, LPARAM>> posted;
  Partner partner;
  CScriptedUiRunner runner;
};

TEST_F(WebLoginWindowTest, TheFormLeadsToTheAccountWhichIsStoredWithoutItsApostrophe) {
  CDlgXLogin login(&main);
  bool shownAtTheAccount = true;
  const INT_PTR result = Run(login, [&](CDlgXLogin& l) {
    SubmitForm(l);
    if (PageShows(l, kAccountTarget)) shownAtTheAccount = l.IsWindowVisible() != 0;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_FALSE(shownAtTheAccount) << "the account answer holds the password: it is not shown";
  EXPECT_EQ(CurrentWebAccount().user, "zhang");
  EXPECT_EQ(CurrentWebAccount().password, "s3cret");
  QApplication::processEvents();
  EXPECT_EQ(posted, (std::vector<std::pair<WPARAM, LPARAM>>{{1, 1}}));
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(WebLoginWindowTest, TwoAccountLinesStoreTheLaterAndConnectTwice) {
  partner.answer = "result:'first~one'\r\nnoise\r\nresult:'second~two'\r\n";
  CDlgXLogin login(&main);
  EXPECT_EQ(Run(login, [](CDlgXLogin& l) { SubmitForm(l); }), IDOK);
  EXPECT_EQ(CurrentWebAccount().user, "second");
  EXPECT_EQ(CurrentWebAccount().password, "two");
  QApplication::processEvents();
  EXPECT_EQ(posted, (std::vector<std::pair<WPARAM, LPARAM>>{{1, 1}, {1, 1}}));
}

TEST_F(WebLoginWindowTest, AnAddressThatDiffersOnlyInLetterCaseIsNoLogin) {
  partner.leadsTo = "/kvox/?_c=User&_a=getUserInfo";
  CDlgXLogin login(&main);
  bool visible = false;
  const INT_PTR result = Run(login, [&](CDlgXLogin& l) {
    SubmitForm(l);
    // The address is judged when it shows, the page once it has loaded.
    EXPECT_TRUE(PageShows(l, "_c=User"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !View(l)->page()->isLoading(); }, 60000));
    QApplication::processEvents();
    visible = l.IsWindowVisible() != 0;
    // Then the user closes the window and quits.
    runner.OnNextModal([](CWnd&) -> INT_PTR { return IDOK; });
    l.OnCancel();
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(visible);
  EXPECT_EQ(partner.accountAnswers.load(), 1);  // loaded in the window, not taken as the account
  EXPECT_TRUE(CurrentWebAccount().user.empty());
  QApplication::processEvents();
  EXPECT_TRUE(posted.empty());
}

TEST_F(WebLoginWindowTest, EscAsksWhetherToQuitAndCancelKeepsTheWindowWhileEnterPostsTheForm) {
  CDlgXLogin login(&main);
  std::vector<std::string> questions;
  bool openAfterCancel = false;
  const INT_PTR result = Run(login, [&](CDlgXLogin& l) {
    View(l)->setFocus();
    QWidget* keys = View(l)->focusProxy();
    runner.OnNextModal([&](CWnd& box) -> INT_PTR {
      questions.push_back(static_cast<CMessageBox&>(box).GetText());
      return IDCANCEL;
    });
    QTest::keyClick(keys, Qt::Key_Escape);
    openAfterCancel = l.ContinueModal() && l.IsWindowVisible();
    // Enter in the password field posts the form; the window does not take it as its own OK.
    RunScript(l,
              "document.getElementById('user').value='zhang';document.getElementById('password').value='s3cret';"
              "document.getElementById('password').focus();");
    QTest::keyClick(keys, Qt::Key_Return);
  });
  EXPECT_EQ(questions, std::vector<std::string>{"是否要退出该软件？"});
  EXPECT_TRUE(openAfterCancel);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(CurrentWebAccount().user, "zhang");
}

TEST_F(WebLoginWindowTest, AnAnswerWithoutTheAccountBringsTheLoginPageBack) {
  partner.answer = "{status:0,\r\nmsg:'busy'}\r\n";
  CDlgXLogin login(&main);
  std::vector<std::string> messages;
  bool backAtTheLogin = false;
  const INT_PTR result = Run(login, [&](CDlgXLogin& l) {
    runner.OnNextModal([&](CWnd& box) -> INT_PTR {
      messages.push_back(static_cast<CMessageBox&>(box).GetText());
      return IDOK;
    });
    SubmitForm(l);
    QTest::qWaitFor([&] { return !messages.empty(); }, 60000);
    backAtTheLogin = PageShows(l, "/login") && l.IsWindowVisible();
    runner.OnNextModal([](CWnd&) -> INT_PTR { return IDOK; });
    l.OnCancel();
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(messages, std::vector<std::string>{"未能读取账户信息，请重新登录。"});
  EXPECT_TRUE(backAtTheLogin);
  EXPECT_TRUE(posted.empty());
}

TEST_F(WebLoginWindowTest, QuittingOrLosingTheMainWindowWhileTheAccountLoadsPostsNothingLater) {
  const auto accountAsks = [&] {
    const std::vector<std::string> targets = partner.server.Targets();
    return std::count_if(targets.begin(), targets.end(),
                         [](const std::string& t) { return t.rfind("/kvox/", 0) == 0; });
  };
  for (const bool loseTheMainWindow : {false, true}) {
    partner.answerDelayMs = 1500;
    posted.clear();
    CWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, "owner", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
    owner.OnMessage(UM_CONNECTION, [this](WPARAM w, LPARAM l) -> LRESULT {
      posted.emplace_back(w, l);
      return 0;
    });
    auto login = std::make_unique<CDlgXLogin>(&owner);
    const auto asked = accountAsks();
    const INT_PTR result = Run(*login, [&](CDlgXLogin& l) {
      SubmitForm(l);
      // The form is posted; the account answer is on its way.
      EXPECT_TRUE(QTest::qWaitFor([&] { return accountAsks() > asked; }, 60000));
      if (loseTheMainWindow) {
        owner.DestroyWindow();
      } else {
        runner.OnNextModal([](CWnd&) -> INT_PTR { return IDOK; });
        l.OnCancel();
      }
    });
    EXPECT_EQ(result, IDCANCEL) << loseTheMainWindow;
    login.reset();
    // The partner has answered; the answer then finds no window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return partner.accountAnswers.load() == accountAsks(); }, 60000));
    QTest::qWait(200);
    EXPECT_TRUE(posted.empty()) << loseTheMainWindow;
    EXPECT_TRUE(CurrentWebAccount().user.empty()) << loseTheMainWindow;
    owner.DestroyWindow();
  }
}

}  // namespace
}  // namespace quotarium::test
