// The quote grid's settings record, its own file and the text export.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "core/streams/Buffer.h"
#include "panels/grid/BlockStockList.h"
#include "platform/sys/Folders.h"
#include "formula/IndLibrary.h"
#include "tests/formula/ShippedFormulas.h"
#include "tests/panels/fakes/PanelFakes.h"

namespace quotarium::test {
namespace {

// Round-trips the quote grid's settings through CBuffer records and through a file in a temporary
// program folder, then feeds the reader cut, oversized and negative input. GridState prepares the
// folder and the formulas; Configure fills a grid with two computed columns, and ExpectSame checks
// a second grid that loaded what the first one saved. Block lays out the settings bytes by hand,
// so column counts and indices can be tried without going through SaveState. The program folder
// and the formula library are reached through global functions, so they must be set up before a
// grid is configured or saved.
class PagedView : public FakeOwnerView {
 public:
  // Becomes the first half of the file name, so page 111 with window id 3 gives L2Charts/111.3.
  int GetPageNumber() const override { return 111; }
};

struct GridState : ::testing::Test {
  // QTemporaryDir deletes the folder when the fixture is destroyed, so no settings file carries
  // over from one test to the next.
  QTemporaryDir folder;
  PagedView view;
  void SetUp() override {
    LoadShippedFormulas();
    // The closing slash matters: paths are built by plain appending, as in GetProgramFolder() +
    // "L2Charts/111.3".
    SetProgramFolder(folder.path().toStdString() + "/");
  }
  // Clears the owner view, so a test that needs one must set it after this call, as it must the
  // header flag and the window id.
  static void Configure(CBlockStockList& grid) {
    grid.m_pOwnerView = nullptr;
    grid.m_board.className = "自定义板块";
    grid.m_board.boardName = "我的";
    grid.m_bGridLines = 1;
    grid.m_bTwoHalves = 1;
    grid.m_strTitle = "标题";
    grid.m_bTitle = 1;
    grid.m_nRowNumberWidth = 6;
    grid.m_bPageRoll = 1;
    grid.m_nCreateButtonOption = 1;
    // Must run before the lines below, which index columns 3 and 4 and turn them into computed
    // ones.
    grid.AddDefaultColumns();
    grid.m_columns[3]->m_nKind = kColumnInterval;
    grid.m_columns[3]->m_strDisplayName = "区间";
    grid.m_columns[3]->m_interval = {20200101, 20201231, 2};
    grid.m_columns[4]->m_nKind = kColumnIndicator;
    IndLibrary().CopyFormula(0, "MA", grid.m_columns[4]->m_indLine.m_ind);
    grid.m_columns[4]->m_indLine.m_nPeriod = 3;
    grid.m_columns[4]->m_indLine.m_nMultiplier = 15;
    grid.m_columns[4]->m_indLine.m_nLine = 2;
    grid.m_columns[4]->m_indLine.m_arrOverrides.InsertSorted(CNamedValue{"M1", 7});
    grid.m_nSortColumn = 2;
    grid.m_board.sortDirection = 255;
    grid.m_nFixedColumns = 2;
  }
  static void ExpectSame(const CBlockStockList& a, const CBlockStockList& b) {
    EXPECT_EQ(b.m_board.boardName, a.m_board.boardName);
    // ASSERT leaves this function on a mismatch, which keeps the loop and the fixed indices below
    // from reaching past the shorter vector.
    ASSERT_EQ(b.m_columns.size(), a.m_columns.size());
    for (std::size_t i = 0; i < a.m_columns.size(); ++i) {
      EXPECT_EQ(b.m_columns[i]->m_nKind, a.m_columns[i]->m_nKind);
      // Configure changes only the kind of columns 3 and 4, so the saved grid still holds their
      // old field ids. After loading, a column whose kind is not 0 must carry kFieldComputed
      // instead.
      EXPECT_EQ(b.m_columns[i]->m_nFieldId, a.m_columns[i]->m_nKind == 0 ? a.m_columns[i]->m_nFieldId : kFieldComputed);
      EXPECT_EQ(b.m_columns[i]->m_nWidth, a.m_columns[i]->m_nWidth);
    }
    EXPECT_EQ(b.m_columns[3]->m_interval.m_nFromDate, 20200101u);
    EXPECT_EQ(b.m_columns[3]->m_interval.m_nToDate, 20201231u);
    EXPECT_EQ(b.m_columns[3]->m_interval.m_nKind, 2);
    // The indicator column comes back with its period, multiplier, line and overrides.
    const CIndLineDesc& line = b.m_columns[4]->m_indLine;
    EXPECT_EQ(line.m_ind.m_strName, "MA");
    EXPECT_EQ(line.m_nPeriod, 3);
    EXPECT_EQ(line.m_nMultiplier, 15);
    EXPECT_EQ(line.m_nLine, 2);
    ASSERT_EQ(line.m_arrOverrides.GetSize(), 1);
    EXPECT_EQ(line.m_arrOverrides[0].name, "M1");
    EXPECT_EQ(line.m_arrOverrides[0].value, 7);
    EXPECT_EQ(b.m_nSortColumn, 2);
    EXPECT_EQ(b.m_board.sortDirection, 255);
    EXPECT_EQ(b.m_nFixedColumns, 2);
    EXPECT_EQ(b.m_bTwoHalves, 1);
    EXPECT_EQ(b.m_strTitle, "标题");
    EXPECT_EQ(b.m_nRowNumberWidth, 6);
    EXPECT_EQ(b.m_bPageRoll, 1);
    EXPECT_EQ(b.m_nCreateButtonOption, 1);
  }
};

TEST_F(GridState, InlineRecordAndOwnFileRoundTrip) {
  // 0 keeps the settings inside the record, 1 moves them to the grid's own file; both ways must
  // load the same grid.
  for (const int header : {0, 1}) {
    CBlockStockList saved(nullptr);
    Configure(saved);
    saved.m_pOwnerView = &view;
    saved.m_bHeader = header;
    saved.m_nWndId = 3;
    CBuffer record;
    saved.SaveState(record, 3);
    CBlockStockList loaded(nullptr);
    // Needed before LoadState, because with header 1 the page number is part of the name of the
    // file to open.
    loaded.m_pOwnerView = &view;
    ASSERT_EQ(loaded.LoadState(record, 3), 0) << header;
    EXPECT_EQ(loaded.m_nWndId, 3);
    EXPECT_EQ(loaded.m_bHeader, header);
    ExpectSame(saved, loaded);
  }
  // The header flag keeps the settings in L2Charts/<page>.<window id>: u16 2, u16 5, the block.
  CBuffer own;
  own.LoadFile(GetProgramFolder() + "L2Charts/111.3");
  own.readMode = true;
  // Guards the two 16-bit reads below, which take 4 bytes.
  ASSERT_GE(own.GetSize(), 4u);
  EXPECT_EQ(own.ReadShort(), 2);
  EXPECT_EQ(own.ReadShort(), 5);
}

TEST_F(GridState, ARecordWithComputedColumnsCutAnywhereGivesMinusOne) {
  CBlockStockList saved(nullptr);
  Configure(saved);
  // With the block inline, the cuts also fall inside the columns, the interval and the indicator
  // data, not just in the part ahead of them.
  saved.m_bHeader = 0;
  CBuffer record;
  saved.SaveState(record, 0);
  record.readMode = true;
  const std::vector<std::uint8_t> bytes(record.GetData(), record.GetData(record.GetLength()));
  for (std::size_t cut = 0; cut + 1 < bytes.size(); ++cut) {
    CBuffer part;
    part.Write(bytes.data(), static_cast<std::uint32_t>(cut));
    part.readMode = true;
    // A new grid for each cut, so nothing read from a longer or shorter prefix can influence the
    // result.
    CBlockStockList loaded(nullptr);
    EXPECT_EQ(loaded.LoadState(part, 0), -1) << cut << " of " << bytes.size();
  }
}

// A settings block as version 5 writes it, with the columns given.
CBuffer Block(int columns, int sortIndex, int fixed) {
  CBuffer b;
  b.WriteString("系统板块类");
  b.WriteString("上证A股");
  b.WriteInt(1);
  b.WriteByte(1);
  // The cast keeps the 16-bit pattern, so a count of -3 is stored as 65533 and is negative again
  // only if the reader takes it as signed. The loop below then writes no columns.
  b.WriteShort(static_cast<std::uint16_t>(columns));
  for (int i = 0; i < columns; ++i) {
    // Each column takes three 16-bit values, 6 bytes, so 120 columns fill 720 bytes.
    b.WriteShort(0);
    b.WriteShort(static_cast<std::uint16_t>(i == 0 ? -1 : 4));
    b.WriteShort(8);
  }
  b.WriteShort(static_cast<std::uint16_t>(sortIndex));
  b.WriteByte(255);
  b.WriteShort(static_cast<std::uint16_t>(fixed));
  for (int i = 0; i < 4; ++i) b.WriteByte(0);
  b.WriteByte(3);  // paging and page roll
  b.WriteByte(0);
  b.WriteString("");
  b.WriteShort(4);
  return b;
}

TEST_F(GridState, BlockLimitsAndClamps) {
  struct Case {
    int columns, sortIndex, fixed;
    std::size_t wantColumns;
    int wantDirection, wantFixed;
  };
  const Case cases[] = {
      {120, 3, 2, 100, 255, 2},  // 120 columns keep the first 100
      {5, 0, 1, 5, 0, 1},        // sort index 0 forces direction 0
      {5, 2, 0, 5, 255, 1},      // fixed columns below 1 become 1
      {5, 2, 9, 5, 255, 5},      // and above the count the count
      {0, -1, 1, 0, 255, 1},     // no columns yet: the name column the defaults bring stays fixed
  };
  for (const Case& c : cases) {
    CBlockStockList grid(nullptr);
    CBuffer block = Block(c.columns, c.sortIndex, c.fixed);
    // Calls the block reader directly, without the window head, version and header flag that
    // LoadState expects first.
    grid.ReadSettings(block, 5);
    EXPECT_EQ(grid.m_columns.size(), c.wantColumns) << c.columns;
    // In the 120-column case this also depends on the 20 dropped columns being consumed. Had
    // reading stopped after column 100, the sort index would come from the next column's first
    // value, 0, and the direction would be 0 instead of 255.
    EXPECT_EQ(grid.m_board.sortDirection, c.wantDirection) << c.sortIndex;
    EXPECT_EQ(grid.m_nFixedColumns, c.wantFixed) << c.fixed;
    EXPECT_EQ(grid.m_bPaging, 1);
    EXPECT_EQ(grid.m_bPageRoll, 1);
    EXPECT_EQ(block.GetSize(), 0u);  // the dropped columns were read past
  }
}

TEST_F(GridState, NegativeColumnCountAndShortRecordFail) {
  CBlockStockList source(nullptr);
  CBuffer head;
  // The qualified call writes just the base class's part, giving both records below a valid
  // beginning, so the failure has to come from what follows it.
  source.CBlockWnd::SaveState(head, 0);
  CBuffer bad;
  bad.Write(head.GetData(), head.GetSize());
  bad.WriteShort(5);
  bad.WriteByte(0);  // header flag 0: the block follows inline
  CBuffer block = Block(-3, 0, 1);
  bad.Write(block.GetData(), block.GetSize());
  CBlockStockList grid(nullptr);
  EXPECT_EQ(grid.LoadState(bad, 0), -1);

  CBuffer shortRecord;
  shortRecord.Write(head.GetData(), head.GetSize());
  // The record ends after this value, with neither a header flag nor a block behind it.
  shortRecord.WriteShort(9);
  CBlockStockList other(nullptr);
  EXPECT_EQ(other.LoadState(shortRecord, 0), -1);
  EXPECT_EQ(other.m_nTotalRows, -1);  // no ResetContent
}

TEST_F(GridState, ExportEndsEveryLineWithOneCarriageReturnAndLineFeed) {
  CBlockStockList grid(nullptr);
  grid.AddDefaultColumns();
  // Leaves the indicator as the last column, so finding "MACD\t" below shows that the last caption
  // is followed by a tab too.
  grid.m_columns.resize(3);
  grid.m_columns[2]->m_nKind = kColumnIndicator;
  IndLibrary().CopyFormula(0, "MACD", grid.m_columns[2]->m_indLine.m_ind);
  grid.m_board.boardName = "我的";
  const std::string path = folder.path().toStdString() + "/out.txt";
  ASSERT_TRUE(grid.ExportText(path));
  // Binary mode keeps the carriage returns; a text-mode read on Windows would turn each pair into
  // a single line feed and hide what is being checked.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  // Without two characters, size() - 2 would wrap around and substr would throw.
  ASSERT_GE(s.size(), 2u);
  EXPECT_EQ(s.substr(s.size() - 2), "\r\n");
  // A doubled carriage return appears when "\r\n" is written through a Windows text-mode stream,
  // which expands the line feed once more.
  EXPECT_EQ(s.find("\r\r"), std::string::npos);
  EXPECT_NE(s.find("MACD\t"), std::string::npos);
}

}  // namespace
}  // namespace quotarium::test
