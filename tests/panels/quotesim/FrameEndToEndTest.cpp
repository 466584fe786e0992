// The panel frame against the real quotesim program: switched to the five-level blocks with
// "五档" and its information strip, it shows the stock's live five levels.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "net/protocol/ServerKey.h"
#include "net/series/SeriesRequest.h"
#include "panels/colors/DefaultColors.h"
#include "panels/frame/BlockFrame.h"
#include "panels/titlebar/BlockStockDotTitle.h"
#include "platform/sys/Folders.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Messages.h"
#include "skin/core/SkinManager.h"
#include "tests/net/datasocket/DataPeer.h"
#include "tests/panels/fakes/PanelFakes.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"
#include "tools/quotesim/market/SimMarket.h"

namespace quotarium::test {
namespace {

// The local market and the server process are built from the same seed, count and date, so both
// hold the same securities. With different values the stock picked here might be unknown to the
// server.
constexpr std::uint32_t kSeed = 11;
constexpr int kCount = 60;
constexpr std::uint32_t kDate = 20101220;
constexpr int kTime = 103000;

class FrameEndToEnd : public ::testing::Test {
 protected:
  // The key is read once for the whole suite, before any test opens a connection.
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }
  void SetUp() override {
    InstallDataSocketHosts(connectionHost, list, shell, poster);
    SetSeriesSocket(&socket);
    ASSERT_NE(server.Port(), 0) << "quotesim did not start";
    for (const CSimSecurity& s : market.Securities()) {
      ASSERT_TRUE(market.FillGoods(*GoodsFindOrAdd(s.id), s.id));
      // Every security gets a record, but only the first A share is taken as the stock under test;
      // 0 means that none has been found yet.
      if (stockId == 0 && IsAShareId(s.id)) stockId = s.id;
    }
    ASSERT_NE(stockId, 0u);
    shell.keys = {stockId};
    // Both folders point to a fresh temporary directory, so settings left by an earlier run cannot
    // change what is drawn.
    SetSharedFolder(folder.path().toStdString() + "/");
    SetProgramFolder(folder.path().toStdString() + "/");
    GetSkinManager()->SetCurrentSkinName(kDefaultSkinName);
    ASSERT_TRUE(LoadStartupSkin());
    BuildDefaultColorTable(GetColorScheme(), FALSE);
    LoadColorScheme("", GetColorScheme());
    ASSERT_TRUE(view.CreateTop());
    view.MoveWindow(0, 0, 300, 420);
    frame.m_pOwnerView = &view;
    ASSERT_TRUE(frame.Create(nullptr));
    frame.MoveWindow(0, 0, 300, 420);
    frame.SetStock(static_cast<int>(stockId), nullptr);
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = server.Port();
    socket.Connect();
    // The tests start only once a session is counted. On a timeout the connection's recorded
    // messages are printed with the failure.
    ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; }, 30000)) << connectionHost.All();
  }
  void TearDown() override {
    // The socket is disconnected before it and its hosts are taken out of the shared places, so
    // nothing arrives for hosts that are already removed.
    socket.Disconnect();
    SetSeriesSocket(nullptr);
    RemoveDataSocketHosts();
  }
  const CGoods& Goods() const { return *GoodsFind(stockId); }
  // The view's answer to changed quotes, then a fresh paint; the texts drawn in the strip.
  std::vector<CTextDrawRecord> Paint() {
    // The frame first takes over the new quotes and only then is the recorder started, so the list
    // holds the texts of this one paint. UpdateWindow paints at once, which makes the records
    // complete when they are read.
    frame.OnQuotesChanged();
    CTextDrawRecorder recorder;
    frame.Invalidate();
    frame.UpdateWindow();
    std::vector<CTextDrawRecord> texts;
    const CRect strip = frame.StripGeometry().strip;
    // Only texts drawn by the frame itself and lying inside the strip are kept, with two pixels of
    // slack at the lower edge.
    for (const CTextDrawRecord& r : recorder.Records())
      if (r.window == &frame && r.rect.top >= strip.top && r.rect.bottom <= strip.bottom + 2) texts.push_back(r);
    return texts;
  }
  // The five levels a side as the record holds them.
  std::vector<std::int64_t> FiveLevels() const {
    std::vector<std::int64_t> v;
    // Each of the ten fields is followed by its partner 500 higher, 106 by 606 for example, so the
    // vector holds 20 values and a change in any of them makes two snapshots differ.
    for (int field = 106; field <= 115; ++field) {
      v.push_back(Goods().GetFieldValue(field));
      v.push_back(Goods().GetFieldValue(field + 500));
    }
    return v;
  }
  static std::vector<std::string> Texts(const std::vector<CTextDrawRecord>& records) {
    std::vector<std::string> texts;
    for (const CTextDrawRecord& r : records) texts.push_back(r.text);
    return texts;
  }
  QImage Shot() {
    QImage image(frame.GetWidget()->size(), QImage::Format_RGB32);
    frame.GetWidget()->render(&image);
    return image;
  }

  // The order of the members matters: the shell is built with a reference to the socket, and the
  // frame, which points to the view, is destroyed before it.
  QTemporaryDir folder;
  const CSimMarket market{kSeed, kCount, kDate};
  QuoteSimProcess server{kSeed, kCount, kDate, kTime};
  RecordingHost connectionHost;
  RecordingStatusList list;
  CDataSocket socket;
  RecordingShell shell{socket};
  CountingPoster poster;
  FakeOwnerView view;
  CBlockFrame frame{nullptr};
  SecurityId stockId = 0;
};

TEST_F(FrameEndToEnd, FiveLevelBlocksShowTheLiveLadder) {
  frame.SendMessage(WM_COMMAND, kCmdFrameFiveLevel, 0);
  frame.OnMenuCommand(kCmdFrameInfoStrip, 0);
  // The data pointers are compared, so the frame must use the shared five-level table itself and
  // not an equal copy.
  ASSERT_EQ(frame.GetStripItems().data(), FiveLevelStripItems().data());
  ASSERT_TRUE(
      WaitFor([&] { return Goods().updateCounters[1] > 0 && Goods().ladderPrices[CGoods::AskIndex(1)] != 0; }, 30000));

  const std::vector<CTextDrawRecord> first = Paint();
  // Labels and values of both blocks: the two captions, ten level numbers and twenty values.
  int sell = 0, buy = 0, values = 0;
  const COLORREF* scheme = GetColorScheme();
  // The prices are not known in advance, so values are recognised by their rise, fall or flat
  // colour. Ten is a lower limit, since further texts may be drawn in these colours too.
  for (const CTextDrawRecord& r : first) {
    if (r.text.find("卖") != std::string::npos) ++sell;
    if (r.text.find("买") != std::string::npos) ++buy;
    if (r.color == scheme[kColorRise] || r.color == scheme[kColorFall] || r.color == scheme[kColorFlat]) ++values;
  }
  EXPECT_EQ(sell, 1);
  EXPECT_EQ(buy, 1);
  EXPECT_GE(values, 10) << "five prices a side";
  QDir().mkpath("/tmp/frame28");
  Shot().save("/tmp/frame28/frame_five_levels.png");

  // Live: quotesim's clock stands still, so the market five minutes on comes from a second
  // server; the new session's snapshots reach the record and the strip draws their values.
  const std::vector<std::int64_t> before = FiveLevels();
  // The time is written as digits of hours, minutes and seconds: 103000 + 500 = 103500, which is
  // 10:35. The seed, count and date stay the same, so it is the same market later on.
  QuoteSimProcess laterServer{kSeed, kCount, kDate, kTime + 500};
  ASSERT_NE(laterServer.Port(), 0);
  socket.Disconnect();
  socket.serverPort = laterServer.Port();
  socket.Connect();
  // A second session alone is not enough, because the old levels stay in the record until new
  // quotes arrive; the wait therefore also asks for a difference from the saved levels.
  ASSERT_TRUE(WaitFor([&] { return shell.sessions == 2 && FiveLevels() != before; }, 30000)) << connectionHost.All();
  const std::vector<CTextDrawRecord> later = Paint();
  // The frame keeps the counter of the quotes it last took over, so an equal stamp shows that the
  // paint used the newest ones.
  EXPECT_EQ(frame.m_stamps[1], static_cast<std::int32_t>(Goods().updateCounters[1]));
  EXPECT_NE(Texts(later), Texts(first));
  Shot().save("/tmp/frame28/frame_five_levels_later.png");

  // The Level-2 ladder of the same stock with its volume bars.
  frame.OnMenuCommand(kCmdFrameLadder, 0);
  frame.MoveWindow(0, 0, 300, 640);
  Paint();
  Shot().save("/tmp/frame28/frame_ladder.png");
}

TEST_F(FrameEndToEnd, StockTitleBarShowsNameCodeAndDayFigures) {
  view.MoveWindow(0, 0, 1000, 70);
  CBlockStockDotTitle bar(nullptr);
  bar.m_pOwnerView = &view;
  ASSERT_TRUE(bar.Create(nullptr));
  bar.MoveWindow(0, 0, 1000, 70);
  bar.SetStock(static_cast<int>(stockId), nullptr);
  // The title bar shows day figures, so the test waits for a counted quote and a last price other
  // than zero before it paints.
  ASSERT_TRUE(WaitFor([&] { return Goods().updateCounters[1] > 0 && Goods().last != 0; }, 30000));
  // The recorder has to exist before the paint, as it can only hold texts drawn during its
  // lifetime.
  CTextDrawRecorder recorder;
  bar.Invalidate();
  bar.UpdateWindow();
  EXPECT_NE(recorder.Find(Goods().GetName()), nullptr);
  EXPECT_NE(recorder.Find(Goods().GetCodeText()), nullptr);
  for (const char* label : {"开盘: ", "昨收: ", "净流: "}) EXPECT_NE(recorder.Find(label), nullptr) << label;
  QImage image(bar.GetWidget()->size(), QImage::Format_RGB32);
  bar.GetWidget()->render(&image);
  QDir().mkpath("/tmp/frame28");
  image.save("/tmp/frame28/stock_title_bar.png");
}

}  // namespace
}  // namespace quotarium::test
