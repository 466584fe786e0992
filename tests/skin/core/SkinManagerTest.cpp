#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"
#include "tests/skin/core/SkinFixture.h"

namespace fs = std::filesystem;

namespace {

// A folder skin "Blue" with two keys naming one file in different letter case, a key with an
// empty image, colour items and the transparent colour.
class FolderSkinTest : public ::testing::Test, public SkinFixture {
 protected:
  void SetUp() override {
    WriteFile(Program("Skin/Blue/ZtSkin.xml"),
              SkinXml("<Global><color_transparent Color=\"RGB(1, 2,3)\"/></Global>"
                      "<blockwnd><bk_ground image=\"Back.png\" color_transparent=\"RGB(9,8,7)\"/>"
                      "<other image=\"BACK.PNG\"/><blank image=\"\"/><gone image=\"Missing.png\"/></blockwnd>"
                      "<view><both color_begin=\"RGB(10,20,30)\" color_end=\"RGB(40,50,60)\" draw_style=\"2\" text=\"标题\"/>"
                      "<beginOnly color_begin=\"RGB(10,20,30)\"/><cut color_begin=\"RGB(10,20,30)\" color_end=\"RGB(1,2\"/>"
                      "<wide color_begin=\"RGB(300,0,0)\"/></view>"));
    WritePng(Program("Skin/Blue/Back.png"), 4, 3, Qt::red);
    WritePng(Program("Skin/Blue/Error.png"), 2, 2, Qt::magenta);
    CSkinManager* m = GetSkinManager();
    m->SetFolderMode(true);
    m->SetCurrentSkinName("Blue");
    ASSERT_TRUE(m->LoadSkinXml(GetSkinFolder() + "ZtSkin.xml"));
  }
};

TEST_F(FolderSkinTest, ImagesAreSharedByFileNameWhateverTheCase) {
  CSkinManager* m = GetSkinManager();
  CImage* a = m->GetImage("blockwnd", "bk_ground", "image");
  CImage* b = m->GetImage("blockwnd", "other", "image");
  EXPECT_EQ(a, b);
  ASSERT_FALSE(a->IsNull());
  EXPECT_EQ(a->GetWidth(), 4);
  EXPECT_EQ(a->GetPixel(0, 0), RGB(255, 0, 0));
}

TEST_F(FolderSkinTest, LookupsWithOtherCaseOrMissingKeysFallBackToErrorPng) {
  CSkinManager* m = GetSkinManager();
  CImage* error = m->GetImage("BlockWnd", "bk_ground", "image");
  EXPECT_EQ(error, m->GetImage("blockwnd", "BK_GROUND", "image"));
  EXPECT_EQ(error, m->GetImage("nothing", "here", "image"));
  ASSERT_FALSE(error->IsNull());
  EXPECT_EQ(error->GetWidth(), 2);
  EXPECT_NE(error, m->GetImage("blockwnd", "bk_ground", "image"));
}

TEST_F(FolderSkinTest, PathsFollowTheDefinition) {
  CSkinManager* m = GetSkinManager();
  const std::string folder = Program("Skin/Blue/").string();
  EXPECT_EQ(m->GetImagePath("blockwnd", "bk_ground", "image"), folder + "Back.png");
  EXPECT_EQ(m->GetImagePath("blockwnd", "blank", "image"), folder);
  EXPECT_EQ(m->GetImagePath("blockwnd", "none", "image"), folder + "Error.png");
  EXPECT_EQ(GetSkinFolder(), folder);
  // An empty image attribute gives an empty image, cached under the empty name.
  CImage* blank = m->GetImage("blockwnd", "blank", "image");
  EXPECT_TRUE(blank->IsNull());
  EXPECT_EQ(blank, m->GetImage("blockwnd", "blank", "image"));
}

TEST_F(FolderSkinTest, ColoursFollowTheScanRules) {
  CSkinManager* m = GetSkinManager();
  EXPECT_EQ(m->GetTransparentColor(), RGB(1, 2, 3));
  EXPECT_EQ(m->GetItemTransparentColor("blockwnd", "bk_ground"), RGB(9, 8, 7));
  EXPECT_EQ(m->GetItemTransparentColor("blockwnd", "nothing"), kDefaultTransparentColor);
  // An element without the attribute gives black.
  EXPECT_EQ(m->GetItemTransparentColor("blockwnd", "other"), RGB(0, 0, 0));

  struct Case {
    const char* key;
    COLORREF begin, end;
  } cases[] = {
      {"both", RGB(10, 20, 30), RGB(40, 50, 60)},
      {"beginOnly", RGB(10, 20, 30), RGB(10, 20, 30)},
      {"cut", RGB(10, 20, 30), RGB(1, 2, 30)},
      {"wide", RGB(44, 0, 0), RGB(44, 0, 0)},
  };
  for (const Case& c : cases) {
    SkinColorItem item;
    ASSERT_TRUE(m->GetColorItem("view", c.key, item)) << c.key;
    EXPECT_EQ(item.color_begin, c.begin) << c.key;
    EXPECT_EQ(item.color_end, c.end) << c.key;
  }
  SkinColorItem item;
  m->GetColorItem("view", "both", item);
  EXPECT_EQ(item.draw_style, 2);
  EXPECT_EQ(item.text, "标题");
  SkinColorItem untouched;
  untouched.draw_style = 7;
  EXPECT_FALSE(m->GetColorItem("view", "none", untouched));
  EXPECT_EQ(untouched.draw_style, 7);
  EXPECT_EQ(untouched.color_begin, RGB(0, 26, 48));
  EXPECT_EQ(untouched.imagePath, Program("Skin/Blue/Error.png").string());
}

TEST_F(FolderSkinTest, GlobalTransparentWithoutColourIsBlack) {
  CSkinManager* m = GetSkinManager();
  WriteFile(Program("Skin/Blue/ZtSkin.xml"), SkinXml("<Global><color_transparent/></Global>"));
  ASSERT_TRUE(m->LoadSkinXml(GetSkinFolder() + "ZtSkin.xml"));
  EXPECT_EQ(m->GetTransparentColor(), RGB(0, 0, 0));
}

TEST_F(FolderSkinTest, WithoutDocumentEveryLookupGivesTheDefaults) {
  CSkinManager* m = GetSkinManager();
  WriteFile(Program("Skin/Blue/ZtSkin.xml"), "<zt_skin><broken></zt_skin>");
  EXPECT_FALSE(m->LoadSkinXml(GetSkinFolder() + "ZtSkin.xml"));
  EXPECT_FALSE(m->HasDocument());
  CImage* error = m->GetImage("blockwnd", "bk_ground", "image");
  EXPECT_EQ(error, m->GetImage("titlebar", "logo", "image"));
  EXPECT_EQ(error->GetWidth(), 2);
  EXPECT_EQ(m->GetTransparentColor(), kDefaultTransparentColor);
  SkinColorItem item;
  EXPECT_FALSE(m->GetColorItem("view", "both", item));
}

TEST_F(FolderSkinTest, ADefinitionCutAfterALeadByteDoesNotLoadAndLineEndsDoNotMatter) {
  CSkinManager* m = GetSkinManager();
  // The definition ends in a text cut after a UTF-8 lead byte. A reader that shortens the line
  // ends in place keeps the file's last bytes once more past the text's end, where the lead byte
  // stepped into them: they closed the document.
  const std::string tail = "</k></zt_skin><!\">x\xc6";
  std::string cut;
  for (std::size_t i = 0; i <= tail.size(); ++i) cut += "\r\n";
  cut += "<zt_skin><k v=\"" + tail;
  WriteFile(Program("Skin/Blue/ZtSkin.xml"), cut);
  EXPECT_FALSE(m->LoadSkinXml(GetSkinFolder() + "ZtSkin.xml"));
  EXPECT_FALSE(m->HasDocument());

  WriteFile(Program("Skin/Blue/ZtSkin.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<zt_skin>\r\n<Global>\r\n"
            "<color_transparent Color=\"RGB(4,5,6)\"/>\r\n</Global>\r\n</zt_skin>\r\n");
  ASSERT_TRUE(m->LoadSkinXml(GetSkinFolder() + "ZtSkin.xml"));
  EXPECT_EQ(m->GetTransparentColor(), RGB(4, 5, 6));
}

TEST_F(FolderSkinTest, SkinChangeReloadsImagesInPlaceExceptThoseThatNeverLoaded) {
  CSkinManager* m = GetSkinManager();
  CImage* back = m->GetImage("blockwnd", "bk_ground", "image");
  CImage* gone = m->GetImage("blockwnd", "gone", "image");
  EXPECT_TRUE(gone->IsNull());

  WriteFile(Program("Skin/Green/ZtSkin.xml"),
            SkinXml("<blockwnd><bk_ground image=\"back.png\"/><gone image=\"Missing.png\"/></blockwnd>"));
  WritePng(Program("Skin/Green/back.png"), 5, 5, Qt::green);
  WritePng(Program("Skin/Green/Missing.png"), 5, 5, Qt::green);
  m->SetCurrentSkinName("Green");
  ASSERT_TRUE(m->LoadSkinXml(GetSkinFolder() + "ZtSkin.xml"));
  EXPECT_EQ(m->GetImage("blockwnd", "bk_ground", "image"), back);
  EXPECT_EQ(back->GetWidth(), 5);
  EXPECT_EQ(back->GetPixel(1, 1), RGB(0, 255, 0));
  EXPECT_EQ(m->GetImage("blockwnd", "gone", "image"), gone);
  EXPECT_TRUE(gone->IsNull());
}

TEST_F(FolderSkinTest, EnumSkinsListsFoldersButCommonHiddenAndReadOnly) {
  CSkinManager* m = GetSkinManager();
  fs::create_directories(Program("Skin/Common"));
  fs::create_directories(Program("Skin/.hidden"));
  fs::create_directories(Program("Skin/Locked"));
  fs::permissions(Program("Skin/Locked"), fs::perms::owner_write, fs::perm_options::remove);
  WriteFile(Program("Skin/Blue.skn"), "x");
  m->EnumSkins();
  ASSERT_EQ(m->GetSkinCount(), 1);
  EXPECT_EQ(m->GetSkinName(0), "Blue");
  EXPECT_EQ(m->GetSkinName(1), "");
  fs::permissions(Program("Skin/Locked"), fs::perms::owner_all, fs::perm_options::add);
}

TEST(SkinManagerPackList, EnumSkinsListsWritablePacksWithoutTheirExtension) {
  SkinFixture f;
  CSkinManager* m = GetSkinManager();
  m->SetFolderMode(false);
  SkinFixture::WriteFile(f.Program("Skin/Blue.skn"), "x");
  SkinFixture::WriteFile(f.Program("Skin/Red.skn"), "x");
  SkinFixture::WriteFile(f.Program("Skin/notes.txt"), "x");
  fs::create_directories(f.Program("Skin/Folder.skn.d"));
  fs::permissions(f.Program("Skin/Red.skn"), fs::perms::owner_write, fs::perm_options::remove);
  m->EnumSkins();
  ASSERT_EQ(m->GetSkinCount(), 1);
  EXPECT_EQ(m->GetSkinName(0), "Blue");
}

}  // namespace
