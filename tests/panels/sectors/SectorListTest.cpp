// The sector list: request bytes, sorting and the board list's order, the page's board, the
// column chooser, its own file, and the statistics quotesim streams.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>

#include "core/boards/BoardList.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"
#include "net/protocol/RequestTypes.h"
#include "net/series/ListRowDecoder.h"
#include "panels/sectors/BlockSectorList.h"
#include "platform/ui/Menu.h"
#include "tests/panels/fakes/PanelFakes.h"
#include "tests/panels/fakes/SimSessionLink.h"
#include "tools/quotesim/market/SimBoards.h"
#include "tools/quotesim/server/SimSectorAnswers.h"

namespace quotarium::test {
namespace {

// Tests a sortable list of boards that reads its rows from the process-wide board list. The
// fixture fills that list with four known boards and points the program folder at a temporary
// directory, then has the list build its content; the tests change columns, kind or stock and
// compare the resulting order. Settings go through a buffer with WriteFields and ReadFields,
// including cut and oversized images. The last test replaces the fixture's boards with those a
// simulated session sends and compares the decoded statistics with values computed from the same
// market.
class SectorList : public ::testing::Test {
 protected:
  void SetUp() override {
    BoardList().Clear();
    // The process id keeps test programs that run at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("sector_list." + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "L2Charts");
    SetProgramFolder(folder.string() + "/");
    // Three concept boards in the board list's order, and an industry board.
    const struct {
      std::uint32_t id;
      const char* name;
      int change;
    } boards[] = {{1003, "丙", 5}, {1001, "甲", 30}, {1002, "乙", -20}, {2001, "工业", 1}};
    for (const auto& b : boards) {
      CBoard* board = BoardList().BlockFindOrAdd(b.id);
      // The boards were added as 1003, 1001, 1002, which is neither id order nor order of change,
      // so a restored order can be told from a sorted one.
      board->boardName = b.name;
      board->stats[10] = CompactNumber(b.change);
    }
    // Comes after the boards are added, because the list takes its rows from them.
    list.ResetContent();
  }
  void TearDown() override {
    BoardList().Clear();
    std::filesystem::remove_all(folder);
  }
  std::vector<std::uint32_t> Order() const {
    std::vector<std::uint32_t> ids;
    for (const CBoard* b : list.m_list) ids.push_back(b->GetId());
    return ids;
  }
  void ClickHeader(int column) {
    list.m_rcDraw = CRect(0, 0, 1200, 600);
    // The header positions exist after a layout, so it must run before the column's edges are
    // read.
    list.RecalcLayout();
    const auto& c = list.m_columns[static_cast<std::size_t>(column)];
    list.OnLButtonUp(0, (c.left + c.right) / 2, list.m_rcHeader.top + 2);
  }

  std::filesystem::path folder;
  CBlockSectorList list{nullptr};
};

TEST_F(SectorList, RequestForTheDefaultColumns) {
  list.m_nRequestSeq = 3;
  CBuffer body;
  ASSERT_TRUE(list.WriteRequest(body));
  // Sequence 3, kind 1, then nine field ids of two bytes. The default list has ten columns; the
  // name column has id -1 and is not requested, since names are no statistic.
  EXPECT_EQ(std::vector<std::uint8_t>(body.GetData(), body.GetData() + body.GetSize()),
            (std::vector<std::uint8_t>{3, 0, 1, 9, 0, 6, 0, 0, 0, 1, 0, 18, 0, 20, 0, 12, 0, 10, 0, 22, 0, 23, 0}));
}

TEST_F(SectorList, SortColumnFlipsBackAndTheNameColumnRestoresTheBoardListsOrder) {
  EXPECT_EQ(Order(), (std::vector<std::uint32_t>{1003, 1001, 1002})) << "the board list's order";
  const int change = 4;  // column of statistic 10
  ASSERT_EQ(list.m_columns[change].fieldId, 10);
  ClickHeader(change);
  // 255 stands for descending and 1 for ascending. By changes of 30, 5 and -20 the order is 1001,
  // 1003, 1002, and the next click reverses it.
  EXPECT_EQ(list.m_nSortDirection, 255);
  EXPECT_EQ(Order(), (std::vector<std::uint32_t>{1001, 1003, 1002}));
  ClickHeader(change);
  EXPECT_EQ(list.m_nSortDirection, 1);
  EXPECT_EQ(Order(), (std::vector<std::uint32_t>{1002, 1003, 1001}));
  ClickHeader(change);
  EXPECT_EQ(list.m_nSortDirection, 255) << "twice returns to the first direction";
  ClickHeader(0);
  // Direction 0 means unsorted, so the rows follow the board list again.
  EXPECT_EQ(list.m_nSortDirection, 0);
  EXPECT_EQ(Order(), (std::vector<std::uint32_t>{1003, 1001, 1002}));
  // An updated board keeps its place in the board list's order.
  list.PlaceBoard(BoardList().BlockFind(1003));
  EXPECT_EQ(Order(), (std::vector<std::uint32_t>{1003, 1001, 1002}));
}

TEST_F(SectorList, PageBoardsAndOtherStocks) {
  EXPECT_FALSE(list.SetStock(600000, nullptr)) << "not a board";
  EXPECT_TRUE(list.SetStock(2002001, nullptr)) << "the constructor's board";
  list.m_nStockId = 0;
  list.m_nVisibleRows = 2;
  EXPECT_TRUE(list.SetStock(2001002, nullptr));
  EXPECT_EQ(list.m_nKind, 1);
  // Board 1002 is the third row, index 2. With two visible rows its page would start at 2, but the
  // last allowed start is 3 - 2 = 1.
  EXPECT_EQ(list.m_nFirstRow, 1) << "the last page, limited to total - visible";
  EXPECT_EQ(list.m_rows[list.m_nCurrentRow].boardId, 1002);
  EXPECT_TRUE(list.SetStock(2002001, nullptr));
  // The kind is the thousands digit of the board id: 2001 belongs to kind 2, whose single board
  // here is 2001.
  EXPECT_EQ(list.m_nKind, 2) << "a board of another kind switches the kind";
  EXPECT_EQ(Order(), (std::vector<std::uint32_t>{2001}));
}

TEST_F(SectorList, EverythingFitsNoBarAndNoWheel) {
  list.m_rcDraw = CRect(0, 0, 800, 600);
  list.RecalcLayout();
  EXPECT_FALSE(list.m_bBarShown);
  EXPECT_FALSE(list.OnMouseWheel(0, -120, 10, 10));
  // The header takes the height of one row, so three heights leave room for two of the three
  // boards and one step of scrolling.
  list.m_rcDraw = CRect(0, 0, 800, 3 * list.m_nRowHeight);  // two rows fit
  list.RecalcLayout();
  EXPECT_TRUE(list.m_bBarShown);
  EXPECT_TRUE(list.OnMouseWheel(0, -120, 10, 10));
  EXPECT_EQ(list.m_nFirstRow, 1);
}

TEST_F(SectorList, ChooserBreaksEveryTenAndTheNameColumnStays) {
  g_bLayoutEdit = TRUE;
  list.m_rcDraw = CRect(0, 0, 1200, 600);
  list.RecalcLayout();
  CMenu menu;
  menu.CreatePopupMenu();
  ASSERT_TRUE(list.BuildContextMenu(&menu, list.m_columns[0].left + 2, list.m_rcHeader.top + 2));
  CMenu* chooser = menu.GetSubMenu(1);
  ASSERT_NE(chooser, nullptr);
  // One entry for each statistic id from 0 to 23; the name column is not offered.
  ASSERT_EQ(chooser->GetMenuItemCount(), 24u);
  for (UINT i = 0; i < 24; ++i)
    EXPECT_EQ((chooser->GetMenuState(i, MF_BYPOSITION) & MF_MENUBARBREAK) != 0, i == 10 || i == 20) << i;
  // The flag is global and must not stay set for later tests.
  g_bLayoutEdit = FALSE;

  list.m_nMenuColumn = 0;
  list.OnMenuCommand(CBlockSectorList::kCmdDeleteColumn, 0);
  EXPECT_EQ(list.m_columns[0].fieldId, -1) << "the name column cannot be deleted";
  list.m_nMenuColumn = 1;
  list.OnMenuCommand(CBlockSectorList::kCmdDeleteColumn, 0);
  // The name column survived the first attempt, so ten columns less one remain.
  EXPECT_EQ(list.m_columns.size(), 9u);
  list.OnMenuCommand(CBlockSectorList::kCmdClearColumns, 0);
  ASSERT_EQ(list.m_columns.size(), 1u);
  EXPECT_EQ(list.m_columns[0].fieldId, -1);
  list.m_nMenuColumn = -1;
  // The same statistic may be added repeatedly. From one column, 49 additions reach the limit of
  // 50 and the other 11 are ignored.
  for (int i = 0; i < 60; ++i) list.OnMenuCommand(CBlockSectorList::kCmdColumnBase + 3, 0);
  EXPECT_EQ(list.m_columns.size(), 50u) << "the chooser appends no 51st column";
}

TEST_F(SectorList, OwnFileRoundTripKeepsFiftyColumnsAndDropsUnknownIds) {
  list.m_nWndId = 4;
  list.m_nKind = 3;
  list.m_nSortColumn = 12;
  list.m_nSortDirection = 1;
  list.m_bGridLines = 1;
  list.m_nRowNumberWidth = 6;
  // Pairs of field id and width; the last has a width of 0, so the count below also shows that
  // such a column is kept.
  list.m_columns = {{-1, 8}, {12, 10}, {3, 0}};
  CBuffer image;
  list.WriteFields(image);
  image.readMode = true;
  // WriteFields puts the type in front, but ReadFields starts behind it, so the caller has to read
  // it first.
  ASSERT_EQ(image.ReadShort(), CBlockSectorList::kType);
  CBlockSectorList copy(nullptr);
  copy.ReadFields(image);
  EXPECT_EQ(copy.m_nKind, 3);
  EXPECT_EQ(copy.m_nSortColumn, 12);
  EXPECT_EQ(copy.m_nSortDirection, 1);
  EXPECT_EQ(copy.m_bGridLines, 1);
  EXPECT_EQ(copy.m_nRowNumberWidth, 6);
  ASSERT_EQ(copy.m_columns.size(), 3u);
  EXPECT_EQ(copy.m_columns[1].width, 10);

  // 60 columns, one of them of an id outside -1..23.
  CBuffer wide;
  wide.WriteShort(5);
  wide.WriteByte(1);
  wide.WriteShort(0xFFFF);
  wide.WriteByte(0);
  wide.WriteShort(60);
  for (int i = 0; i < 60; ++i) {
    // The third entry gets the unknown id 99, the others ids within 0 to 23.
    wide.WriteShort(static_cast<std::uint16_t>(i == 2 ? 99 : i % 24));
    wide.WriteShort(8);
  }
  wide.WriteShort(2);
  wide.WriteByte(1);
  wide.WriteByte(0);
  wide.WriteShort(4);
  wide.WriteByte(0xEE);
  wide.readMode = true;
  copy.ReadFields(wide);
  // Dropping one id leaves 59 columns, of which 50 are kept. The surplus must still be read,
  // because more fields follow.
  EXPECT_EQ(copy.m_columns.size(), 50u);
  // Entry 3 moves up to index 2 and brings its id 3 along.
  EXPECT_EQ(copy.m_columns[2].fieldId, 3) << "the unknown id was dropped";
  EXPECT_EQ(copy.m_nFixedColumns, 2) << "the fields after the columns are still read";
  EXPECT_EQ(wide.ReadByte(), 0xEE);
}

TEST_F(SectorList, OwnFileCutAnywhereKeepsWhatWasRead) {
  list.m_nWndId = 2;
  list.m_nKind = 2;
  CBuffer image;
  list.WriteFields(image);
  // Tries every length short of the whole image; each must end in a short-data error and not in a
  // silent success.
  for (std::uint32_t cut = 0; cut < image.GetSize(); ++cut) {
    CBuffer part;
    part.Write(image.GetData(), cut);
    part.readMode = true;
    // Declared outside the try block so that its fields can be examined after the exception.
    CBlockSectorList copy(nullptr);
    try {
      if (cut >= 2) part.ReadShort();
      copy.ReadFields(part);
      ADD_FAILURE() << "a cut file read whole at " << cut;
    } catch (const CStreamError& e) {
      EXPECT_TRUE(e.IsShortData()) << cut;
    }
    // The type, one more 16-bit value and the kind byte make up the first five bytes. From there
    // on the kind has been stored, and the later error must not undo it.
    if (cut >= 5) EXPECT_EQ(copy.m_nKind, 2) << cut;
  }
}

// The list against a quotesim session: every concept board, then the changes as the market moves.
TEST_F(SectorList, QuotesimStreamsTheBoardsAndTheirChanges) {
  BoardList().Clear();
  const CSimMarket market{13, 600, 20101220};
  SimSessionLink link(market);
  ASSERT_TRUE(link.Open());
  FakeOwnerView view;
  ASSERT_TRUE(view.CreateTop());
  int announced = 0;
  WPARAM kind = 0;
  view.OnMessage(UM_BOARDS_CHANGED, [&](WPARAM w, LPARAM) -> LRESULT {
    ++announced;
    kind = w;
    return 0;
  });
  list.m_pOwnerView = &view;
  struct Forget {
    CBlockSectorList& list;
    // The view is local and dies before the fixture's list. This guard is declared after the view,
    // so it clears the pointer first, even when a failed assertion leaves the test early.
    ~Forget() { list.m_pOwnerView = nullptr; }
  } forget{list};
  list.m_nVisibleRows = 30;
  // The list was built from the fixture's boards, which Clear has removed, so it is rebuilt from
  // the now empty board list.
  list.RebuildList();
  list.RequestData();
  CBuffer body;
  list.WriteRequest(body);
  link.Send(kTypeSectorList, 9, body);
  const auto deliver = [&] { return link.Deliver([&](const CPacketHeader&, CBuffer& reply) { EXPECT_TRUE(list.OnReply(reply)); }); };
  ASSERT_EQ(deliver(), 1);
  const auto& concepts = SimBoardsOf(market).OfClass(0);
  // Kind 1 in the list corresponds to class 0 in the simulator.
  ASSERT_EQ(list.m_list.size(), concepts.size());
  const CBoard* first = BoardList().BlockFind(concepts.front().id);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->boardName, concepts.front().name);
  EXPECT_NE(first->GetStat(18).GetValue(), 0) << "the strongest member";
  // The owner's notice comes through the event queue, and one reply with many boards causes one
  // notice.
  QCoreApplication::processEvents();
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(kind, 1u);

  int updates = 0;
  for (link.now = 100001; link.now <= 100100; ++link.now) {
    ASSERT_TRUE(link.session->PushUpdates());
    updates += deliver();
  }
  EXPECT_GT(updates, 5);
  // The values decoded from the changes are those the server computed.
  const CGridRow want = [&] {
    CSimSectorAnswers answers(market);
    CGridRow scaled;
    // The loop leaves the clock one past the last pushed time, hence link.now - 1. Scaling brings
    // the raw statistics into the form in which the rows travel.
    ScaleGridRow(answers.StatsOf(concepts.front(), link.now - 1), scaled);
    return scaled;
  }();
  // The changes are applied on top of the first full reply, so equality at the end shows that no
  // step lost or misread a value.
  EXPECT_EQ(BoardList().BlockFind(concepts.front().id)->GetStat(10), want[10]);
  EXPECT_EQ(BoardList().BlockFind(concepts.front().id)->GetStat(18), want[18]);
}

}  // namespace
}  // namespace quotarium::test
