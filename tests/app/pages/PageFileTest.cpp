// Page files: the hand-written fixture read and written back byte for byte, the loader's limits
// and the records that turn into plain panels.
#include <gtest/gtest.h>

#include <map>

#include "app/pages/install/ShippedPages.h"
#include "app/pages/tree/PanelFactory.h"
#include "info/hosts/BlockInfoGrid.h"
#include "panels/popup/DlgPopFrame.h"
#include "panels/slidetab/BlockSlideTab.h"
#include "core/streams/Buffer.h"
#include "tests/app/pages/PageFixture.h"

namespace quotarium::test {
namespace {

using namespace cht;

// A side-by-side split: a plain panel beside the guide arrow; one page event with a title.
std::string Fixture() {
  return Fixed(2002) + Header(1, U32(1) + Event(-455, 0x74, 1, "K线分析")) + Split(true, 700, 299, 2) + Leaf(0, 1) +
         Leaf(48, 2);
}

// The panels of a page tree by their place in it ("" the root, "LR" the right one of its left).
void Leaves(const CPageNode* node, const std::string& place, std::map<std::string, int>& out) {
  if (node->IsLeaf()) {
    out[place] = node->GetPanel() != nullptr ? node->GetPanel()->m_nType : -1;
    return;
  }
  Leaves(node->GetLeft(), place + "L", out);
  Leaves(node->GetRight(), place + "R", out);
}

// Every shipped page cut at every length: a panel stands in the tree only where its whole record
// lies before the cut, in the place and of the type the whole file gives it; whatever was cut
// is a plain panel, and the panels kept only grow with the length.
TEST_F(PageTest, ShippedPagesCutAtEveryLengthKeepOnlyTheWholePanels) {
  for (const CShippedPage& page : EmbeddedPages()) {
    if (!page.name.ends_with(".CHT")) continue;  // a panel's own file beside the pages
    ASSERT_EQ(Read(page.bytes), 0) << page.name;
    std::map<std::string, int> whole;
    Leaves(view->GetPageRoot(), "", whole);
    std::size_t keptBefore = 0;
    for (std::size_t cut = 0; cut <= page.bytes.size(); ++cut) {
      if (Read(page.bytes.substr(0, cut)) != 0) {
        ASSERT_LE(cut, 40u) << page.name;  // only a cut inside the tag or the fixed fields is refused
        continue;
      }
      std::map<std::string, int> read;
      Leaves(view->GetPageRoot(), "", read);
      std::size_t kept = 0;
      for (const auto& [place, type] : read) {
        if (type == 0 && (whole.count(place) == 0 || whole.at(place) != 0)) continue;  // a cut panel
        ASSERT_EQ(whole.count(place), 1u) << page.name << " cut " << cut << " at " << place;
        ASSERT_EQ(whole.at(place), type) << page.name << " cut " << cut << " at " << place;
        ++kept;
      }
      ASSERT_GE(kept, keptBefore) << page.name << " cut " << cut;
      keptBefore = kept;
    }
    EXPECT_EQ(keptBefore, whole.size()) << page.name;
  }
}

TEST_F(PageTest, FixtureReadsIntoTheTreeAndWritesBackByteForByte) {
  const std::string bytes = Fixture();
  ASSERT_EQ(Read(bytes), 0);
  CPageNode* root = view->GetPageRoot();
  ASSERT_FALSE(root->IsLeaf());
  EXPECT_TRUE(root->GetBar()->IsVertical());
  EXPECT_EQ(root->m_nFirstSize, 700);
  EXPECT_EQ(root->m_nSecondSize, 299);
  EXPECT_EQ(root->m_nWndIdCounter, 2);
  EXPECT_EQ(root->m_nPageFlags, 1);
  EXPECT_EQ(root->m_nStockId, -1);
  EXPECT_EQ(root->m_board.boardName, "全部股票");
  ASSERT_EQ(root->m_pageEvents.size(), 1u);
  EXPECT_EQ(root->m_pageEvents[0].target, -455);
  EXPECT_EQ(root->m_pageEvents[0].text, "K线分析");
  ASSERT_NE(root->GetLeft()->GetPanel(), nullptr);
  EXPECT_EQ(root->GetLeft()->GetPanel()->m_nType, 0);
  EXPECT_EQ(root->GetRight()->GetPanel()->m_nType, 48);
  EXPECT_EQ(root->GetRight()->GetPanel()->m_nWndId, 2);
  EXPECT_EQ(view->m_nSplitterLock, 1);
  EXPECT_EQ(Written(), bytes);
}

TEST_F(PageTest, LoadPageRefusesSizesTagsAndShortFixedFieldsAndKeepsThePage) {
  const std::string good = Fixture();
  ASSERT_EQ(view->LoadPage(WritePage(good), 0, nullptr, nullptr), 0);
  EXPECT_EQ(view->m_nPageNumber, 900);
  const CBlockWnd* panel = view->GetPageRoot()->GetLeft()->GetPanel();
  std::string wrongTag = good;
  wrongTag[0] = 'X';
  struct Case {
    std::string bytes;
    int result;
  };
  const Case cases[] = {
      {good.substr(0, 17), -1},
      {good + std::string(4097 - good.size(), '\0'), -1},
      {wrongTag, -1},
      // Versions that ask for fixed fields the file does not hold.
      {Fixed(2002).substr(0, 40), -1},
      {"KV_CHART_FILE" + U32(2000) + U16(0), -1},
      {"KV_CHART_FILE" + U32(2001) + U32(0) + U16(0), -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view->LoadPage(WritePage(c.bytes, "L2Charts/901.CHT"), 0, nullptr, nullptr), c.result) << c.bytes.size();
    EXPECT_EQ(view->GetPageRoot()->GetLeft()->GetPanel(), panel);
    EXPECT_EQ(view->m_nPageNumber, 900);
  }
  EXPECT_EQ(view->LoadPage(fx.Program("L2Charts/missing.CHT").string(), 0, nullptr, nullptr), -1);
  // 4096 bytes load; so do 18 bytes of a version without fixed fields: the header and the tree
  // are short, and the page is one plain panel.
  EXPECT_EQ(view->LoadPage(WritePage(good + std::string(4096 - good.size(), '\0')), 0, nullptr, nullptr), 0);
  EXPECT_EQ(view->LoadPage(WritePage(Fixed(1999) + "\2", "L2Charts/18.CHT"), 0, nullptr, nullptr), 0);
  EXPECT_EQ(view->m_nPageNumber, 18);
  ASSERT_TRUE(view->GetPageRoot()->IsLeaf());
  EXPECT_EQ(view->GetPageRoot()->GetPanel()->m_nType, 0);
}

TEST_F(PageTest, OldVersionsSkipTheirFixedFields) {
  view->m_nSplitterLock = 7;
  view->m_nBkStyle = 7;
  ASSERT_EQ(Read(Fixed(1999) + Header(2) + Leaf(48, 5, 5)), 0);
  EXPECT_EQ(view->m_nSplitterLock, 7);
  EXPECT_EQ(view->m_nBkStyle, 7);
  EXPECT_EQ(view->GetPageRoot()->m_nPageFlags, 2);
  EXPECT_EQ(view->GetPageRoot()->GetPanel()->m_nType, 48);
  ASSERT_EQ(Read(Fixed(2001, 0, 1) + Header(0) + Leaf(0, 1)), 0);
  EXPECT_EQ(view->m_nSplitterLock, 0);
  EXPECT_EQ(view->m_nBkStyle, 1);
}

TEST_F(PageTest, BadRecordsBecomePlainPanelsAndReadingGoesOn) {
  // 17 events: the header ends after the count, the tree is read from there.
  ASSERT_EQ(Read(Fixed(2002) + Header(1, U32(17)) + Split(false, 1, 1) + Leaf(48, 1) + Leaf(48, 2)), 0);
  CPageNode* root = view->GetPageRoot();
  EXPECT_TRUE(root->m_pageEvents.empty());
  ASSERT_FALSE(root->IsLeaf());
  EXPECT_EQ(root->GetRight()->GetPanel()->m_nType, 48);

  // Node kind 2 and a negative window-id counter: plain panels; the sibling after them is read.
  const std::string kind2 = U16(2) + U32(0) + U32(0) + U16(2);
  const std::string negative = U16(2) + U32(0) + U32(0xFFFFFFFF);
  for (const std::string& bad : {kind2, negative}) {
    ASSERT_EQ(Read(Fixed(2002) + Header(0) + Split(true, 1, 1) + bad + Leaf(48, 3)), 0);
    root = view->GetPageRoot();
    EXPECT_EQ(root->GetLeft()->GetPanel()->m_nType, 0);
    EXPECT_EQ(root->GetRight()->GetPanel()->m_nType, 48);
  }

  // A type code without a panel of its own reads the base record as a plain panel.
  ASSERT_EQ(Read(Fixed(2002) + Header(0) + Split(true, 1, 1) + Leaf(98, 4) + Leaf(48, 5)), 0);
  root = view->GetPageRoot();
  EXPECT_EQ(root->GetLeft()->GetPanel()->m_nType, 0);
  EXPECT_EQ(root->GetLeft()->GetPanel()->m_nWndId, 4);
  EXPECT_EQ(root->GetRight()->GetPanel()->m_nWndId, 5);

  // A short node record: that node is a plain panel.
  ASSERT_EQ(Read(Fixed(2002) + Header(0) + Split(true, 1, 1) + Leaf(48, 6) + Leaf(48, 7).substr(0, 20)), 0);
  EXPECT_EQ(view->GetPageRoot()->GetLeft()->GetPanel()->m_nType, 48);
  EXPECT_EQ(view->GetPageRoot()->GetRight()->GetPanel()->m_nType, 0);
}

TEST_F(PageTest, LeafWithoutPanelIsWrittenAsPlainPanel) {
  ASSERT_EQ(Read(Fixed(2002) + Header(0) + Split(true, 1, 1) + Leaf(48, 1) + Leaf(48, 2)), 0);
  view->GetPageRoot()->GetRight()->Clear();
  const std::string bytes = Written();
  ASSERT_EQ(Read(bytes), 0);
  ASSERT_NE(view->GetPageRoot()->GetRight()->GetPanel(), nullptr);
  EXPECT_EQ(view->GetPageRoot()->GetRight()->GetPanel()->m_nType, 0);
  EXPECT_EQ(Written(), bytes);
}

TEST(PanelFactory, TypeCodesOfThePanelsBuiltSoFar) {
  struct Case {
    std::uint16_t code, type;
  };
  // The Level-2 sub-panels come from the frame's registry; a sub-type nobody registered is plain.
  RegisterLevel2SubPanels();
  for (const Case c :
       {Case{0, 0}, Case{102, 102}, Case{101, 101}, Case{103, 0}, Case{9, 2}, Case{2, 2}, Case{10, 2}, Case{35, 35}, Case{48, 48}, Case{19, 19}, Case{29, 29}, Case{51, 51}, Case{52, 52},
        Case{20, 20}, Case{30, 30}, Case{31, 31}, Case{44, 44}, Case{32, 32}, Case{4, 4}, Case{12, 12}, Case{38, 38},
        Case{40, 40}, Case{50, 50}, Case{54, 54}, Case{65535, 0}}) {
    const std::unique_ptr<CBlockWnd> panel = CreateBlock(c.code);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_nType, c.type) << c.code;
    EXPECT_EQ(panel->m_pNode, nullptr);
    EXPECT_EQ(panel->GetSafeHwnd(), nullptr);
  }
  EXPECT_NE(dynamic_cast<CBlockSlideTab*>(CreateBlock(44).get()), nullptr);
  // The information pop-up makes its grid with the factory; the kinds it has none of stay plain.
  CDlgPopFrame::SetPanelMaker(&CreateBlock);
  CDlgPopFrame pop;
  pop.ShowPanel(CDlgPopFrame::kTypeInfoGrid);
  EXPECT_NE(dynamic_cast<CBlockInfoGrid*>(pop.FindPanel(CDlgPopFrame::kTypeInfoGrid)), nullptr);
  pop.ShowPanel(CDlgPopFrame::kTypeFundamentals);
  ASSERT_NE(pop.FindPanel(CDlgPopFrame::kTypeFundamentals), nullptr);
  EXPECT_EQ(pop.FindPanel(CDlgPopFrame::kTypeFundamentals)->m_nType, CDlgPopFrame::kTypeFundamentals);
  CDlgPopFrame::SetPanelMaker(nullptr);
}

}  // namespace
}  // namespace quotarium::test
