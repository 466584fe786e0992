#include <gtest/gtest.h>

#include <QColorDialog>

#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/FileDialog.h"
#include "skin/dialogs/DlgColorScheme.h"
#include "tests/skin/core/SkinFixture.h"

namespace {

namespace fs = std::filesystem;

// The default skin as a pack: the colours come from the extracted Sys.color, edits go to the
// user's own file.
class DlgColorSchemeTest : public ::testing::Test, public SkinFixture {
 protected:
  void SetUp() override {
    GetSkinManager()->SetFolderMode(false);
    GetSkinManager()->SetCurrentSkinName(kDefaultSkinName);
    ASSERT_TRUE(LoadStartupSkin());
    extracted = ReadFile(Program("Skin/Sys.color"));
    ASSERT_EQ(extracted.size(), 260u);
    savePath = GetSkinManager()->GetColorSchemeSavePath();
  }

  // Runs the dialog with action inside it; action answers with the dialog's result.
  INT_PTR Run(CDlgColorScheme& dlg, std::function<INT_PTR(CDlgColorScheme&)> action) {
    CScriptedUiRunner runner;
    runner.OnNextModal([&](CWnd&) -> INT_PTR { return action(dlg); });
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(runner.Failures().empty());
    return result;
  }

  static INT_PTR ClickOK(CDlgColorScheme& d) {
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return -1;
  }

  std::string extracted;
  std::string savePath;
};

TEST_F(DlgColorSchemeTest, OpensOnTheSkinsSchemeAndOkWithoutAChangeWritesNothing) {
  CDlgColorScheme dlg;
  dlg.m_strScheme = "自定义";
  dlg.m_nFontType = 1;
  EXPECT_EQ(Run(dlg,
                [](CDlgColorScheme& d) {
                  EXPECT_EQ(d.GetWindowText(), "外观设置");
                  EXPECT_EQ(d.m_itemList.GetCount(), kColorSchemeSize);
                  EXPECT_EQ(d.m_itemList.GetText(13), "报价-下跌");
                  EXPECT_EQ(d.m_itemList.GetCurSel(), 0);
                  EXPECT_EQ(d.m_schemeCombo.GetCount(), 1);
                  EXPECT_EQ(d.IsDlgButtonChecked(CDlgColorScheme::kFirstFontRadio + 1), BST_CHECKED);
                  return ClickOK(d);
                }),
            IDOK);
  EXPECT_EQ(dlg.m_strScheme, kDefaultSkinName);
  EXPECT_EQ(dlg.m_colors[kColorRise], RGB(255, 50, 50));
  EXPECT_EQ(dlg.m_nFontType, 1);
  EXPECT_FALSE(fs::exists(savePath));
}

TEST_F(DlgColorSchemeTest, SwatchClicksAndTheChooser) {
  CDlgColorScheme dlg;
  const INT_PTR result = Run(dlg, [](CDlgColorScheme& d) {
    // Item 0 (背景) takes black: the black swatch lights up.
    d.m_itemList.SetCurSel(0);
    d.m_colors[0] = RGB(0, 0, 0);
    d.OnSelchangeItemList();
    EXPECT_EQ(d.m_nHighlight, 0);
    EXPECT_TRUE(d.m_swatches[0].m_bSample);
    // The lit swatch again: nothing changes.
    d.m_swatches[0].Click();
    EXPECT_FALSE(d.m_bModified);
    // Another one recolours the item and moves the light.
    d.m_swatches[4].Click();
    EXPECT_TRUE(d.m_bModified);
    EXPECT_EQ(d.m_colors[0], RGB(160, 0, 0));
    EXPECT_EQ(d.m_nHighlight, 4);
    EXPECT_FALSE(d.m_swatches[0].m_bSample);

    // The chooser picks the grey of swatch 8: the light stays on swatch 4 ...
    CScriptedUiRunner chooser;
    chooser.OnNextModal([](CWnd& w) -> INT_PTR {
      dynamic_cast<CColorDialog&>(w).GetQColorDialog()->setCurrentColor(QColor(128, 128, 128));
      return IDOK;
    });
    d.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgColorScheme::kOtherColor, BN_CLICKED), 0);
    EXPECT_EQ(d.m_colors[0], RGB(128, 128, 128));
    EXPECT_EQ(d.m_nHighlight, 4);
    // ... and a click on swatch 8, equal to the item's colour, still takes it.
    d.m_bModified = FALSE;
    d.m_swatches[8].Click();
    EXPECT_TRUE(d.m_bModified);
    EXPECT_EQ(d.m_nHighlight, 8);
    // An item whose colour no swatch has leaves none lit.
    d.m_colors[1] = RGB(1, 2, 3);
    d.m_itemList.SetCurSel(1);
    d.OnSelchangeItemList();
    EXPECT_EQ(d.m_nHighlight, -1);
    return ClickOK(d);
  });
  ASSERT_EQ(result, IDOK);
  // The whole marked table went to the user's file; the extracted one is as it was.
  const std::string saved = ReadFile(savePath);
  ASSERT_EQ(saved.size(), 260u);
  EXPECT_EQ(saved.substr(0, 4), std::string("\x00\x00\x00\x80", 4));
  EXPECT_EQ(saved.substr(4, 4), std::string("\x80\x80\x80\x00", 4));
  EXPECT_EQ(saved.substr(8, 4), std::string("\x01\x02\x03\x00", 4));
  EXPECT_EQ(saved.substr(12), extracted.substr(12));
  EXPECT_EQ(ReadFile(Program("Skin/Sys.color")), extracted);
  COLORREF table[kColorSchemeSize] = {};
  LoadColorScheme("", table);
  EXPECT_EQ(table[0], RGB(128, 128, 128));
}

TEST_F(DlgColorSchemeTest, CancelKeepsTheFile) {
  CDlgColorScheme dlg;
  EXPECT_EQ(Run(dlg,
                [](CDlgColorScheme& d) {
                  d.m_swatches[15].Click();
                  EXPECT_TRUE(d.m_bModified);
                  return IDCANCEL;
                }),
            IDCANCEL);
  EXPECT_FALSE(fs::exists(savePath));
}

}  // namespace
