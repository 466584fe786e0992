/*
 * Writes a small menu configuration into a temporary program folder, loads it, and checks the
 * global lists it fills and the folders it creates below the shared folder. MenuFile does the
 * setup in its constructor and empties the lists in its destructor, so its lifetime bounds the
 * effect of one configuration. The expectations have to run while that object is alive. The final
 * test carries the loaded filters on into the cleaning of news texts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/info/InfoMenu.h"
#include "core/streams/TextHelpers.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Lines = std::vector<std::string>;

struct MenuFile {
  quotarium::test::TempDir program;
  quotarium::test::TempDir shared;

  // The folders are set and the file is written before LoadInfoMenuConfig runs, since loading
  // reads from one folder and creates directories in the other. The text is converted because the
  // file is stored in GBK while the tests are written in UTF-8.
  explicit MenuFile(const std::string& text) {
    SetProgramFolder(program.str());
    SetSharedFolder(shared.str());
    CreateFolder(JoinPath(program.str(), "L2Data"));
    std::ofstream(JoinPath(program.str(), "L2Data/ZXMenu.ini"), std::ios::binary) << Utf8ToGbk(text);
    LoadInfoMenuConfig();
  }
  // The lists are global and would otherwise carry over into the next test. The temporary folders
  // are members, so they go after this body has run.
  ~MenuFile() {
    InfoTextFilters().clear();
    InfoMenuGroups().clear();
    OwnColumnNames().clear();
    F10SearchSections().clear();
  }
  bool Has(const std::string& folder) const { return FolderExists(JoinPath(shared.str(), folder)); }
};

TEST(InfoMenu, OwnColumnsReadKeysZeroToNumAndSkipEmptyOnes) {
  {
    // Here num is the highest key, not a count: 2 reads name0 to name2, 0 still reads name0, and
    // -1 reads nothing. The inner braces end one MenuFile before the next is built.
    MenuFile f("[Orvane]\nnum=2\nname0=A\nname1=\nname2=B\n");
    EXPECT_EQ(OwnColumnNames(), (Lines{"A", "B"}));
  }
  {
    MenuFile f("[Orvane]\nnum=0\nname0=要闻\n");
    EXPECT_EQ(OwnColumnNames(), (Lines{"要闻"}));
  }
  {
    MenuFile f("[Orvane]\nnum=-1\nname0=A\n");
    EXPECT_TRUE(OwnColumnNames().empty());
  }
}

TEST(InfoMenu, GroupsKeepTextBeforeTheCommaAndSkipUnnamedSections) {
  MenuFile f(
      "[zx]\nnum=3\n"
      "[zx1]\nname=衡川信息\nnum=3\nZX1=公司新闻,12\nZX2=,5\nZX3=\n"
      "[zx2]\nname=\nnum=1\nZX1=x\n"
      "[zx3]\nname=远方资讯\nnum=1\nZX1=研报\n");
  ASSERT_EQ(InfoMenuGroups().size(), 2u);
  EXPECT_EQ(InfoMenuGroups()[0].name, "衡川信息");
  // An entry without text keeps its place as an empty string, so positions still match the ZX
  // numbers. A section without a name is dropped whole, which moves zx3 up to index 1.
  EXPECT_EQ(InfoMenuGroups()[0].entries, (Lines{"公司新闻", "", ""}));
  EXPECT_EQ(InfoMenuGroups()[1].name, "远方资讯");
  EXPECT_EQ(InfoMenuGroups()[1].entries, (Lines{"研报"}));
  CInfoMenuItem provider;
  ASSERT_EQ(GetInfoMenuProvider(provider), 1);
  EXPECT_EQ(provider.name, "衡川信息");

  // The default provider keeps its texts in the base folders: only its column and news folders.
  EXPECT_TRUE(f.Has("L2Data/衡川信息/tszx"));
  EXPECT_TRUE(f.Has("L2Data/衡川信息/news"));
  EXPECT_FALSE(f.Has("L2Data/shase/Info1/衡川信息"));
  EXPECT_FALSE(f.Has("L2Data/sznse/Info2/衡川信息"));
  for (const char* folder : {"L2Data/远方资讯/tszx", "L2Data/shase/Info1/远方资讯", "L2Data/pk/Info2/远方资讯"})
    EXPECT_TRUE(f.Has(folder)) << folder;
}

TEST(InfoMenu, F10ProvidersGetBaseFoldersExceptTheDefaultOne) {
  // These keys count from 1 to num. Unlike the own columns, an empty search section stays in the
  // list.
  MenuFile f("[F10]\nnum=3\nname1=衡川信息\nname2=\nname3=远方\n[F10Search]\nnum=2\nF10Search1=公司概况\nF10Search2=\n");
  EXPECT_TRUE(f.Has("L2Data/shase/base/远方"));
  EXPECT_TRUE(f.Has("L2Data/sznse/base/远方"));
  EXPECT_TRUE(f.Has("L2Data/pk/base/远方"));
  EXPECT_FALSE(f.Has("L2Data/shase/base/衡川信息"));
  EXPECT_EQ(F10SearchSections(), (Lines{"公司概况", ""}));
}

TEST(InfoMenu, AMissingFileLeavesEveryListEmpty) {
  quotarium::test::TempDir program;
  SetProgramFolder(program.str());
  // A leftover group shows that loading clears the old lists even when there is no file to read.
  InfoMenuGroups().push_back({"stale", {}});
  LoadInfoMenuConfig();
  CInfoMenuItem provider;
  EXPECT_EQ(GetInfoMenuProvider(provider), 0);
  EXPECT_TRUE(OwnColumnNames().empty());
  EXPECT_TRUE(InfoTextFilters().empty());
}

TEST(InfoMenu, LongValuesAreCutOnAWholeCharacter) {
  // 127 GBK bytes hold 63 two-byte characters; the 64th would be split, so it goes whole.
  std::string name;
  for (int i = 0; i < 70; ++i) name += "汉";
  // The section has num=0, yet its group is kept: a name is enough, and the entries may be empty.
  MenuFile f("[zx]\nnum=1\n[zx1]\nname=" + name + "\nnum=0\n");
  ASSERT_EQ(InfoMenuGroups().size(), 1u);
  EXPECT_EQ(GbkLength(InfoMenuGroups()[0].name), 126u);
}

TEST(InfoMenu, FiltersCutNewsTextsInPairsInsteadOfTheBuiltInMarkers) {
  // The filters pair up as start and end: 1 with 2, 3 with 4, and 5 alone. The empty third one has
  // to stay in the list, or the later pairs would shift.
  MenuFile f("[Filter]\nnum=5\nFilter1=【广告】\nFilter2=【完】\nFilter3=\nFilter4=x\nFilter5=免责声明\n");
  EXPECT_EQ(InfoTextFilters(), (Lines{"【广告】", "【完】", "", "x", "免责声明"}));
  Lines lines;
  // The end marker stays; an empty start marker marks nothing; a lone last start cuts the tail.
  CleanNewsText(lines, "正文【广告】买我【完】续x免责声明：以上", 80);
  EXPECT_EQ(lines, (Lines{"正文【完】续x"}));
  // The built-in markers no longer apply while the file gives some.
  CleanNewsText(lines, "正文手机短信包月订制服务广告", 80);
  EXPECT_EQ(lines, (Lines{"正文手机短信包月订制服务广告"}));
}

}  // namespace
