// The slide tab: the open page between the bars, the bars sliding over one step a timer tick after a
// click, the layout after a resize, what it paints without pages, and the pages' requests.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/util/ColorScheme.h"
#include "net/protocol/ProxySocket.h"
#include "net/series/SeriesRequest.h"
#include "panels/slidetab/BlockSlideTab.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRunner.h"
#include "skin/core/SkinManager.h"
#include "tests/panels/fakes/PopupSkin.h"

namespace quotarium::test {
namespace {

constexpr int kBar = 25;

class SlideTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "slide", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 400), nullptr, 0));
  }
  void TearDown() override {
    tab.DestroyWindow();
    parent.DestroyWindow();
  }
  // Three pages added before the window exists, laid out at 300 x 400.
  void MakeThree() {
    for (const char* title : {"我的条件", "技术指标", "基本面"}) {
      auto page = std::make_unique<CBlockWnd>(nullptr);
      pages.push_back(page.get());
      tab.AddPage(title, std::move(page));
    }
    ASSERT_TRUE(tab.Create(&parent));
    tab.MoveWindow(0, 0, 300, 400);
    Shot();
  }
  QImage Shot() {
    tab.Invalidate();
    tab.UpdateWindow();
    return GrabWindow(tab);
  }
  CRect PageRect(int i) const {
    CRect r;
    pages[static_cast<std::size_t>(i)]->GetWindowRect(&r);
    tab.ScreenToClient(&r);
    return r;
  }
  std::vector<bool> Visible() const {
    std::vector<bool> v;
    for (CBlockWnd* p : pages) v.push_back(p->IsWindowVisible() != 0);
    return v;
  }
  // Whether the closed arrow of a bar with its top at y is on screen: the arrow's brightest pixel.
  bool ArrowAt(const QImage& shot, int top) const {
    const CImage* arrow = GetSkinManager()->GetImage("BlockSlideTab", "ArrowDown", "image");
    int bx = 0, by = 0, best = -1;
    for (int y = 0; y < arrow->GetHeight(); ++y)
      for (int x = 0; x < arrow->GetWidth(); ++x) {
        const COLORREF c = arrow->GetPixel(x, y);
        const int light = GetRValue(c) + GetGValue(c) + GetBValue(c);
        if (c != GetSkinManager()->GetTransparentColor() && light > best) best = light, bx = x, by = y;
      }
    const QRgb p = shot.pixel(bx, top + (kBar - arrow->GetHeight()) / 2 + by);
    return RGB(qRed(p), qGreen(p), qBlue(p)) == arrow->GetPixel(bx, by);
  }

  PopupSkin skin;
  CWnd parent;
  CBlockSlideTab tab{nullptr};
  std::vector<CBlockWnd*> pages;
};

TEST_F(SlideTabTest, TheLastPageOpensAndAClickSlidesTheBarsBelowItDownOneStepATick) {
  MakeThree();
  EXPECT_EQ(tab.m_bar.m_nSelected, 2);
  EXPECT_EQ(PageRect(2), CRect(0, 3 * kBar, 300, 400));
  EXPECT_TRUE(pages[2]->IsWindowVisible());

  tab.OnLButtonUp(0, 10, 10);  // the first bar
  ASSERT_TRUE(tab.IsSliding());
  EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false}));
  // The two bars that change sides move down one bar height a step, from where they were.
  std::vector<int> tops;
  QImage shot = GrabWindow(tab);
  EXPECT_TRUE(ArrowAt(shot, 2 * kBar));
  EXPECT_TRUE(ArrowAt(shot, 3 * kBar));
  tops.push_back(tab.SlideBlock().top);
  tab.OnTimer(CBlockSlideTab::kSlideTimer);
  shot = GrabWindow(tab);
  EXPECT_TRUE(ArrowAt(shot, 3 * kBar));
  EXPECT_TRUE(ArrowAt(shot, 4 * kBar));
  EXPECT_EQ(tab.SlideBlock(), CRect(0, kBar, 300, 5 * kBar));
  int ticks = 1;
  while (tab.IsSliding() && ticks < 40) tab.OnTimer(CBlockSlideTab::kSlideTimer), ++ticks;
  // (step + 1) * 25 < 325: twelve steps, the first at the click, and a tick that lays it out.
  EXPECT_EQ(ticks, 12);
  EXPECT_EQ(PageRect(0), CRect(0, kBar, 300, 400 - 2 * kBar));
  EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(tab.m_bar.m_items[1].bar, CRect(0, 350, 300, 375));
  EXPECT_EQ(tab.m_bar.m_items[2].bar, CRect(0, 375, 300, 400));
  shot = GrabWindow(tab);
  EXPECT_TRUE(ArrowAt(shot, 350));
  EXPECT_TRUE(ArrowAt(shot, 375));

  // The open bar: nothing more happens.
  tab.OnLButtonUp(0, 10, 10);
  EXPECT_FALSE(tab.IsSliding());
  EXPECT_EQ(tab.m_bar.m_nSelected, 0);

  // A click during a slide finishes it first: the second page was open when the first is clicked.
  tab.OnLButtonUp(0, 10, 360);
  ASSERT_TRUE(tab.IsSliding());
  tab.OnLButtonUp(0, 10, 10);
  EXPECT_EQ(tab.m_bar.m_nPrevious, 1);
  EXPECT_EQ(tab.m_bar.m_nSelected, 0);
  while (tab.IsSliding()) tab.OnTimer(CBlockSlideTab::kSlideTimer);
  EXPECT_EQ(PageRect(0), CRect(0, kBar, 300, 350));
}

TEST_F(SlideTabTest, AResizeMovesTheOpenPageAndBarsNeverHighlight) {
  MakeThree();
  tab.OnLButtonUp(0, 10, kBar + 5);  // the second bar: the third slides down
  while (tab.IsSliding()) tab.OnTimer(CBlockSlideTab::kSlideTimer);
  tab.MoveWindow(0, 0, 240, 300);
  // top + k * H to bottom - (n - k) * H with k = 2, n = 3.
  EXPECT_EQ(PageRect(1), CRect(0, 2 * kBar, 240, 300 - kBar));
  const QImage before = Shot();
  tab.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 290));
  tab.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
  EXPECT_EQ(GrabWindow(tab), before);
}

// A page that asks the server with a request of its own, as a quote list does.
class AskingPage : public CBlockWnd {
 public:
  AskingPage() : CBlockWnd(nullptr) { m_nRequestType = 23239; }
};

TEST_F(SlideTabTest, ThePagesAskWhenThePageIsActivatedOrRefreshedAndGiveTheirRequestsBack) {
  CProxySocket socket;
  SetSeriesSocket(&socket);
  for (const char* title : {"沪深A股", "分时走势"}) {
    auto page = std::make_unique<AskingPage>();
    pages.push_back(page.get());
    tab.AddPage(title, std::move(page));
  }
  ASSERT_TRUE(tab.Create(&parent));
  tab.MoveWindow(0, 0, 300, 400);
  const auto requests = [this] {
    std::vector<CPanelRequest*> r;
    for (CBlockWnd* page : pages) r.push_back(page->GetPanelRequest());
    return r;
  };
  const auto allQueued = [&] {
    const std::vector<CPanelRequest*> r = requests();
    return std::all_of(r.begin(), r.end(),
                       [](const CPanelRequest* q) { return q != nullptr && q->state == kRequestQueued; });
  };
  tab.Refresh();
  EXPECT_TRUE(allQueued());
  // A new session starts without the requests of the old one, and the page is activated again:
  // the closed page as well as the open one asks again.
  socket.ClearRequests();
  ASSERT_EQ(requests(), (std::vector<CPanelRequest*>{nullptr, nullptr}));
  tab.OnPageActivate();
  EXPECT_TRUE(allQueued());
  // The page goes: the requests are given back.
  const std::vector<CPanelRequest*> given = requests();
  tab.CancelRequest();
  EXPECT_EQ(requests(), (std::vector<CPanelRequest*>{nullptr, nullptr}));
  for (const CPanelRequest* request : given)
    if (request != nullptr) EXPECT_EQ(request->state, kRequestCancel);
  SetSeriesSocket(nullptr);
}

TEST_F(SlideTabTest, WithoutPagesOnlyTheSideBordersArePainted) {
  ASSERT_TRUE(tab.Create(&parent));
  tab.MoveWindow(0, 0, 100, 80);
  const QImage shot = Shot();
  const COLORREF border = GetColorScheme()[63];
  const auto at = [&shot](int x, int y) {
    const QRgb p = shot.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
  };
  for (int y : {0, 40, 79}) {
    EXPECT_EQ(at(0, y), border) << y;
    EXPECT_EQ(at(99, y), border) << y;
  }
  // No top or bottom line, no bar: the page's ground.
  for (int y : {0, 40, 79}) EXPECT_EQ(at(50, y), GetColorScheme()[0]) << y;
  ASSERT_NE(GetColorScheme()[0], border);
}

}  // namespace
}  // namespace quotarium::test
