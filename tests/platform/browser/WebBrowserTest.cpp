// The browser window over the real web engine, against a real HTTP server on loopback.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/browser/WebBrowser.h"
#include "tests/support/HttpTestServer.h"

namespace quotarium::test {
namespace {

// Gives each test its own server, a popup holder and the browser as the holder's child. The
// browser's callbacks append to locations and loads, and the tests wait on those vectors while
// qWaitFor keeps the event loop running.
class WebBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(holder.Create(nullptr, "holder", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    ASSERT_TRUE(browser.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &holder, 1067));
    browser.onLocationChanged = [this](const std::string& a) { locations.push_back(a); };
    browser.onLoadFinished = [this](bool ok) { loads.push_back(ok); };
  }
  void TearDown() override {
    holder.DestroyWindow();
    // Deletions Qt has put off are carried out now, so that no widget of this test lives on into
    // the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // n counts the loads finished since SetUp, failed ones included, so a second navigation waits
  // with Loaded(2). False means that a minute passed without them.
  bool Loaded(std::size_t n = 1) {
    return QTest::qWaitFor([&] { return loads.size() >= n; }, 60000);
  }
  std::string Text() {
    // A marker no page here contains: it tells "no answer yet" from an empty text, and it is what
    // the caller gets after a timeout.
    std::string text = "\x01";
    browser.GetDocumentText([&](const std::string& t) { text = t; });
    QTest::qWaitFor([&] { return text != "\x01"; }, 60000);
    return text;
  }

  // Returns a copy made under the lock, so a test can search it while the handler goes on
  // appending.
  std::vector<HttpTestServer::Request> Requests() {
    std::lock_guard g(mutex);
    return requests;
  }

  // The mutex and the list are declared before server and so outlive it, because its handler uses
  // both.
  std::mutex mutex;
  std::vector<HttpTestServer::Request> requests;
  HttpTestServer server{[this](const HttpTestServer::Request& r) {
    {
      std::lock_guard g(mutex);
      requests.push_back(r);
    }
    if (r.target == "/go") return HttpTestServer::Redirect("/plain?_c=Case&x=1");
    if (r.target == "/silent") return std::string();
    // Matches by prefix because the redirect arrives here with a query attached.
    if (r.target.rfind("/plain", 0) == 0)
      return HttpTestServer::Ok("line one\nresult:'a~b'\n", "text/plain; charset=utf-8");
    return HttpTestServer::Ok("<html><body><p>页面</p></body></html>", "text/html; charset=utf-8");
  }};
  CWnd holder;
  CWebBrowser browser;
  std::vector<std::string> locations;
  std::vector<bool> loads;
};

TEST_F(WebBrowserTest, FollowsARedirectAndReadsThePagesText) {
  EXPECT_EQ(browser.GetLocationURL(), "");
  browser.Navigate(server.Url("/go"));
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(loads, std::vector<bool>{true});
  // The address as the page has it after the redirect, letter case kept.
  EXPECT_EQ(browser.GetLocationURL(), server.Url("/plain?_c=Case&x=1"));
  ASSERT_FALSE(locations.empty());
  EXPECT_EQ(locations.back(), server.Url("/plain?_c=Case&x=1"));
  EXPECT_EQ(Text(), "line one\nresult:'a~b'\n");
  browser.Navigate(server.Url("/page"));
  ASSERT_TRUE(Loaded(2));
  EXPECT_EQ(Text(), "页面");
}

TEST_F(WebBrowserTest, PostsItsDataWithTheHeadersGiven) {
  browser.Navigate(server.Url("/form"), "user=%E5%BC%A0&password=x",
                   "Content-Type: application/x-www-form-urlencoded\r\nX-Partner: 7");
  ASSERT_TRUE(Loaded());
  const std::vector<HttpTestServer::Request> seen = Requests();
  // Looked up by target and not by position, as the engine may send requests of its own.
  const auto posted = std::find_if(seen.begin(), seen.end(), [](const auto& r) { return r.target == "/form"; });
  ASSERT_NE(posted, seen.end());
  EXPECT_EQ(posted->method, "POST");
  EXPECT_EQ(posted->body, "user=%E5%BC%A0&password=x");
  EXPECT_NE(posted->headers.find("X-Partner: 7"), std::string::npos);
  EXPECT_NE(posted->headers.find("application/x-www-form-urlencoded"), std::string::npos);
}

TEST_F(WebBrowserTest, NothingReachesTheOwnerOnceTheWindowIsGone) {
  browser.Navigate(server.Url("/page"));
  ASSERT_TRUE(Loaded());
  browser.Navigate(server.Url("/silent"));
  // Once the server has seen the request, the load is surely under way when the window is
  // destroyed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.Targets().back() == "/silent"; }, 60000));
  // A text asked for and a load under way when the window goes.
  bool textCame = false;
  browser.GetDocumentText([&](const std::string&) { textCame = true; });
  browser.DestroyWindow();
  // Keeps the event loop turning so that a late callback has time to arrive; checked at once, the
  // expectations would prove nothing. The single load counted is that of /page.
  QTest::qWait(500);
  EXPECT_FALSE(textCame);
  EXPECT_EQ(loads.size(), 1u);
  EXPECT_EQ(browser.GetLocationURL(), "");
}

}  // namespace
}  // namespace quotarium::test
