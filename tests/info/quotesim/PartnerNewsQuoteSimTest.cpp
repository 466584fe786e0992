// The partner news client against quotesim's news interface: focus news by page and a stock's
// latest news, read as news lists; a partner item's article asked by its link.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <thread>
#include <vector>

#include "info/news/NewsApiThread.h"
#include "info/list/InfoListHost.h"
#include "info/news/NewsListXml.h"
#include "info/text/BlockInfoNet.h"
#include "panels/status/StatusNews.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"
#include "tools/quotesim/market/SimMarket.h"

namespace quotarium::test {
namespace {

using namespace std::chrono_literals;

// Drives a news client against the news interface of a started quotesim and checks the lists that
// come back. Requests are packed as byte buffers and queued. A reply reaches this window as a
// message, is parsed from XML and appended to lists, with its more-pages flag at the same index of
// more. WaitFor has to run the event loop meanwhile, and the tests then read lists by index, in
// the order in which they queued the requests.
struct NewsWindow : CWnd {
  std::vector<CNewsList> lists;
  std::vector<std::uint8_t> more;
  NewsWindow() {
    OnMessage(UM_INFO_PUSH, [this](WPARAM, LPARAM l) {
      const auto* r = dynamic_cast<const CNewsReply*>(reinterpret_cast<const CMessagePayload*>(l));
      if (r == nullptr) return LRESULT{0};
      CNewsList list;
      std::uint8_t morePages = 0;
      ReadNewsListXml(list.titles, list.links, list.contents, r->text, nullptr, nullptr, &morePages);
      lists.push_back(std::move(list));
      more.push_back(morePages);
      return LRESULT{0};
    });
    CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
  }
  bool WaitFor(std::size_t n) {
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (lists.size() < n && std::chrono::steady_clock::now() < end) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      std::this_thread::sleep_for(2ms);
    }
    return lists.size() >= n;
  }
};

CBuffer Request(std::uint32_t id, std::uint16_t category, std::uint16_t limit = 0, std::uint16_t page = 0) {
  CBuffer b;
  // The leading length counts the bytes after itself: 4 for the id and 2 for the category make 6.
  // The other categories add two shorts, limit and page, which makes 10.
  b.WriteInt(category == 700 ? 6 : 10);
  b.WriteInt(id);
  b.WriteShort(category);
  if (category != 700) {
    b.WriteShort(limit);
    b.WriteShort(page);
  }
  return b;
}

// quotesim with its news interface, the first Shanghai share of its market, and a news client
// whose replies reach a window.
class PartnerNewsQuoteSim : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const CSimSecurity& s : market.Securities())
      if (s.simClass == SimClass::kShare && s.market == 0 && share == 0) share = s.id;
    ASSERT_NE(server.NewsPort(), 0) << "quotesim's news interface did not start";
    news.SetHost("127.0.0.1:" + std::to_string(server.NewsPort()));
    news.SetReplyWindow(window.GetSafeHwnd());
  }

  const CSimMarket market{5, 120, 20101220};
  SecurityId share = 0;
  QuoteSimProcess server{5, 120, 20101220, 100000, {"--news-port", "0"}};
  // Declared before the client and so destroyed after it, as the client holds this window's handle
  // for its replies.
  NewsWindow window;
  CNewsApiThread news;
};

TEST_F(PartnerNewsQuoteSim, FocusPagesAndAStocksLatestNews) {
  news.QueueRequest(Request(0, 704, 5, 0));
  news.QueueRequest(Request(0, 701, 15, 5));
  news.QueueRequest(Request(share, 700));
  // An id without news still gets a reply, an empty list, so four replies can be awaited.
  news.QueueRequest(Request(2000001, 700));
  ASSERT_TRUE(window.WaitFor(4));
  EXPECT_EQ(window.lists[0].titles.size(), 5u);
  EXPECT_EQ(window.lists[0].links.size(), 5u);
  // Page 0 with five items has more behind it, while page 5 with fifteen is the last.
  EXPECT_EQ(window.more[0], 1);
  EXPECT_EQ(window.lists[1].titles.size(), 15u);  // the last page
  EXPECT_EQ(window.more[1], 0);
  EXPECT_EQ(window.lists[2].titles.size(), 5u);
  EXPECT_TRUE(window.lists[3].titles.empty());
  EXPECT_NE(window.lists[0].titles[0], window.lists[0].titles[1]);
}

// The holder's partner requests go to the news client.
struct ForwardingHost : IInfoListHost {
  CNewsApiThread* news = nullptr;
  void QueuePartnerRequest(const CBuffer& request) override { news->QueueRequest(request); }
};

TEST_F(PartnerNewsQuoteSim, APartnerItemsArticleComesByItsLinkWithoutTheFragment) {
  news.QueueRequest(Request(share, 700));
  ASSERT_TRUE(window.WaitFor(1));
  ASSERT_FALSE(window.lists[0].links.empty());

  ForwardingHost host;
  host.news = &news;
  SetInfoListHost(&host);
  CInfoItem item;
  item.category = 700;
  item.stockId = static_cast<std::int32_t>(share);
  // The link is one the server gave; the fragment is added here for the holder to leave out.
  item.link = window.lists[0].links[0] + "#comments";
  CBlockInfoNet holder(nullptr);
  holder.SetItem(item);
  holder.RequestText();
  // The host can go before the article comes: RequestText has already queued the request through
  // it, and the reply goes from the client to the window.
  SetInfoListHost(nullptr);
  ASSERT_TRUE(window.WaitFor(2));
  // An article comes back in the same form as a list, with its text as the one entry of contents.
  ASSERT_EQ(window.lists[1].contents.size(), 1u);
  EXPECT_NE(window.lists[1].contents[0].find("的正文"), std::string::npos) << window.lists[1].contents[0];
}

}  // namespace
}  // namespace quotarium::test
