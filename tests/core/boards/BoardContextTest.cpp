// The navigation context: moving through its list, taking a board, and the board file ids.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/boards/Board.h"
#include "core/boards/BoardContext.h"
#include "platform/sys/Folders.h"
#include "tests/support/TestEnvironment.h"

namespace quotarium::test {
namespace {

// One row of the table: the list, the id asked about and the two expected neighbours. A neighbour
// of 0 stands for no answer, so 0 is not used as an entry in the lists.
struct StepCase {
  std::vector<std::uint32_t> list;
  std::uint32_t id;
  std::uint32_t next;
  std::uint32_t prev;
};

TEST(BoardContextTest, NextAndPrevWrapAndGiveZeroForUnknownIds) {
  const std::vector<StepCase> cases = {
      {{}, 600000, 0, 0},                         // empty list
      {{1}, 1, 1, 1},                             // one entry: itself both ways
      {{1, 300, 1399001}, 300, 1399001, 1},       // middle
      {{1, 300, 1399001}, 1399001, 1, 300},       // last wraps to first
      {{1, 300, 1399001}, 1, 300, 1399001},       // first wraps to last
      {{1, 300, 1399001}, 600000, 0, 0},          // not in the list
      {{1, 300, 1399001}, 0, 0, 0},               // no stock
  };
  for (const StepCase& c : cases) {
    // Built anew for each row, so neither the list nor a count carries over to the next.
    CBoardContext context;
    context.navigation = c.list;
    EXPECT_EQ(context.Next(c.id), c.next) << c.id;
    EXPECT_EQ(context.Prev(c.id), c.prev) << c.id;
    // The table has no column for the index. An expected next of 0 occurs exactly in the rows
    // whose id is not in the list, so it also tells when IndexOf must be negative.
    EXPECT_EQ(context.IndexOf(c.id) >= 0, c.next != 0) << c.id;
  }
}

TEST(BoardContextTest, SetCurrentCountsOnlyAChange) {
  CBoardContext context;
  context.SetCurrent(600000);
  // Setting the same id again must leave changeCounter at 1.
  context.SetCurrent(600000);
  EXPECT_EQ(context.current, 600000u);
  EXPECT_EQ(context.changeCounter, 1);
  // Zero is a change like another id: going from 600000 to 0 raises the counter to 2.
  context.SetCurrent(0);
  EXPECT_EQ(context.changeCounter, 2);
  // SetCurrent leaves refresh alone, whereas SetBoard sets it to 1 in the test below.
  EXPECT_EQ(context.refresh, 0);
}

class BoardFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program folder belongs to the whole process, so the old one is kept here and put back in
    // TearDown. Without that, later tests would go on using this test's folder.
    m_previous = GetProgramFolder();
    SetProgramFolder(m_dir.str() + "/");
  }
  void TearDown() override { SetProgramFolder(m_previous); }

  // Takes the path from GetBoardFilePath, so the file lies where SetBoard looks for it. The
  // folders must be made first, because an ofstream does not create them and would fail silently.
  // The stream is a temporary and closes at the end of its statement, before the test reads the
  // file.
  void WriteBoardFile(const std::string& className, const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = GetBoardFilePath(className, name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  TempDir m_dir;
  std::string m_previous;
};

TEST_F(BoardFileTest, SetBoardTakesTheBoardAndLoadsAUserBoardsIds) {
  // Ids 1 and 1399001, little-endian.
  WriteBoardFile("自定义板块", "自选股", std::string("\x01\x00\x00\x00\xD9\x58\x15\x00", 8));
  CBoard board;
  board.className = "自定义板块";
  board.boardName = "自选股";
  board.sortField = 10;
  board.sortDirection = 255;
  board.categoryMask = 0x2;

  CBoardContext context;
  // Filled beforehand to show that SetBoard leaves the navigation list as it is, although it loads
  // the board's own ids into ids.
  context.navigation = {5, 6};
  context.SetBoard(1399001, &board);
  EXPECT_EQ(context.refresh, 1);
  EXPECT_EQ(context.current, 1399001u);
  EXPECT_EQ(context.sortField, 10);
  EXPECT_EQ(context.sortDirection, 255);
  EXPECT_EQ(context.categoryMask, 0x2u);
  EXPECT_EQ(context.className, "自定义板块");
  EXPECT_EQ(context.boardName, "自选股");
  EXPECT_EQ(context.ids, (std::vector<std::uint32_t>{1, 1399001}));
  EXPECT_EQ(context.changeCounter, 1);
  EXPECT_EQ(context.navigation, (std::vector<std::uint32_t>{5, 6}));
  EXPECT_EQ(context.GetClassKind(), 0);
}

TEST_F(BoardFileTest, BrokenOrMissingFilesGiveNoIdsAndOtherClassesKeepTheirs) {
  // Seven bytes are no multiple of four, so not even the first whole id is taken.
  WriteBoardFile("自定义板块", "七字节", std::string(7, '\x01'));
  CBoardContext context;
  // Starts with an id, so that a list emptied by SetBoard differs from one it did not touch.
  context.ids = {9};
  CBoard board;
  board.className = "自定义板块";
  board.boardName = "七字节";
  context.SetBoard(1, &board);
  EXPECT_TRUE(context.ids.empty());

  context.ids = {9};
  board.boardName = "没有文件";
  context.SetBoard(1, &board);
  EXPECT_TRUE(context.ids.empty());

  // Only a user class reads a file.
  WriteBoardFile("概念板块", "稀土", std::string("\x01\x00\x00\x00", 4));
  context.ids = {9};
  board.className = "概念板块";
  board.boardName = "稀土";
  context.SetBoard(1, &board);
  // The file holds id 1, so a list that is still {9} proves it was not read.
  EXPECT_EQ(context.ids, (std::vector<std::uint32_t>{9}));
  // Three calls give three changes although the stock id was 1 each time: with a new board
  // SetBoard counts a change where SetCurrent, given the same id, would not.
  EXPECT_EQ(context.changeCounter, 3);
}

// The named classes have numbers of their own, and 0 is the answer for a name that has none, such
// as the user class.
TEST(BoardClassKindTest, NamedClassesAndUserClasses) {
  EXPECT_EQ(GetBoardClassKind("系统板块类"), 1);
  EXPECT_EQ(GetBoardClassKind("概念板块"), 11);
  EXPECT_EQ(GetBoardClassKind("行业板块"), 12);
  EXPECT_EQ(GetBoardClassKind("地区板块"), 13);
  EXPECT_EQ(GetBoardClassKind("股票池"), 14);
  EXPECT_EQ(GetBoardClassKind("自定义板块"), 0);
  EXPECT_EQ(GetBoardClassKind(""), 0);
}

}  // namespace
}  // namespace quotarium::test
