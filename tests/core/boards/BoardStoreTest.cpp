// The board store on disk: files, system boards, notices, copies, layouts and unsafe names.
#include "core/boards/BoardStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/boards/Board.h"
#include "platform/base/Path.h"
#include "tests/core/boards/GoodsFixture.h"

namespace quotarium::test {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  ReadWholeFile(path, &bytes);
  return bytes;
}

// Writes past the store, so that a test can plant broken files the store itself would not produce.
void WriteBytes(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Counts the notices. The store is given a pointer to it, so a test must clear the poster before
// this object goes out of scope.
struct CountingPoster : CBoardsChangedPoster {
  void PostBoardsChanged() override { ++posted; }
  int posted = 0;
};

class BoardStoreTest : public ::testing::Test {
 protected:
  // Spells the path out instead of asking GetBoardFilePath, so the folder layout on disk is tested
  // as well.
  std::string Blk(const std::string& cls, const std::string& name) const {
    return m_folder.str() + "/Group/" + cls + "/" + name + ".BLK";
  }
  ProgramFolderScope m_folder;
};

TEST_F(BoardStoreTest, SevenByteFileCountsAsEmpty) {
  // The first four bytes are a complete id 1, yet the file counts as empty because its length is
  // no multiple of four.
  WriteBytes(Blk("自定义板块", "七"), std::string("\x01\x00\x00\x00\x02\x00\x00", 7));
  // The stock has a record, so the empty member list below comes from the file and not from an
  // unknown id.
  AddGoods(1);
  CBoard board(0, "自定义板块");
  board.boardName = "七";
  board.Load();
  EXPECT_TRUE(board.members.empty());
  EXPECT_EQ(BoardContains("自定义板块", "七", 1), 0);
  EXPECT_EQ(RemoveFromBoard("自定义板块", "七", 1), 0);
  // The refused removal must not rewrite the file, which still has its seven bytes.
  EXPECT_EQ(ReadBytes(Blk("自定义板块", "七")).size(), 7u);
}

// A board file cut at every length: whole ids up to the cut load, and a cut inside an id leaves
// the file counting as empty, as a seven-byte file does.
TEST_F(BoardStoreTest, CutFileLoadsTheIdsBeforeTheCut) {
  const std::vector<std::uint32_t> ids = {1399006, 1, 1399001, 300, 1399005};
  // With a record for every id, LoadBoardGoods must return as many stocks as there are ids.
  for (std::uint32_t id : ids) AddGoods(id);
  ASSERT_EQ(SaveBoardIds("自定义板块", "整", ids), 1);
  const std::string bytes = ReadBytes(Blk("自定义板块", "整"));
  ASSERT_EQ(bytes.size(), 20u);
  // Runs from the empty file to the full 20 bytes. A cut at 8 leaves 1399006 and 1, while a cut at
  // 9 leaves nothing.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    WriteBytes(Blk("自定义板块", "切"), bytes.substr(0, cut));
    const std::vector<std::uint32_t> want =
        cut % 4 == 0 ? std::vector<std::uint32_t>(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(cut / 4))
                     : std::vector<std::uint32_t>{};
    ASSERT_EQ(ReadBoardFileIds("自定义板块", "切"), want) << "cut " << cut;
    std::vector<CGoods*> goods;
    LoadBoardGoods("自定义板块", "切", goods);
    ASSERT_EQ(goods.size(), want.size()) << "cut " << cut;
  }
}

TEST_F(BoardStoreTest, SaveWritesLittleEndianIdsAndPostsOnlyWithAMainWindow) {
  EXPECT_EQ(SaveBoardIds("自定义板块", "早", {600000, 1399001}), 1);  // no main window: no notice
  CountingPoster poster;
  SetBoardsChangedPoster(&poster);
  EXPECT_EQ(SaveBoardIds("新类", "自选股", {1, 600000}), 1);
  // Cleared before poster goes out of scope, as later saves would otherwise call a dead object.
  SetBoardsChangedPoster(nullptr);
  // 600000 is 0x000927C0, hence C0 27 09 00 with the low byte first.
  EXPECT_EQ(ReadBytes(Blk("新类", "自选股")), std::string("\x01\x00\x00\x00\xC0\x27\x09\x00", 8));
  // One notice for one save: the earlier save, made without a poster, is not announced afterwards.
  EXPECT_EQ(poster.posted, 1);
  std::string cls, name;
  GetLastSavedBoard(cls, name);
  EXPECT_EQ(cls, "新类");
  EXPECT_EQ(name, "自选股");

  AddGoods(600000);
  AddGoods(1);
  CBoard board(0, "新类");
  board.boardName = "自选股";
  // This id must be gone from the members after Load, which goes by the file.
  board.stockIds = {7};
  board.Load();  // file order; ids without a record skipped
  ASSERT_EQ(board.members.size(), 2u);
  EXPECT_EQ(board.members[0]->GetId(), 1u);
  EXPECT_EQ(RemoveFromBoard("新类", "自选股", 1), 1);
  EXPECT_EQ(ReadBoardFileIds("新类", "自选股"), std::vector<std::uint32_t>{600000});
  // Boards of the system class are not kept in files, so saving one is refused.
  EXPECT_EQ(SaveBoardIds("系统板块类", "沪A股", {1}), 0);
}

TEST_F(BoardStoreTest, CopyNamesTheCopyAndAsksBeforeOverwriting) {
  SaveBoardIds("自定义板块", "自选股", {1});
  SaveBoardIds("自定义板块", "复件 自选股", {2});
  // Three names are now taken, each with its own id, so the copy must become number 3 and its
  // content shows which file it came from.
  SaveBoardIds("自定义板块", "复件 自选股(2)", {3});
  EXPECT_EQ(CopyBoard("自定义板块", "自定义板块", "自选股"), 1);
  EXPECT_EQ(ReadBoardFileIds("自定义板块", "复件 自选股(3)"), std::vector<std::uint32_t>{1});

  SaveBoardIds("别类", "自选股", {9});
  std::string asked;
  bool answer = false;
  // The question captures locals by reference, so a later change of answer takes effect, and it
  // must be cleared before the test ends.
  SetBoardQuestion([&](const std::string& text, const std::string& caption) {
    asked = text + "|" + caption;
    return answer;
  });
  // A refusal returns 0 and leaves the target with its own id 9.
  EXPECT_EQ(CopyBoardToClass("自定义板块", "别类", "自选股"), 0);
  EXPECT_EQ(asked, "“别类”中已有“自选股”板块，是否覆盖？|信息提示");
  EXPECT_EQ(ReadBoardFileIds("别类", "自选股"), std::vector<std::uint32_t>{9});
  answer = true;
  EXPECT_EQ(CopyBoard("自定义板块", "别类", "自选股"), 1);
  EXPECT_EQ(ReadBoardFileIds("别类", "自选股"), std::vector<std::uint32_t>{1});
  SetBoardQuestion({});

  EXPECT_EQ(CopyBoard("自定义板块", "行业板块", "自选股"), 0);
  // CopyBoardToClass refuses the board's own class, whereas CopyBoard makes a numbered copy there.
  EXPECT_EQ(CopyBoardToClass("自定义板块", "自定义板块", "自选股"), 0);
  // The refused copy must not leave an empty class folder behind.
  EXPECT_FALSE(fs::exists(m_folder.str() + "/Group/行业板块"));
}

TEST_F(BoardStoreTest, HostileNamesAreRefusedAndWriteNothingOutsideGroup) {
  SaveBoardIds("自定义板块", "自选股", {1});
  // This is where a board x of a class named .. would land, since Group/../x.BLK is the program
  // folder's own x.BLK. Its content shows whether a write got out.
  WriteBytes(m_folder.str() + "/x.BLK", "keep");
  const std::vector<std::string> hostile = {"../x", "a/b", "..", ".", "a\\b", "x\ny", "", std::string(121, 'a'),
                                            "../../Group"};
  for (const std::string& name : hostile) {
    // Names the current string in a failure message, which the many identical checks would not
    // show.
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsSafeBoardName(name));
    EXPECT_EQ(GetBoardFilePath("自定义板块", name), "");
    EXPECT_EQ(SaveBoardIds("自定义板块", name, {1}), 0);
    // Class names go into the path just as board names do, so they are tried in that position too.
    EXPECT_EQ(SaveBoardIds(name, "x", {1}), 0);
    EXPECT_EQ(CreateBoard(name, "x"), 0);
    EXPECT_EQ(CreateBoardClass(name), 0);
    EXPECT_EQ(DeleteBoardClass(name), 0);
    EXPECT_EQ(DeleteBoard("自定义板块", name), 0);
    EXPECT_EQ(RenameBoard("自定义板块", "自选股", name), 0);
    EXPECT_EQ(RenameBoardClass("自定义板块", name), 0);
    EXPECT_EQ(CopyBoard("自定义板块", name, "自选股"), 0);
    EXPECT_EQ(CopyBoard("自定义板块", "自定义板块", name), 0);
    EXPECT_EQ(GetGridLayoutFile(name, "自定义板块", "自选股", 3), "");
    EXPECT_EQ(GetGridLayoutFile("品种相关", name, "自选股", 3), "");
  }
  // Spaces, brackets and Chinese characters must pass, because CopyBoard itself makes such names.
  EXPECT_TRUE(IsSafeBoardName("复件 自选股(2)"));
  // Nothing new beside Group, the refused writes left the stray file alone, the board is there.
  std::vector<std::string> top;
  for (const auto& e : fs::directory_iterator(m_folder.str())) top.push_back(e.path().filename().string());
  // A directory iterator gives no fixed order, so the names are sorted before comparing.
  std::sort(top.begin(), top.end());
  EXPECT_EQ(top, (std::vector<std::string>{"Group", "x.BLK"}));
  EXPECT_EQ(ReadBytes(m_folder.str() + "/x.BLK"), "keep");
  EXPECT_EQ(ReadBoardFileIds("自定义板块", "自选股"), std::vector<std::uint32_t>{1});
}

TEST_F(BoardStoreTest, ClassesAndBoardsOnDisk) {
  EXPECT_EQ(CreateBoard("甲类", "一"), 1);  // creates the class folder
  EXPECT_EQ(CreateBoardClass("乙类"), 1);
  EXPECT_EQ(CreateBoardClass("系统板块类"), 0);
  std::vector<std::string> classes;
  ListBoardClasses(classes);
  // The system class heads the list although no folder was made for it. The two created classes
  // follow, and the refused creation added no second entry.
  ASSERT_EQ(classes.size(), 3u);
  EXPECT_EQ(classes[0], "系统板块类");
  EXPECT_EQ(BoardClassExists("乙类"), 1);
  EXPECT_EQ(IsBoardEmpty("甲类", "一"), 1);
  SaveBoardIds("甲类", "二", {5});
  EXPECT_EQ(IsBoardEmpty("甲类", "二"), 0);
  EXPECT_EQ(RenameBoard("甲类", "二", "三"), 1);
  std::vector<std::string> boards;
  ListBoards("甲类", boards);
  std::sort(boards.begin(), boards.end());
  EXPECT_EQ(boards, (std::vector<std::string>{"一", "三"}));
  ListBoards("系统板块类", boards);
  // Exactly 42 after a vector that held two names: ListBoards replaces the content instead of
  // adding to it.
  ASSERT_EQ(boards.size(), 42u);
  EXPECT_EQ(boards[14], "深转债");
  // A class with a fixed name cannot be deleted, unlike 甲类, which goes together with the boards in
  // it.
  EXPECT_EQ(DeleteBoardClass("概念板块"), 0);
  EXPECT_EQ(DeleteBoardClass("甲类"), 1);
  EXPECT_FALSE(fs::exists(m_folder.str() + "/Group/甲类"));

  CreateDefaultBoards();
  // The order is part of the check: a board file keeps its ids as given, not sorted by number.
  EXPECT_EQ(ReadBoardFileIds("自定义板块", "常用指数"), (std::vector<std::uint32_t>{1399006, 1, 1399001, 300, 1399005}));
  EXPECT_EQ(ReadBoardFileIds("自定义板块", "重点指数"), (std::vector<std::uint32_t>{16, 10, 1, 12, 11, 13}));
  EXPECT_EQ(BoardExists("自定义板块", "自选股8"), 1);
}

TEST_F(BoardStoreTest, SystemBoardMembership) {
  AddGoods(1128001, kCatSzConvertible);
  AddGoods(110001, kCatShConvertible);
  EXPECT_EQ(BoardContains("系统板块类", "深转债", 1128001), 1);
  // Membership of a system board follows from a stock's category flags. The Shanghai convertible
  // is outside the Shenzhen board but inside the wider one.
  EXPECT_EQ(BoardContains("系统板块类", "深转债", 110001), 0);
  EXPECT_EQ(BoardContains("系统板块类", "转债板块", 110001), 1);
  EXPECT_EQ(BoardContains("系统板块类", "没有", 110001), 0);
  // One board may span several categories: this mask has four bits set.
  EXPECT_EQ(GetSystemBoardMask("A股板块"), 0x12002002u);
  EXPECT_EQ(IsSystemBoardClass("地区板块"), 1);
  // 股票池 has a class number of its own, 14, yet it does not count as a system class.
  EXPECT_EQ(IsSystemBoardClass("股票池"), 0);
  std::vector<CGoods*> goods;
  LoadBoardGoods("系统板块类", "深转债", goods);
  // The goods table belongs to the process, so the exact count holds as long as no other test in
  // it adds a record flagged kCatSzConvertible.
  ASSERT_EQ(goods.size(), 1u);
  EXPECT_EQ(goods[0]->GetId(), 1128001u);
}

TEST_F(BoardStoreTest, GridLayoutPathsAndDefaultCopies) {
  const std::string grid = m_folder.str() + "/Self/Interface/Grid/";
  // Each of the three defaults has its own content, so the bytes of a copy tell which one it was
  // made from.
  WriteBytes(grid + "System/沪A股.gfs", "sys");
  WriteBytes(grid + "Other/自定义板块.gfs", "other");
  WriteBytes(grid + "行情.gfs", "plain");
  // Asking for the path also makes the numbered file, here from System/沪A股.gfs.
  EXPECT_EQ(GetGridLayoutFile("品种相关", "系统板块类", "沪A股", 3), grid + "System/沪A股.3.gfs");
  EXPECT_EQ(ReadBytes(grid + "System/沪A股.3.gfs"), "sys");
  WriteBytes(grid + "System/沪A股.3.gfs", "mine");  // an existing file is kept
  GetGridLayoutFile("品种相关", "系统板块类", "沪A股", 3);
  EXPECT_EQ(ReadBytes(grid + "System/沪A股.3.gfs"), "mine");
  // A user board such as 自选股 takes its layout from the class name under Other, not from its own
  // name.
  EXPECT_EQ(GetGridLayoutFile("品种相关", "自定义板块", "自选股", 2), grid + "Other/自定义板块.2.gfs");
  EXPECT_EQ(ReadBytes(grid + "Other/自定义板块.2.gfs"), "other");
  EXPECT_EQ(GetGridLayoutFile("品种相关", "自定义板块", "自选股", 0), "");
  // This board is an exception: number 0, which gives no path for 自选股, becomes 6 here, and the
  // file lies under System by board name.
  EXPECT_EQ(GetGridLayoutFile("品种相关", "自定义板块", "重点指数", 0), grid + "System/重点指数.6.gfs");
  // There is no default to copy, so a path is returned but no file is made.
  EXPECT_FALSE(fs::exists(grid + "System/重点指数.6.gfs"));
  // Another kind of grid goes by its own name directly in the Grid folder, without class or board.
  EXPECT_EQ(GetGridLayoutFile("行情", "", "", 5), grid + "行情.5.gfs");
  EXPECT_EQ(ReadBytes(grid + "行情.5.gfs"), "plain");
  EXPECT_EQ(GetGridLayoutFile("行情", "", "", 0), "");
}

}  // namespace
}  // namespace quotarium::test
