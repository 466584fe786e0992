/*
 * Builds skin packs byte by byte and checks the pack parser, the pack builder and the skin manager
 * against them. The plain tests hand raw strings to ParseSkinPack, while the PackSkinTest ones
 * write a pack to the shared folder, load it through the manager and compare the files that appear
 * under the program's Skin folder with the images answered from memory. The manager is reached
 * through one global accessor, so the mode and the skin name have to be set before a load.
 * FreeSkinManager ends such a run and takes the extracted files away; a test that goes on
 * afterwards names its skin again and loads anew.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/util/ColorScheme.h"
#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"
#include "skin/core/SkinPackFile.h"
#include "tests/skin/core/SkinFixture.h"

namespace fs = std::filesystem;

namespace {

// Writes the lowest byte first by shifting, so the result does not depend on the byte order of the
// machine: 0x80000000 becomes 00 00 00 80.
std::string Le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
  return s;
}

// One entry as the format lays it out: 260 name bytes, u32 size, the bytes.
std::string Entry(const std::string& name, const std::string& data) {
  // resize pads a short name with NULs and would cut a longer one, so a name needs to be shorter
  // than the field to keep its terminating NUL.
  std::string field = name;
  field.resize(kSkinPackNameSize, '\0');
  return field + Le32(static_cast<std::uint32_t>(data.size())) + data;
}

// The marker word followed by kColorSchemeSize colours, all zero but the first. A COLORREF keeps
// red in its low byte, so RGB(1, 2, 3) is stored as 01 02 03 00.
std::string ColorFile(COLORREF first) {
  std::string s = Le32(0x80000000u);
  for (int i = 0; i < kColorSchemeSize; ++i) s += Le32(i == 0 ? first : 0);
  return s;
}

// The second entry has no data, so a size of zero has to parse as an ordinary entry. Building the
// parsed entries again must give the same bytes, which pins the order, the padding and the sizes
// at once.
TEST(SkinPackFile, ReadsHandWrittenEntries) {
  const std::string bytes = Le32(2) + Entry("Skin\\a.png", "AB") + Entry("Common\\theme.ini", "");
  std::vector<SkinPackFileEntry> entries;
  ASSERT_TRUE(ParseSkinPack(bytes, &entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Skin\\a.png");
  EXPECT_EQ(entries[0].data, "AB");
  EXPECT_EQ(entries[1].name, "Common\\theme.ini");
  EXPECT_EQ(BuildSkinPack(entries), bytes);
}

TEST(SkinPackFile, RefusesDamagedOrHostilePacks) {
  const std::string good = Entry("a.png", "AB");
  // The x's fill the name field to its last byte, so the name has no end inside the field even
  // though the size after it is in order.
  std::string noNul = std::string(kSkinPackNameSize, 'x') + Le32(0);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"count past the end", Le32(2) + good},
      {"huge count", Le32(0xFFFFFFFFu) + good},
      {"size past the end", Le32(1) + Entry("a.png", "AB").substr(0, kSkinPackNameSize) + Le32(1000) + "AB"},
      {"cut inside a name", (Le32(1) + good).substr(0, 100)},
      {"name without NUL", Le32(1) + noNul},
      {"parent step", Le32(1) + Entry("Common\\..\\..\\x", "evil")},
      {"leading backslash", Le32(1) + Entry("\\etc\\x", "evil")},
      {"leading slash", Le32(1) + Entry("/etc/x", "evil")},
      {"drive", Le32(1) + Entry("c:Common\\x", "evil")},
      {"empty name", Le32(1) + Entry("", "x")},
      {"three bytes", std::string("\x01\x00\x00", 3)},
  };
  // In the first case one whole entry parses before the bytes run out, and the result must still
  // be empty: a refused pack hands back nothing, not the part that was read.
  for (const auto& c : cases) {
    std::vector<SkinPackFileEntry> entries;
    EXPECT_FALSE(ParseSkinPack(c.bytes, &entries)) << c.what;
    EXPECT_TRUE(entries.empty()) << c.what;
  }
}

class PackSkinTest : public ::testing::Test, public SkinFixture {
 protected:
  // LoadStartupSkin takes no arguments and goes by the mode and the name set here, so both have to
  // be in place before a test loads anything.
  void SetUp() override {
    GetSkinManager()->SetFolderMode(false);
    GetSkinManager()->SetCurrentSkinName("Blue");
  }
  std::string PackPath() const { return Shared("Skin/Blue.skn").string(); }
  void WritePack(const std::vector<SkinPackFileEntry>& entries) { WriteFile(PackPath(), BuildSkinPack(entries)); }
  // The document asks for Back.png while the pack holds img\back.PNG, so finding it takes a lookup
  // that ignores both folder and letter case. Nope.png is named by the document but is in no
  // entry.
  std::vector<SkinPackFileEntry> BluePack() const {
    return {
        {"Blue\\ZtSkin.xml", SkinXml("<blockwnd><bk_ground image=\"Back.png\"/><gone image=\"Nope.png\"/></blockwnd>"
                                     "<Global><color_transparent Color=\"RGB(7,7,7)\"/></Global>")},
        {"Blue\\Sys.color", ColorFile(RGB(1, 2, 3))},
        {"Blue\\Common\\theme.ini", "[Colours]\n"},
        {"Blue\\img\\back.PNG", Png(3, 3, Qt::blue)},
        {"Blue\\Error.png", Png(2, 2, Qt::magenta)},
    };
  }
};

TEST_F(PackSkinTest, AnswersFromMemoryAndExtractsOnlyTheMarkedFiles) {
  WritePack(BluePack());
  CSkinManager* m = GetSkinManager();
  m->LoadSkinPack(PackPath());
  ASSERT_TRUE(m->HasDocument());
  EXPECT_EQ(GetSkinFolder(), Program("Skin/").string());
  EXPECT_TRUE(fs::exists(Program("Skin/ZtSkin.xml")));
  EXPECT_TRUE(fs::exists(Program("Skin/Sys.color")));
  EXPECT_TRUE(fs::exists(Program("Skin/Common/theme.ini")));
  // The images must leave no trace on disk, neither under their folder in the pack nor directly in
  // Skin; the pixel checks below therefore read memory.
  EXPECT_FALSE(fs::exists(Program("Skin/img")));
  EXPECT_FALSE(fs::exists(Program("Skin/back.PNG")));

  CImage* back = m->GetImage("blockwnd", "bk_ground", "image");
  ASSERT_FALSE(back->IsNull());
  EXPECT_EQ(back->GetPixel(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(m->GetImage("other", "key", "image")->GetWidth(), 2);  // the pack's Error.png
  // A key the document has, but whose file the pack lacks, gives a null image. A key missing from
  // the document gives the error image instead, as the line above shows.
  EXPECT_TRUE(m->GetImage("blockwnd", "gone", "image")->IsNull());
  EXPECT_EQ(m->GetTransparentColor(), RGB(7, 7, 7));
  // The path is put together from the skin folder and the name as the document spells it, although
  // no such file was extracted.
  EXPECT_EQ(m->GetImagePath("blockwnd", "bk_ground", "image"), Program("Skin/Back.png").string());

  // Exit leaves the packs and other folders, and removes what was extracted.
  fs::create_directories(Program("Skin/Mine"));
  WriteFile(Program("Skin/Other.skn"), "x");
  WriteFile(Program("Skin/notes.txt"), "mine");
  // Mine is empty and still has to stay, so being empty is not enough for a folder to be removed;
  // Common goes because the load made it.
  FreeSkinManager();
  EXPECT_FALSE(fs::exists(Program("Skin/ZtSkin.xml")));
  EXPECT_FALSE(fs::exists(Program("Skin/Sys.color")));
  EXPECT_FALSE(fs::exists(Program("Skin/Common")));
  EXPECT_TRUE(fs::exists(Program("Skin/Mine")));
  EXPECT_TRUE(fs::exists(Program("Skin/Other.skn")));
  EXPECT_TRUE(fs::exists(Program("Skin/notes.txt")));
}

TEST_F(PackSkinTest, HostilePackWritesNothingAndKeepsThePreviousSkin) {
  WritePack(BluePack());
  CSkinManager* m = GetSkinManager();
  m->LoadSkinPack(PackPath());
  CImage* back = m->GetImage("blockwnd", "bk_ground", "image");

  // The bad entry comes first and a well-formed document second. Counted from Skin, the first name
  // steps out to a file beside that folder, hence the checks for x in several places.
  std::string hostile = Le32(2) + Entry("Common\\..\\..\\x", "evil") + Entry("ZtSkin.xml", SkinXml(""));
  WriteFile(PackPath(), hostile);
  m->LoadSkinPack(PackPath());
  EXPECT_FALSE(fs::exists(dir.path() / "x"));
  EXPECT_FALSE(fs::exists(dir.path() / "prog" / "x"));
  EXPECT_FALSE(fs::exists(Program("Skin/x")));
  // The document stays; entries of the refused pack are not kept.
  EXPECT_TRUE(m->HasDocument());
  // Pointers are compared, not pixels: a refused load must not replace an image that was already
  // handed out.
  EXPECT_EQ(m->GetImage("blockwnd", "bk_ground", "image"), back);
}

// No pack is written here. GetImage still has to answer with an object that can be asked IsNull,
// even without a document or an error image.
TEST_F(PackSkinTest, MissingPackKeepsNoEntries) {
  CSkinManager* m = GetSkinManager();
  m->LoadSkinPack(PackPath());
  EXPECT_FALSE(m->HasDocument());
  EXPECT_TRUE(m->GetImage("blockwnd", "bk_ground", "image")->IsNull());
}

TEST_F(PackSkinTest, UserColourSchemeOutlivesTheExtractedOne) {
  WritePack(BluePack());
  LoadStartupSkin();
  COLORREF table[kColorSchemeSize] = {};
  LoadColorScheme("", table);
  EXPECT_EQ(table[0], RGB(1, 2, 3));

  // The appearance dialog writes its edits where the manager says.
  const std::string save = GetSkinManager()->GetColorSchemeSavePath();
  // The extracted Sys.color is deleted on exit, so edits written there would be lost with it.
  EXPECT_NE(save, Program("Skin/Sys.color").string());
  COLORREF edited[kColorSchemeSize] = {RGB(9, 9, 9)};
  ASSERT_TRUE(SaveColorSchemeFile(edited));
  EXPECT_EQ(ReadFile(save), ColorFile(RGB(9, 9, 9)));
  FreeSkinManager();
  EXPECT_TRUE(fs::exists(save));

  GetSkinManager()->SetFolderMode(false);
  GetSkinManager()->SetCurrentSkinName("Blue");
  LoadStartupSkin();
  // The second load extracts the pack's RGB(1, 2, 3) again, and the user's saved file has to win
  // over it.
  LoadColorScheme("", table);
  EXPECT_EQ(table[0], RGB(9, 9, 9));
}

TEST_F(PackSkinTest, FirstStartInstallsAndLoadsTheDefaultSkin) {
  CSkinManager* m = GetSkinManager();
  m->SetCurrentSkinName(kDefaultSkinName);
  ASSERT_TRUE(LoadStartupSkin());
  EXPECT_TRUE(fs::exists(Shared(std::string("Skin/") + kDefaultSkinName + ".skn")));
  ASSERT_TRUE(m->HasDocument());
  EXPECT_EQ(m->GetTransparentColor(), RGB(5, 3, 94));
  // A sample of the vocabulary: every key names an image the pack holds.
  const std::pair<const char*, const char*> keys[] = {
      {"blockwnd", "bk_ground"},   {"titlebar", "TitleCloseBtn"}, {"StatusBar", "Socket"},
      {"ScrollBar", "ScrollThumbM"}, {"BlockTab", "Tab2ndBig"},    {"StockDoctor", "NowAndFuture"},
      {"DlgSet", "Combo"},         {"BlockZGZP", "BR"},            {"RangeSlider", "SliderSelBK"},
  };
  // An unknown key gets this image, which is not null. Checking the sample keys for null alone
  // would let a missing one pass, so each is also compared with this pointer.
  CImage* error = m->GetImage("no", "such", "image");
  for (const auto& [group, key] : keys) {
    CImage* image = m->GetImage(group, key, "image");
    EXPECT_FALSE(image->IsNull()) << group << "/" << key;
    EXPECT_NE(image, error) << group << "/" << key;
  }
  EXPECT_TRUE(fs::exists(Program("Skin/Common/theme.ini")));
  COLORREF table[kColorSchemeSize] = {};
  LoadColorScheme("", table);
  EXPECT_EQ(table[kColorRise], RGB(255, 50, 50));
  EXPECT_EQ(table[kColorFall], RGB(0, 230, 0));

  // A default pack left by an older program is replaced by this program's own: the status bar's
  // background is its 48-pixel image again, not the old one.
  const fs::path installed = Shared(std::string("Skin/") + kDefaultSkinName + ".skn");
  // Read before the file is overwritten, so that the comparison below proves the installed pack
  // was replaced byte for byte.
  const std::string current = ReadFile(installed);
  WriteFile(installed,
            BuildSkinPack({{"ZtSkin.xml", SkinXml("<StatusBar><StatusBarBK image=\"Old.png\"/></StatusBar>")},
                           {"Old.png", Png(32, 24, Qt::blue)}}));
  FreeSkinManager();
  GetSkinManager()->SetCurrentSkinName(kDefaultSkinName);
  ASSERT_TRUE(LoadStartupSkin());
  EXPECT_EQ(ReadFile(installed), current);
  EXPECT_EQ(GetSkinManager()->GetImage("StatusBar", "StatusBarBK", "image")->GetHeight(), 48);
}

TEST(SkinStartup, FolderModeNeedsTheSharedSkinFolder) {
  SkinFixture f;
  CSkinManager* m = GetSkinManager();
  m->SetFolderMode(true);
  m->SetCurrentSkinName("Blue");
  EXPECT_FALSE(LoadStartupSkin());
  // The shared folder stays empty: its being there, together with the document under the program's
  // folder, is enough for the start to succeed.
  fs::create_directories(f.Shared("Skin/Blue"));
  SkinFixture::WriteFile(f.Program("Skin/Blue/ZtSkin.xml"), SkinXml(""));
  EXPECT_TRUE(LoadStartupSkin());
  EXPECT_TRUE(m->HasDocument());
}

}  // namespace
