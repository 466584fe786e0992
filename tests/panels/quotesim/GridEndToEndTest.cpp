// The quote grid against the real quotesim program: the rows come in the server's sort order, a
// header click re-sorts through the server, and repeated requests repaint the rows with live values.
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
#include "panels/grid/BlockStockList.h"
#include "platform/sys/Folders.h"
#include "platform/ui/Dc.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/core/SkinManager.h"
#include "tests/net/datasocket/DataPeer.h"
#include "tests/panels/fakes/PanelFakes.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"
#include "tools/quotesim/market/SimMarket.h"

namespace quotarium::test {
namespace {

// Server and local market share these values, so the ids of the rows sent by the server are known
// here. The count of 400 gives more rows than a page holds, which the scroll checks need.
constexpr std::uint32_t kGridSeed = 7;
constexpr int kGridCount = 400;
constexpr std::uint32_t kGridDate = 20101220;
constexpr int kGridTime = 103000;

class GridEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }
  void SetUp() override {
    InstallDataSocketHosts(connectionHost, list, shell, poster);
    SetSeriesSocket(&socket);
    ASSERT_NE(server.Port(), 0) << "quotesim did not start";
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = server.Port();
    // Records are made for all securities before connecting; Column later follows GoodsFind
    // without a null check and relies on them.
    for (const CSimSecurity& s : market.Securities()) ASSERT_TRUE(market.FillGoods(*GoodsFindOrAdd(s.id), s.id));
    socket.Connect();
    ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; }, 30000)) << connectionHost.All();
    // The shipped skin and its colours, as the terminal starts with them.
    SetSharedFolder(folder.path().toStdString() + "/");
    SetProgramFolder(folder.path().toStdString() + "/");
    GetSkinManager()->SetCurrentSkinName(kDefaultSkinName);
    ASSERT_TRUE(LoadStartupSkin());
    BuildDefaultColorTable(GetColorScheme(), FALSE);
    LoadColorScheme("", GetColorScheme());
    ASSERT_TRUE(view.CreateTop());
    view.MoveWindow(0, 0, 1000, 640);
    grid.m_pOwnerView = &view;
    ASSERT_TRUE(grid.Create(nullptr));
    grid.MoveWindow(0, 0, 1000, 640);
    grid.m_board.className = "系统板块类";
    grid.m_board.boardName = "A股板块";
    // The board is set before the first request. With sort field 4 and direction 255 the rows are
    // expected in descending order of price.
    grid.m_board.categoryMask = 0x12002002;
    grid.m_board.sortField = 4;
    grid.m_board.sortDirection = 255;
  }
  void TearDown() override {
    // The grid's open request is cancelled first, while the socket is still connected and
    // registered.
    grid.CancelRequest();
    socket.Disconnect();
    SetSeriesSocket(nullptr);
    RemoveDataSocketHosts();
  }
  // Requests the page and waits for the quote records of the newest request.
  bool Load() {
    // The number of the previous request is kept so that rows from an earlier load cannot end the
    // wait. Only the first row is checked for a quote; PageQuotedAndDescending looks at all of
    // them.
    const std::uint16_t before = grid.m_nRequestSeq;
    grid.RequestData();
    return WaitFor(
        [&] {
          if (grid.m_nRequestSeq == before || grid.m_nRowsInUse == 0) return false;
          const CGoods* g = GoodsFind(static_cast<SecurityId>(grid.m_rows[0].stockId));
          return g != nullptr && g->updateCounters[1] > 0;
        },
        30000);
  }
  std::vector<std::int64_t> Column(int field) const {
    std::vector<std::int64_t> values;
    // The grid can hold more rows than fit on a page, so the loop stops at whichever limit comes
    // first.
    for (int k = 0; k < grid.m_nRowsInUse && k < grid.m_nPageRows; ++k)
      values.push_back(
          GoodsFind(static_cast<SecurityId>(grid.m_rows[static_cast<std::size_t>(k)].stockId))->GetFieldValue(field));
    return values;
  }
  // Every row has received a quote and the rows descend by the field.
  bool PageQuotedAndDescending(int field) const {
    for (int k = 0; k < grid.m_nRowsInUse; ++k)
      if (GoodsFind(static_cast<SecurityId>(grid.m_rows[static_cast<std::size_t>(k)].stockId))->updateCounters[1] == 0)
        return false;
    const std::vector<std::int64_t> values = Column(field);
    // Read from the back the values must not decrease, so equal neighbours are allowed: 9, 7, 7, 3
    // passes as 3, 7, 7, 9. The minimum of ten keeps an empty or very short page from passing as
    // sorted.
    return values.size() >= 10 && std::is_sorted(values.rbegin(), values.rend());
  }
  QImage Shot() {
    // The grid is painted on the screen first and then rendered into the image, so a text recorder
    // alive during the call sees the drawing.
    grid.Invalidate();
    grid.UpdateWindow();
    QImage image(grid.GetWidget()->size(), QImage::Format_RGB32);
    grid.GetWidget()->render(&image);
    return image;
  }

  // The grid comes last and is destroyed first, while the view, socket and hosts it works with
  // still exist.
  QTemporaryDir folder;
  const CSimMarket market{kGridSeed, kGridCount, kGridDate};
  QuoteSimProcess server{kGridSeed, kGridCount, kGridDate, kGridTime};
  RecordingHost connectionHost;
  RecordingStatusList list;
  CDataSocket socket;
  RecordingShell shell{socket};
  CountingPoster poster;
  FakeOwnerView view;
  CBlockStockList grid{nullptr};
};

TEST_F(GridEndToEnd, RowsFollowTheServerSortAndAHeaderClickResorts) {
  grid.ResetContent();
  ASSERT_TRUE(Load()) << connectionHost.All();
  // Without rows beyond the first page there would be no scroll bar and no second page to test.
  ASSERT_GT(grid.m_nTotalRows, grid.m_nPageRows);
  EXPECT_TRUE(grid.m_bScrollBarShown);
  const std::vector<std::int64_t> prices = Column(4);
  ASSERT_GE(prices.size(), 10u);
  EXPECT_TRUE(std::is_sorted(prices.rbegin(), prices.rend())) << "rows not in descending price order";

  // Every drawn price is coloured by its change: rise red, fall green.
  {
    // The inner block ends the recorder's life, so the later screenshots are not recorded.
    CTextDrawRecorder recorder;
    Shot();
    int rises = 0, falls = 0;
    const COLORREF* scheme = GetColorScheme();
    for (const CTextDrawRecord& r : recorder.Records()) {
      if (r.color == scheme[kColorRise]) ++rises;
      if (r.color == scheme[kColorFall]) ++falls;
    }
    EXPECT_GT(rises + falls, 10);
  }
  QDir().mkpath("/tmp/grid");
  Shot().save("/tmp/grid/grid_price.png");

  // A click on the header of 涨跌幅 (field -140) sorts through the server.
  int column = -1;
  // The column is found by its field id, so the test does not depend on its place. If it is
  // missing, column stays -1 and the assertion below stops the test before the index is used.
  for (std::size_t i = 0; i < grid.m_columns.size(); ++i)
    if (grid.m_columns[i]->m_nFieldId == -140) column = static_cast<int>(i);
  ASSERT_GT(column, 0);
  const CGridEntry& c = *grid.m_columns[static_cast<std::size_t>(column)];
  const int x = (c.m_nLeft + c.m_nRight) / 2, y = grid.m_rcHeader.top + 5;
  // Press and release at the same point, in the middle of the column's header, make up the click.
  grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
  grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  // Sort column and field change at once and are checked without waiting; the rows follow when the
  // server answers.
  EXPECT_EQ(grid.m_nSortColumn, column);
  EXPECT_EQ(grid.m_board.sortField, -140);
  // The changed price column is asked for as well, so the wait cannot end on the rows of the old
  // order.
  ASSERT_TRUE(WaitFor([&] { return PageQuotedAndDescending(-140) && Column(4) != prices; }, 30000));

  // Scrolling a page down asks the next page of the same order.
  const std::int64_t lastChange = Column(-140).back();
  grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(grid.m_nFirstRow, grid.m_nPageRows);
  // Equal values may run across the page border, so the first value of the new page may equal the
  // saved one: after a page ending in 35, the next may start with 35 or less.
  ASSERT_TRUE(WaitFor([&] { return PageQuotedAndDescending(-140) && Column(-140).front() <= lastChange; }, 30000));
  Shot().save("/tmp/grid/grid_change.png");
}

}  // namespace
}  // namespace quotarium::test
