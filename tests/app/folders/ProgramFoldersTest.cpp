/*
 * Runs the folder set-up against a program tree on disk: making the folders, bringing user files
 * to their new places, and loading two character lists. Each test calls the function under test
 * and looks at what it left in the tree or the list object. State carries over between calls
 * through the files, a profile flag that the migration clears, and the list object itself, so the
 * order of writes and calls inside a test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/folders/ProgramFolders.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "platform/base/Encoding.h"
#include "tests/app/AppFixture.h"

namespace fs = std::filesystem;

namespace {

class ProgramFoldersTest : public ::testing::Test, public AppFixture {
 protected:
  ProgramFoldersTest() : AppFixture("folders_test") {}
};

TEST_F(ProgramFoldersTest, CreatesTheTree) {
  CreateFolders();
  for (const char* f : {"Base/sz", "L2Data/Orvane", "L2Data/shase/Review", "Self/gzqh/Relation", "L2Data/hk/Info2",
                        "Self/Interface/Grid/Other", "Self/Ind/IndexHisPic"})
    EXPECT_TRUE(fs::is_directory(Program(f))) << f;
}

TEST_F(ProgramFoldersTest, MigrationRunsOnceAndNeverOverwrites) {
  WriteFile(Program("Self.daf"), "old formulas");
  // Self.daf lies in both places, so the migration must leave both texts as they are.
  WriteFile(Program("Self/Self.daf"), "new formulas");
  WriteFile(Program("Param.QR"), "params");
  WriteFile(Program("Data/SelfIndex.zt"), "indices");
  WriteFile(Program("Data/shase/Tool/600000.par"), "tool");
  MigrateUserFiles();
  EXPECT_EQ(ReadFile(Program("Self.daf")), "old formulas");
  EXPECT_EQ(ReadFile(Program("Self/Self.daf")), "new formulas");
  EXPECT_EQ(ReadFile(Program("Self/Param.QR")), "params");
  // The custom indices go where their loader reads them.
  EXPECT_EQ(ReadFile(Program("L2Data/SelfIndex.zt")), "indices");
  EXPECT_EQ(ReadFile(Program("Self/shase/Tool/600000.par")), "tool");
  // The default is 1, so only a stored 0 passes.
  EXPECT_EQ(GetProfileInt("System", "WantMoveSelftPath", 1), 0);

  // With the flag at 0 the second run does nothing: this file stays and the earlier copy keeps
  // "params".
  WriteFile(Program("Param.QR"), "later");
  MigrateUserFiles();
  EXPECT_TRUE(fs::exists(Program("Param.QR")));
  EXPECT_EQ(ReadFile(Program("Self/Param.QR")), "params");
}

TEST_F(ProgramFoldersTest, PinyinListTakesNumEntriesAndRebuilds) {
  // Num=3 stops the reading before PY4, and the empty PY2 is dropped, which leaves Y银 and H行.
  WriteFile(Program("L2Data/ZXMenu.ini"), Utf8ToGbk("[PY]\nNum=3\nPY1=Y银\nPY2=\nPY3=H行\nPY4=Z重\n"));
  CCharacterLists lists;
  CGoods* goods = GoodsFindOrAdd(600016);
  goods->SetName("民生银行");
  // Emptied first, so that a filled value afterwards proves the load rebuilt it.
  goods->pinyin.clear();
  EXPECT_TRUE(lists.LoadPinyinList());
  ASSERT_EQ(lists.GetPinyinList().size(), 2u);
  EXPECT_EQ(GbkToUtf8(lists.GetPinyinList()[1]), "H行");
  EXPECT_FALSE(goods->pinyin.empty());
  // The same count again: no rebuild.
  EXPECT_TRUE(lists.LoadPinyinList());
  WriteFile(Program("L2Data/ZXMenu.ini"), Utf8ToGbk("[PY]\nNum=2\nPY1=Y银\nPY2=H行\n"));
  EXPECT_FALSE(lists.LoadPinyinList());
}

TEST_F(ProgramFoldersTest, HanziListReadsLinesOrNothing) {
  CCharacterLists lists;
  lists.LoadHanziList();
  EXPECT_TRUE(lists.GetHanziList().empty());
  // The lines end differently, CRLF and LF; neither ending may add an entry.
  WriteFile(Shared("HZNew.txt"), Utf8ToGbk("A啊\r\nB吧\n"));
  lists.LoadHanziList();
  ASSERT_EQ(lists.GetHanziList().size(), 2u);
  EXPECT_EQ(GbkToUtf8(lists.GetHanziList()[1]), "B吧");
}

}  // namespace
