// The panel base under a fake owner view and page node: the data road, the layout menu, the
// window plumbing and the background modes.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/protocol/ProxySocket.h"
#include "net/series/SeriesKinds.h"
#include "net/series/SeriesRequest.h"
#include "panels/small/BlockEmpty.h"
#include "panels/small/BlockGridGuide.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiRunner.h"
#include "tests/panels/fakes/PanelFakes.h"

namespace quotarium::test {
namespace {

TEST(PanelLive, ReplayInactivePageAndFrameIndexMatrix) {
  struct Case {
    bool replay, pageActive;
    int frameIndex;
    bool parentShowsIt;
    bool live;
  };
  const Case cases[] = {{false, true, -1, false, true},  {true, true, -1, false, false},
                        {false, false, -1, false, false}, {false, true, 0, true, true},
                        {false, true, 0, false, false},   {true, true, 0, true, false}};
  for (const Case& c : cases) {
    FakeOwnerView view;
    view.pageActive = c.pageActive;
    CBlockEmpty parent(nullptr);
    CBlockEmpty panel(nullptr);
    panel.m_pOwnerView = &view;
    panel.m_bInReplay = c.replay;
    panel.m_nFrameIndex = c.frameIndex;
    if (c.frameIndex >= 0) panel.m_pParentBlock = &parent;
    parent.m_pCurrentSubPanel = c.parentShowsIt ? &panel : nullptr;
    EXPECT_EQ(static_cast<bool>(panel.IsLive()), c.live)
        << c.replay << c.pageActive << c.frameIndex << c.parentShowsIt;
  }
  CBlockEmpty orphan(nullptr);
  orphan.m_nFrameIndex = 0;
  EXPECT_FALSE(orphan.IsLive());
}

// A panel that asks with its own request.
class AskingPanel : public CBlockWnd {
 public:
  AskingPanel() : CBlockWnd(nullptr) { m_nRequestType = 21239; }
  BOOL OnReply(CBuffer&) override { return ++replies, TRUE; }
  int replies = 0;
};

TEST(PanelRequest, QueuedOnceDetachedOnCancelAndDestroyedPanelDropsTheReply) {
  CProxySocket socket;
  SetSeriesSocket(&socket);
  auto* panel = new AskingPanel;
  panel->RequestData();
  CPanelRequest* request = panel->GetPanelRequest();
  ASSERT_NE(request, nullptr);
  panel->RequestData();
  EXPECT_EQ(panel->GetPanelRequest(), request);
  EXPECT_EQ(request->state, kRequestQueued);
  EXPECT_EQ(request->owner, &socket);

  delete panel;  // the request stays with the socket, detached
  EXPECT_EQ(request->state, kRequestCancel);
  EXPECT_EQ(request->GetClient(), nullptr);
  CBuffer body;
  body.WriteShort(0);
  request->OnReply(CPacketHeader{}, body);
  EXPECT_EQ(request->state, kRequestCancel);
  SetSeriesSocket(nullptr);
}

TEST(PanelRequest, NothingInReplayAndNothingWithoutSocket) {
  AskingPanel panel;
  panel.RequestData();
  EXPECT_EQ(panel.GetPanelRequest(), nullptr);
  CProxySocket socket;
  SetSeriesSocket(&socket);
  panel.m_bInReplay = TRUE;
  panel.RequestData();
  EXPECT_EQ(panel.GetPanelRequest(), nullptr);
  panel.m_bInReplay = FALSE;
  panel.RequestData();
  CPanelRequest* request = panel.GetPanelRequest();
  ASSERT_NE(request, nullptr);
  panel.m_bInReplay = TRUE;
  panel.CancelRequest();  // ignored in replay
  EXPECT_EQ(panel.GetPanelRequest(), request);
  panel.m_bInReplay = FALSE;
  panel.CancelRequest();
  EXPECT_EQ(panel.GetPanelRequest(), nullptr);
  EXPECT_EQ(request->state, kRequestCancel);
  SetSeriesSocket(nullptr);
}

TEST(PanelStock, SameIdDoesNotReachChildren) {
  CBlockEmpty panel(nullptr);
  auto* child = new CBlockEmpty(nullptr);
  panel.m_children.push_back(child);
  EXPECT_TRUE(panel.SetStock(5, nullptr));
  EXPECT_EQ(child->m_nStockId, 5);
  child->m_nStockId = 1;
  EXPECT_TRUE(panel.SetStock(5, nullptr));
  EXPECT_EQ(child->m_nStockId, 1);
}

TEST(PanelMenu, NoMenuWithoutLayoutEditAndFixItemFollowsTheSplit) {
  FakePageNode node;
  CBlockEmpty panel(&node);
  CMenu plain;
  plain.CreatePopupMenu();
  g_bLayoutEdit = FALSE;
  EXPECT_FALSE(panel.BuildContextMenu(&plain, 0, 0));
  EXPECT_EQ(plain.GetMenuItemCount(), 0u);

  struct Case {
    CSplitPlacement placement;
    const char* text;  // null: no item
  };
  const Case cases[] = {{{false, true, 0, 0, 0}, nullptr},
                        {{true, true, 0, 0, 0}, "固定窗口"},
                        {{true, true, 0, 50, 0}, "下边窗口已经固定"},
                        {{true, true, 1, 50, 0}, "右边窗口已经固定"},
                        {{true, true, 2, 50, 0}, nullptr},
                        {{true, false, 0, 50, 0}, "上边窗口已经固定"},
                        {{true, false, 1, 50, 0}, "左边窗口已经固定"},
                        {{true, false, 1, 0, 30}, "固定窗口"}};
  g_bLayoutEdit = TRUE;
  for (const Case& c : cases) {
    node.placement = c.placement;
    CMenu menu;
    menu.CreatePopupMenu();
    ASSERT_TRUE(panel.BuildContextMenu(&menu, 0, 0));
    std::string text;
    const bool has = menu.GetMenuString(57102, text, MF_BYCOMMAND) > 0;
    EXPECT_EQ(has, c.text != nullptr) << c.placement.splitKind << c.placement.firstCell;
    if (c.text != nullptr) {
      EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(menu.GetMenuItemID(0), 57103u);
  }
  g_bLayoutEdit = FALSE;
  EXPECT_TRUE(panel.OnMenuCommand(57102, 0));
  EXPECT_EQ(node.toggles, 1);
  EXPECT_TRUE(panel.OnMenuCommand(56996, 0));
  EXPECT_EQ(panel.m_borders[2], 1);
  EXPECT_TRUE(panel.OnMenuCommand(57104, 0));
  EXPECT_EQ(panel.m_nFollowFlags, 2);
  EXPECT_FALSE(panel.OnMenuCommand(12345, 0));
}

// An image of the given size, top rows (or left columns) up to split in colour a, the rest b.
CImage Striped(int w, int h, bool rows, int split, COLORREF a, COLORREF b) {
  CImage image;
  image.Create(w, h, 32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.SetPixel(x, y, (rows ? y : x) < split ? a : b);
  return image;
}

struct Canvas {
  QImage image{40, 40, QImage::Format_RGB32};
  CDC dc;
  Canvas() {
    image.fill(Qt::black);
    dc.AttachImage(&image);
  }
  COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
};

TEST(PanelBackground, ModesOneAndTwoLimitTheImageAndModeThreeDrawsNothing) {
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0);
  CBlockEmpty panel(nullptr);
  panel.m_rcDraw = CRect(0, 0, 40, 40);

  // Tall image: mode 1 takes only the panel's height of it.
  CImage tall = Striped(10, 100, true, 40, red, green);
  panel.m_pBkImage = &tall;
  Canvas one;
  panel.SetBkMode(kBkImageHeightLimited);
  panel.OnDraw(&one.dc);
  EXPECT_EQ(one.At(20, 39), red);
  // Mode 2 stretches the whole height over the panel.
  Canvas whole;
  panel.SetBkMode(kBkImageWidthLimited);
  panel.OnDraw(&whole.dc);
  EXPECT_EQ(whole.At(20, 39), green);

  // Wide image: mode 2 takes only the panel's width.
  CImage wide = Striped(100, 10, false, 40, red, green);
  panel.m_pBkImage = &wide;
  Canvas two;
  panel.OnDraw(&two.dc);
  EXPECT_EQ(two.At(39, 20), red);

  Canvas three;
  panel.SetBkMode(kBkOwnerPaints);
  panel.OnDraw(&three.dc);
  EXPECT_EQ(three.At(20, 20), RGB(0, 0, 0));
}

struct PanelWindow : ::testing::Test {
  FakeOwnerView view;
  void SetUp() override { ASSERT_TRUE(view.CreateTop()); }
  QImage Shot(CWnd& wnd) {
    QImage image(wnd.GetWidget()->size(), QImage::Format_RGB32);
    wnd.GetWidget()->render(&image);
    return image;
  }
};

TEST_F(PanelWindow, ControlIdsCountUpInCreationOrder) {
  CBlockEmpty a(nullptr), b(nullptr);
  a.m_pOwnerView = b.m_pOwnerView = &view;
  const UINT first = g_nNextBlockId;
  ASSERT_TRUE(a.Create(nullptr));
  ASSERT_TRUE(b.Create(nullptr));
  EXPECT_EQ(a.GetDlgCtrlID(), static_cast<int>(first));
  EXPECT_EQ(b.GetDlgCtrlID(), static_cast<int>(first + 1));
  EXPECT_EQ(a.GetParent(), &view);
  EXPECT_GE(first, 100u);
}

TEST_F(PanelWindow, ModeThreeAsksTheOwnerWithTheRectangleMappedIntoIt) {
  CBlockEmpty panel(nullptr);
  panel.m_pOwnerView = &view;
  panel.SetBkMode(kBkOwnerPaints);
  ASSERT_TRUE(panel.Create(nullptr));
  panel.MoveWindow(30, 20, 50, 40);
  panel.SendMessage(WM_PAINT);
  ASSERT_FALSE(view.asks.empty());
  EXPECT_EQ(view.asks.back().rect, CRect(30, 20, 80, 60));
  const QImage shot = Shot(panel);
  EXPECT_EQ(shot.pixel(10, 10) & 0xFFFFFF, 0x0000C8u);
}

TEST_F(PanelWindow, ModeFourAsksTheParentWindowAndDrawsTheImageOverIt) {
  CBlockEmpty panel(nullptr);
  panel.SetBkMode(kBkParentPaints);
  ASSERT_TRUE(panel.Create(&view));
  CImage half = Striped(10, 100, false, 5, RGB(255, 0, 0), RGB(255, 0, 0));
  panel.m_pBkImage = &half;
  panel.MoveWindow(5, 6, 20, 20);
  panel.SendMessage(WM_PAINT);
  ASSERT_FALSE(view.asks.empty());
  EXPECT_EQ(view.asks.back().rect, CRect(5, 6, 25, 26));
  EXPECT_EQ(Shot(panel).pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(PanelWindow, ZeroSizeEmptiesTheClientRectangleSoPaintingCopiesNothing) {
  CBlockEmpty panel(nullptr);
  panel.m_pOwnerView = &view;
  panel.SetBkMode(kBkOwnerPaints);
  ASSERT_TRUE(panel.Create(nullptr));
  panel.MoveWindow(0, 0, 30, 30);
  panel.Invalidate();
  panel.UpdateWindow();
  ASSERT_EQ(Shot(panel).pixel(5, 5) & 0xFFFFFF, 0x0000C8u);
  panel.SendMessage(WM_SIZE, 0, 0);
  EXPECT_TRUE(panel.m_rcClient.IsRectEmpty());
  view.asks.clear();
  panel.SendMessage(WM_PAINT);  // a paint pass with the empty client rectangle
  EXPECT_TRUE(view.asks.empty());
}

TEST_F(PanelWindow, GuideArrowWithoutSkinImageDrawsOnlyItsBackground) {
  CBlockGridGuide guide(nullptr);
  guide.m_pOwnerView = &view;
  ASSERT_TRUE(guide.Create(nullptr));
  guide.m_pArrow = nullptr;
  guide.MoveWindow(0, 0, 60, 80);
  guide.Invalidate();
  guide.UpdateWindow();
  const QImage shot = Shot(guide);
  for (int y = 0; y < 80; y += 7)
    for (int x = 0; x < 60; x += 7) ASSERT_EQ(shot.pixel(x, y) & 0xFFFFFF, 0x0000C8u) << x << "," << y;
  EXPECT_TRUE(guide.m_rcArrow.IsRectEmpty());
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

// A panel that notes which of its drawings ran.
class DrawingPanel : public CBlockEmpty {
 public:
  DrawingPanel() : CBlockEmpty(nullptr) {}
  void OnDraw(CDC* dc) override { ++figures, CBlockEmpty::OnDraw(dc); }
  void OnDrawReplayFrame(CDC* dc) override { ++frames, CBlockEmpty::OnDrawReplayFrame(dc); }
  int figures = 0, frames = 0;
};

TEST(PanelReplay, PanelsShareTheStocksDayAndGiveItBackAlsoWhenTheyGo) {
  RegisterSeriesKinds();
  CGoods* goods = GoodsFindOrAdd(600000);
  goods->ReleaseAllSeries();
  FakeOwnerView view;
  ASSERT_TRUE(view.CreateTop());
  DrawingPanel first;
  auto* second = new DrawingPanel;
  for (DrawingPanel* panel : {&first, second}) {
    panel->m_pOwnerView = &view;
    ASSERT_TRUE(panel->Create(&view));
    panel->MoveWindow(0, 0, 100, 80);
    panel->m_nStockId = 600000;
    panel->EnterReplay();
    EXPECT_TRUE(panel->m_bInReplay);
    EXPECT_FALSE(panel->TakesQuotes());
  }
  ASSERT_NE(first.m_pReplaySeries, nullptr);
  EXPECT_EQ(first.m_pReplaySeries, second->m_pReplaySeries);
  EXPECT_EQ(first.m_pReplaySeries->refCount, 2);
  // The day comes through the stock's trades, snapshot ticks and minutes.
  EXPECT_EQ(goods->GetSeriesCount(), 4u);
  // A panel that does not replay draws its frame only.
  first.Invalidate();
  GrabWindow(first);
  EXPECT_GT(first.frames, 0);
  EXPECT_EQ(first.figures, 0);
  first.m_bReplayCapable = TRUE;
  EXPECT_TRUE(first.TakesQuotes());
  first.LeaveReplay();
  EXPECT_EQ(first.m_pReplaySeries, nullptr);
  EXPECT_EQ(goods->GetSeriesCount(), 4u);
  delete second;  // in replay still
  EXPECT_EQ(goods->GetSeriesCount(), 0u);
}

}  // namespace
}  // namespace quotarium::test
