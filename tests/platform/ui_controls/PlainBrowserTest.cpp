// The browser window over the plain engine (no web engine installed), against a real HTTP server.
#include <gtest/gtest.h>

#include <QTest>

#include <fstream>

#include "platform/ui/browser/WebBrowser.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestEnvironment.h"

namespace quotarium::test {
namespace {

// The event list grows by two with each finished load, an address and then a result, so the waits
// for 2, 4 and 6 entries and the indexes 3 and 5 depend on the order of the navigations.
TEST(PlainBrowserTest, ReadsHttpAndFilePagesAndTellsTheAddressThenTheLoad) {
  HttpTestServer server([](const std::string& target) {
    // Any target other than /a gets a 404, which is what later turns /missing into a failed load.
    return target == "/a" ? HttpTestServer::Ok("result:'u~p'\n", "text/plain") : std::string("HTTP/1.1 404 No\r\n\r\n");
  });
  TempDir dir;
  std::ofstream(dir.path() / "page.html") << "<p>本地</p>";
  CWnd holder;
  ASSERT_TRUE(holder.Create(nullptr, "holder", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
  CWebBrowser browser;
  ASSERT_TRUE(browser.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &holder, 1));
  std::vector<std::string> events;
  browser.onLocationChanged = [&](const std::string& a) { events.push_back("at " + a); };
  browser.onLoadFinished = [&](bool ok) { events.push_back(ok ? "loaded" : "failed"); };
  // The text comes through a callback that may run later, so "?" marks "not answered yet" and the
  // wait pumps events until it is replaced. A page whose text is just "?" would sit out the whole
  // minute.
  const auto text = [&] {
    std::string t = "?";
    browser.GetDocumentText([&](const std::string& s) { t = s; });
    QTest::qWaitFor([&] { return t != "?"; }, 60000);
    return t;
  };

  browser.Navigate(server.Url("/a"));
  EXPECT_TRUE(events.empty()) << "a load ends later, not inside Navigate";
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 2; }, 60000));
  EXPECT_EQ(events, (std::vector<std::string>{"at " + server.Url("/a"), "loaded"}));
  EXPECT_EQ(browser.GetLocationURL(), server.Url("/a"));
  EXPECT_EQ(text(), "result:'u~p'\n");

  const std::string file = "file://" + (dir.path() / "page.html").string();
  browser.Navigate(file);
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 4; }, 60000));
  EXPECT_EQ(events[3], "loaded");
  EXPECT_EQ(text(), "本地");

  browser.Navigate(server.Url("/missing"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 6; }, 60000));
  EXPECT_EQ(events[5], "failed");

  // A load asked for just before the window goes never arrives.
  browser.Navigate(server.Url("/a"));
  browser.DestroyWindow();
  // Keeps the event loop running for 200 ms, so that a late callback would have time to add a
  // seventh event.
  QTest::qWait(200);
  EXPECT_EQ(events.size(), 6u);
}

}  // namespace
}  // namespace quotarium::test
