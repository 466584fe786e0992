/*
 * Follows news requests from their queued bytes to the reply message, then tests the list parser
 * and the HTTP response reader on their own. In the threaded tests CNewsApiThread takes a request,
 * asks the local test server and sends the result to ReplyWindow. Replies are noted only while the
 * event loop runs, which WaitFor sees to. A worker needs both its host and its reply window before
 * a request can be answered.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "info/news/NewsApiThread.h"
#include "info/news/NewsListXml.h"
#include "panels/status/StatusNews.h"
#include "platform/base/Encoding.h"
#include "tests/support/HttpTestServer.h"

namespace {

using namespace std::chrono_literals;

using TestHttpServer = quotarium::test::HttpTestServer;

// The main window's part: notes every reply.
struct ReplyWindow : CWnd {
  struct Reply {
    std::string text;
    std::int32_t id;
    std::int16_t category;
  };
  std::vector<Reply> replies;
  ReplyWindow() {
    OnMessage(UM_INFO_PUSH, [this](WPARAM, LPARAM l) {
      // The payload arrives as a bare number and is cast to its base first; the dynamic_cast then
      // passes over payloads of another type. The text is copied, so nothing noted here points
      // into the message.
      const auto* r = dynamic_cast<const CNewsReply*>(reinterpret_cast<const CMessagePayload*>(l));
      if (r != nullptr) replies.push_back({r->text, r->id, r->category});
      return LRESULT{0};
    });
    CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
  }
  // The limit is a ceiling for slow machines, not a fixed wait: the call returns as soon as n
  // replies are there. A test that expects no reply passes a short limit and waits it out.
  bool WaitFor(std::size_t n, std::chrono::milliseconds limit = 60s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (replies.size() < n && std::chrono::steady_clock::now() < end) {
      // Messages are delivered here; sleeping alone would never let a reply in.
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      std::this_thread::sleep_for(2ms);
    }
    return replies.size() >= n;
  }
};

CBuffer FocusRequest(std::uint32_t id, std::uint16_t category, std::uint16_t limit, std::uint16_t page) {
  CBuffer b;
  // The length counts what follows it, not itself: 4 for the id and 2 each for category, limit and
  // page.
  b.WriteInt(10);
  b.WriteInt(id);
  b.WriteShort(category);
  b.WriteShort(limit);
  b.WriteShort(page);
  return b;
}

CBuffer StockRequest(std::uint32_t id) {
  CBuffer b;
  b.WriteInt(6);
  b.WriteInt(id);
  b.WriteShort(700);
  return b;
}

// Takes the buffer by value because reading uses it up. Length, id and category must be read in
// this order, which leaves BuildTarget at the fields that follow, such as limit and page.
std::string Target(CBuffer request) {
  request.ReadInt();
  const std::uint32_t id = request.ReadInt();
  const std::uint16_t category = request.ReadShort();
  return CNewsApiThread::BuildTarget(request, id, category);
}

TEST(NewsApi, RequestsBecomeTheInterfacesAddresses) {
  // Pages count from 0 in a request and from 1 in the address: page 0 adds no "p" at all, and page
  // 3 becomes p=4.
  EXPECT_EQ(Target(FocusRequest(0, 701, 15, 0)), "/kvox/?_c=news&_a=getFocusNews&lmt=15&fmt=xml");
  EXPECT_EQ(Target(FocusRequest(0, 704, 5, 3)), "/kvox/?_c=news&_a=getFocusNews&lmt=5&fmt=xml&p=4");
  // The id's millions select the market and the last six digits are the code: 600000 gives
  // sh600000, 1000001 gives sz000001, and 2000001 leaves q empty.
  EXPECT_EQ(Target(StockRequest(600000)), "/kvox/?_c=news&_a=getLatestNews&q=sh600000&fmt=xml");
  EXPECT_EQ(Target(StockRequest(1000001)), "/kvox/?_c=news&_a=getLatestNews&q=sz000001&fmt=xml");
  EXPECT_EQ(Target(StockRequest(2000001)), "/kvox/?_c=news&_a=getLatestNews&q=&fmt=xml");
  CBuffer byAddress;
  byAddress.WriteInt(6 + 2 + 11);
  byAddress.WriteInt(7);
  byAddress.WriteShort(705);
  // The text is percent-encoded already and must go into q unchanged, not be encoded a second
  // time.
  byAddress.WriteString("http%3A%2F%2F");
  EXPECT_EQ(Target(std::move(byAddress)), "/kvox/?_c=news&_a=getNewsByUrl&q=http%3A%2F%2F&fmt=xml");
  CBuffer unknown;
  unknown.WriteInt(6);
  unknown.WriteInt(1);
  unknown.WriteShort(706);
  EXPECT_EQ(Target(std::move(unknown)), "");
}

TEST(NewsApi, QueuedRequestsAreAnsweredInOrderWithTheirIdsAsUtf8) {
  // The first answer declares GBK in its header, the others in their XML declaration or not at all.
  TestHttpServer server([](const std::string& target) {
    // p=2 is the request queued with page 1, so this answer ends up in replies[1], and the p=3
    // answer in replies[2].
    if (target.find("p=2") != std::string::npos)
      return TestHttpServer::Ok(Utf8ToGbk("<info><data><title>沪指</title></data></info>"), "text/xml; charset=GBK");
    if (target.find("p=3") != std::string::npos)
      return TestHttpServer::Ok(Utf8ToGbk("<?xml version=\"1.0\" encoding=\"gb2312\"?><info><data><title>深指</title></data></info>"));
    // Echoes the last three characters, such as "p=4", which also keeps the address's "&" out of
    // the XML.
    return TestHttpServer::Ok("<info><data><title>" + target.substr(target.size() - 3) + "</title></data></info>");
  });
  ReplyWindow window;
  CNewsApiThread news;
  news.SetHost(server.Host());
  news.SetReplyWindow(window.GetSafeHwnd());
  for (std::uint16_t page = 0; page < 6; ++page) news.QueueRequest(FocusRequest(100 + page, 701, 15, page));
  ASSERT_TRUE(window.WaitFor(6));
  const auto targets = server.Targets();
  ASSERT_EQ(targets.size(), 6u);
  EXPECT_EQ(targets[0], "/kvox/?_c=news&_a=getFocusNews&lmt=15&fmt=xml");
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(window.replies[i].id, static_cast<std::int32_t>(100 + i));
    EXPECT_EQ(window.replies[i].category, 701);
    if (i > 0) EXPECT_NE(targets[i].find("&p=" + std::to_string(i + 1)), std::string::npos) << targets[i];
  }
  // The literals here are UTF-8, so they are found only if the GBK bytes were converted on the
  // way.
  EXPECT_NE(window.replies[1].text.find("沪指"), std::string::npos);
  EXPECT_NE(window.replies[2].text.find("深指"), std::string::npos);
}

TEST(NewsApi, ASilentServerCostsOneTimeOutAndExitWaitsNoLonger) {
  // Atomic because the server's handler counts it up while the test sets it back further down.
  std::atomic<int> served{0};
  // The first request gets an empty string, which stands for silence, and later ones a proper
  // answer.
  TestHttpServer server([&](const std::string&) { return served++ == 0 ? std::string() : TestHttpServer::Ok("<info/>"); });
  ReplyWindow window;
  {
    CNewsApiThread news;
    news.SetLimits({.connectMs = 1000, .readMs = 400, .bodyLimit = 1 << 20});
    news.SetHost(server.Host());
    news.SetReplyWindow(window.GetSafeHwnd());
    news.QueueRequest(StockRequest(600000));
    news.QueueRequest(StockRequest(600001));
    ASSERT_TRUE(window.WaitFor(1));
    EXPECT_EQ(window.replies[0].id, 600001);  // the silent one ended without a reply

    // Makes the next request the silent one again.
    served = 0;
    news.QueueRequest(StockRequest(600002));
    while (server.Targets().size() < 3) std::this_thread::sleep_for(5ms);
    // The third target has been seen by now, so Stop comes while the worker is waiting for an
    // answer that will not come.
    const auto start = std::chrono::steady_clock::now();
    news.Stop();
    // One read time-out of 400 ms at most, however busy the machine: far from the ten seconds of
    // a read that took no limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5000ms);
  }
  // Lets in any message still waiting, so that the count below really proves the stopped request
  // sent none.
  QCoreApplication::processEvents();
  EXPECT_EQ(window.replies.size(), 1u);
}

TEST(NewsApi, NoHostOrAnOversizedAnswerEndsWithoutAReply) {
  // 2000 bytes of body against the limit of 1000 set below.
  TestHttpServer server([](const std::string&) { return TestHttpServer::Ok(std::string(2000, 'x')); });
  ReplyWindow window;
  CNewsApiThread news;
  news.SetReplyWindow(window.GetSafeHwnd());
  news.QueueRequest(StockRequest(600000));  // no host yet
  news.SetLimits({.connectMs = 1000, .readMs = 2000, .bodyLimit = 1000});
  // Most likely the worker has taken the request by then and dropped it; a worker that came to it
  // only after the host may ask for it as for any request in the queue.
  std::this_thread::sleep_for(100ms);
  news.SetHost(server.Host());
  news.QueueRequest(StockRequest(600001));
  const std::string second = "/kvox/?_c=news&_a=getLatestNews&q=sh600001&fmt=xml";
  while (server.Targets().empty() || server.Targets().back() != second) std::this_thread::sleep_for(5ms);
  // False is the wanted result here, after the full 300 ms.
  EXPECT_FALSE(window.WaitFor(1, 300ms));
  const std::vector<std::string> asked = server.Targets();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), second), 1) << "an oversized answer is not asked for again";
  // The second request, and possibly the first if the worker came to it late.
  EXPECT_LE(asked.size(), 2u);
}

TEST(NewsListXml, ReadsRowsContentAndPageMarks) {
  std::vector<std::string> titles, urls, contents;
  int pages = 0;
  std::int16_t count = 0;
  // Starts at a value that is neither 0 nor 1, so an untouched flag can be told from a written
  // one.
  std::uint8_t more = 7;
  const std::string xml =
      "<info><data><p>0</p><totalPages>6</totalPages><totalCount>88</totalCount>"
      "<row><title>一</title><url>u1</url></row><row><title>二</title><url>u2</url></row>"
      "<content>正文</content></data></info>";
  ASSERT_EQ(ReadNewsListXml(titles, urls, contents, xml, &pages, &count, &more), 1);
  EXPECT_EQ(titles, (std::vector<std::string>{"一", "二"}));
  EXPECT_EQ(urls.size(), 2u);
  EXPECT_EQ(contents, (std::vector<std::string>{"正文"}));
  EXPECT_EQ(pages, 6);
  EXPECT_EQ(count, 88);
  EXPECT_EQ(more, 7);  // "p" 0 leaves the flag

  // The row sits in a "data" inside another "data" and is still found. Results are added to the
  // vectors, not put in place of what they hold, so the titles now number three.
  ASSERT_EQ(ReadNewsListXml(titles, urls, contents, "<info><data><p>1</p><data><row><title>三</title></row></data></data></info>",
                            &pages, &count, &more),
            1);
  EXPECT_EQ(more, 1);
  EXPECT_EQ(titles.back(), "三");

  for (const char* bad : {"not xml", "<info/>", "<info><data></data></info>", "<other><data><p>1</p></data></other>"})
    EXPECT_EQ(ReadNewsListXml(titles, urls, contents, bad, &pages, &count, &more), 0) << bad;
  EXPECT_EQ(titles.size(), 3u);

  // A list cut after a UTF-8 lead byte, in a buffer that goes on past the text: what follows the
  // text's end is not read, so the list stays unclosed.
  const std::string text = "<info><data><title>x\xe6";
  // The lead byte \xe6 announces three bytes. A reader that trusted it would step over the end of
  // the text and come upon the closed title behind it.
  std::string cut = text + '\0' + "<title>越界</title></data></info>";
  // Shortening leaves the later bytes in the string's buffer, where an overrun would find them.
  cut.resize(text.size());
  EXPECT_EQ(ReadNewsListXml(titles, urls, contents, cut, &pages, &count, &more), 0);
  EXPECT_EQ(titles.size(), 3u);
}

TEST(HttpResponseReader, BodiesByLengthChunksOrClose) {
  struct Case {
    const char* bytes;
    bool closeAfter;
    CHttpResponseReader::State state;
    const char* body;
  };
  // The 3 and 2 byte chunks join to "abcde", and the extension after ";" is ignored. When the peer
  // closes, a body short of its stated length fails, while one with no stated length is complete.
  // 99999 is over the reader's limit of 1000 and fails on the headers alone.
  const Case cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc", false, CHttpResponseReader::kDone, "abc"},
      {"HTTP/1.1 200 OK\r\ncontent-length: 5\r\n\r\nabc", true, CHttpResponseReader::kFailed, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2;x=1\r\nde\r\n0\r\n\r\n", false,
       CHttpResponseReader::kDone, "abcde"},
      {"HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\nto the end", true, CHttpResponseReader::kDone, "to the end"},
      {"HTTP/1.1 200 OK\r\nContent-Length: 99999\r\n\r\n", false, CHttpResponseReader::kFailed, ""},
      {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, CHttpResponseReader::kFailed, ""},
      {"SMTP ready\r\n\r\n", false, CHttpResponseReader::kFailed, ""},
      {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, CHttpResponseReader::kFailed, ""},
  };
  for (const Case& c : cases) {
    CHttpResponseReader reader(1000);
    const std::string bytes = c.bytes;
    CHttpResponseReader::State state = CHttpResponseReader::kMore;
    // Byte by byte, as a slow peer sends them.
    for (std::size_t i = 0; i < bytes.size() && state == CHttpResponseReader::kMore; ++i)
      state = reader.Feed(std::string_view(bytes).substr(i, 1));
    // Closing matters only to a reader that still wants more; a finished or failed state stands.
    if (c.closeAfter && state == CHttpResponseReader::kMore) state = reader.Finish();
    EXPECT_EQ(state, c.state) << c.bytes;
    if (state == CHttpResponseReader::kDone) EXPECT_EQ(reader.Response().body, c.body);
  }
}

}  // namespace
