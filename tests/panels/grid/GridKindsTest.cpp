// The quote grid's kinds: the rapid-screening result grid's request bodies, keys and menu, and
// the special grid with its size-range labels.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "core/goods/Folders.h"
#include "core/paint/CellFonts.h"
#include "core/streams/Buffer.h"
#include "panels/grid/kinds/BlockRapidSelGrid.h"
#include "panels/grid/kinds/BlockPictureGrid.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiRunner.h"
#include "skin/core/SkinManager.h"
#include "net/protocol/RequestTypes.h"
#include "tests/panels/frame/FrameFixtures.h"
#include "tools/quotesim/market/SimBoards.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tests/panels/fakes/SimSessionLink.h"
#include "tests/support/TestEnvironment.h"

namespace quotarium::test {
namespace {

// The rapid-screening panel's stand-in: answers 34522 with its ticked criteria.
class ScreeningParent : public FakeOwnerView {
 public:
  explicit ScreeningParent(bool answers) {
    if (!answers) return;
    // WPARAM carries the address of the caller's vector, and the criteria are appended to it in
    // their ticked order. With answers false no handler is installed, so the vector stays as the
    // grid made it.
    OnMessage(kMsgGetScreeningCriteria, [this](WPARAM w, LPARAM) -> LRESULT {
      auto* out = reinterpret_cast<std::vector<CXGCondItem>*>(w);
      out->insert(out->end(), criteria.begin(), criteria.end());
      ++asked;
      return 0;
    });
  }
  // Read when the grid asks, so a test can change the ticks between two requests.
  std::vector<CXGCondItem> criteria;
  int asked = 0;
};

// These three helpers fill the item by position. A board has its id in the fifth value, a market
// its mask bits in the third, and a range its field, type and two limits in the third to sixth.
// The last two values differ by kind: 1 and 2, 1 and 1, 2 and 0.
CXGCondItem Board(const char* text, std::int32_t id) { return {text, "", 0, 0, id, 0, 1, 2}; }
CXGCondItem Market(std::int32_t group) { return {"市场", "", group, 0, 0, 0, 1, 1}; }
CXGCondItem Range(std::int16_t field, std::uint8_t type, std::int32_t lo, std::int32_t hi) {
  return {"其他", "", field, type, lo, hi, 2, 0};
}

// The page part's fields and the criteria after the marker, read back by hand.
struct Body {
  std::uint16_t sequence = 0;
  std::uint8_t listFlag = 0;
  std::int16_t field = 0;
  std::uint8_t direction = 0;
  std::uint16_t rows = 0, first = 0;
  std::uint8_t ladder = 0;
  std::uint16_t marker = 0;
  std::uint8_t changed = 0;
  // Like the boards and the other criteria, the mask is in the body only when changed is 1;
  // otherwise it keeps the 0 set here.
  std::uint32_t mask = 0;
  // Industry boards come first, then regions, then concepts.
  std::vector<std::uint16_t> boards[3];
  std::vector<std::tuple<std::uint16_t, std::uint8_t, std::int32_t, std::int32_t>> others;
  // Bytes not read; 0 proves that the body ends where the reader stopped.
  std::uint32_t left = 0;
};

// The reads must follow the order in which the grid writes, since nothing in the body names its
// fields. Each board group and the list of other criteria is preceded by its own 16-bit count.
Body Read(CBuffer& b) {
  CReadModeScope scope(b);
  Body r;
  r.sequence = b.ReadShort();
  r.listFlag = b.ReadByte();
  // Field ids can be negative, so the 16 bits are turned back into a signed number here. The
  // criteria's field ids below stay unsigned.
  r.field = static_cast<std::int16_t>(b.ReadShort());
  r.direction = b.ReadByte();
  r.rows = b.ReadShort();
  r.first = b.ReadShort();
  r.ladder = b.ReadByte();
  r.marker = b.ReadShort();
  r.changed = b.ReadByte();
  if (r.changed == 1) {
    r.mask = b.ReadInt();
    for (auto& boards : r.boards) {
      boards.resize(b.ReadShort());
      for (auto& id : boards) id = b.ReadShort();
    }
    const std::uint16_t n = b.ReadShort();
    for (std::uint16_t i = 0; i < n; ++i) {
      const std::uint16_t f = b.ReadShort();
      const std::uint8_t t = b.ReadByte();
      const auto lo = static_cast<std::int32_t>(b.ReadInt());
      const auto hi = static_cast<std::int32_t>(b.ReadInt());
      r.others.emplace_back(f, t, lo, hi);
    }
  }
  r.left = b.GetSize();
  return r;
}

struct RapidGrid : ::testing::Test {
  StandInShell shell;
  ScreeningParent parent{true};
  CBlockRapidSelGrid grid{nullptr};
  void SetUp() override {
    ASSERT_TRUE(parent.CreateTop());
    grid.m_pOwnerView = &parent;
    grid.AddDefaultColumns();
    ASSERT_TRUE(grid.Create(&parent));
    grid.MoveWindow(0, 0, 800, 300);
    grid.m_board.className = "股票池";
    grid.m_board.boardName = "快速选股";
  }
  Body Request() {
    CBuffer body;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(grid.WriteRequest(body));
    return Read(body);
  }
};

// The mask is the OR of the ticked market items: 2 and 0x2000 give 0x2002. Boards or ranges
// without a market send 0x12002002, and no criteria at all send 0x20000000.
TEST_F(RapidGrid, CriteriaGroupsAndTheMarketMask) {
  struct Case {
    std::vector<CXGCondItem> ticked;
    std::uint32_t mask;
    std::vector<std::uint16_t> boards[3];
    std::size_t others;
    const char* what;
  } cases[] = {
      {{Board("概念板块", 1005)}, 0x12002002, {{}, {}, {1005}}, 0, "a concept board alone"},
      {{Market(2)}, 2, {}, 0, "the market item of group 2 alone"},
      {{Market(2), Market(0x2000), Board("行业板块", 2003), Board("地区板块", 3002), Board("行业板块", 2007)},
       0x2002,
       {{2003, 2007}, {3002}, {}},
       0,
       "markets OR-ed, boards in the parent's order"},
      {{Range(-140, 0, 100, 900)}, 0x12002002, {}, 1, "a field range alone"},
      {{}, 0x20000000, {}, 0, "nothing ticked"},
  };
  for (const Case& c : cases) {
    parent.criteria = c.ticked;
    // Every request that carries the criteria clears the flag, so it is raised again for each
    // case.
    grid.m_bCriteriaChanged = 1;
    const Body b = Request();
    EXPECT_EQ(b.marker, kScreeningExtension) << c.what;
    ASSERT_EQ(b.changed, 1) << c.what;
    EXPECT_EQ(b.mask, c.mask) << c.what;
    for (int g = 0; g < 3; ++g) EXPECT_EQ(b.boards[g], c.boards[g]) << c.what << " group " << g;
    EXPECT_EQ(b.others.size(), c.others) << c.what;
    EXPECT_EQ(b.left, 0u) << c.what;
    EXPECT_EQ(grid.m_bCriteriaChanged, 0) << c.what;
  }
  // The limits are signed 32-bit values: -5 must keep its sign and 70000 would not fit into 16
  // bits. Field -140 reads back as 65536 - 140 = 65396, which is 0xFF74.
  parent.criteria = {Range(-140, 1, -5, 70000)};
  grid.m_bCriteriaChanged = 1;
  const Body b = Request();
  ASSERT_EQ(b.others.size(), 1u);
  EXPECT_EQ(b.others[0], std::make_tuple(std::uint16_t(0xFF74), std::uint8_t(1), -5, 70000));
}

TEST_F(RapidGrid, PagingUnchangedCriteriaSendsTheMarkerAndNoCriteria) {
  parent.criteria = {Board("概念板块", 1005)};
  grid.m_board.sortField = 12;
  grid.m_board.sortDirection = 255;
  grid.m_nFirstRow = 40;
  const Body first = Request();
  // Nothing in this test raised the flag: a new grid sends its criteria with the first request.
  EXPECT_EQ(first.changed, 1);
  const Body again = Request();
  EXPECT_EQ(again.sequence, first.sequence + 1);
  EXPECT_EQ(again.listFlag, 0) << "no list follows";
  EXPECT_EQ(again.field, 12) << "the sort field unchanged";
  EXPECT_EQ(again.direction, 255);
  EXPECT_EQ(again.first, 40);
  EXPECT_EQ(again.marker, 30000);
  EXPECT_EQ(again.changed, 0);
  // The body ends right after the changed byte, with neither a mask nor empty counts.
  EXPECT_EQ(again.left, 0u);
}

// The vector that the grid passes out stays empty, so the request is the same as with nothing
// ticked.
TEST(RapidGridAlone, AParentThatDoesNotAnswerGivesTheEmptyMask) {
  StandInShell shell;
  ScreeningParent parent{false};
  ASSERT_TRUE(parent.CreateTop());
  CBlockRapidSelGrid grid{nullptr};
  grid.m_pOwnerView = &parent;
  grid.AddDefaultColumns();
  ASSERT_TRUE(grid.Create(&parent));
  CBuffer body;
  ASSERT_TRUE(grid.WriteRequest(body));
  const Body b = Read(body);
  EXPECT_EQ(b.mask, 0x20000000u);
  for (const auto& boards : b.boards) EXPECT_TRUE(boards.empty());
  EXPECT_TRUE(b.others.empty());
}

TEST_F(RapidGrid, EnterOpensTheStocksPageAndTheMenuLosesDeleteAndMultiStock) {
  GoodsFindOrAdd(4000300);
  grid.m_nStockId = 4000300;
  EXPECT_TRUE(grid.OnKeyDown(VK_RETURN));
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0].path, ProgramFile("L2Charts\\gzqh\\455.CHT"));
  EXPECT_EQ(shell.opened[0].stockId, 4000300);

  // The menu over the rows belongs to layout editing, so the global flag is raised for this one
  // call and lowered before any check.
  g_bLayoutEdit = 1;
  CMenu menu;
  menu.CreatePopupMenu();
  EXPECT_TRUE(grid.BuildContextMenu(&menu, 10, 200));
  g_bLayoutEdit = 0;
  // Finding the open command proves that the base menu was built; without it the absence of the
  // other two would mean nothing.
  bool multi = false, remove = false, open = false;
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    const UINT id = menu.GetMenuItemID(static_cast<int>(i));
    multi = multi || id == ID_GRID_MULTI_STOCK;
    remove = remove || id == ID_GRID_DELETE_STOCKS;
    open = open || id == ID_GRID_OPEN;
  }
  EXPECT_TRUE(open) << "the base menu";
  EXPECT_FALSE(remove);
  EXPECT_FALSE(multi);
}

// The screening grid against a quotesim session: the server lists the market its criteria select
// and pages it.
struct RapidGridQuotesim : RapidGrid {
  void SetUp() override {
    // The override hides the base SetUp, so it is called by name to create the parent and the grid
    // before the session opens.
    RapidGrid::SetUp();
    ASSERT_TRUE(link.Open());
    grid.m_nPageRows = grid.m_nRowsPerHalf = 10;
  }
  // One full round trip: the grid writes its request, the simulated session answers, and the reply
  // goes back into the same grid.
  void Exchange() {
    CBuffer body;
    ASSERT_TRUE(grid.WriteRequest(body));
    link.Send(kTypeGridPage, 7, body);
    link.Deliver([this](const CPacketHeader&, CBuffer& reply) { grid.OnReply(reply); });
  }
  std::vector<std::uint32_t> Rows() const {
    std::vector<std::uint32_t> ids;
    // Only the first m_nRowsInUse entries of m_rows belong to the current page.
    for (int k = 0; k < grid.m_nRowsInUse; ++k) ids.push_back(static_cast<std::uint32_t>(grid.m_rows[k].stockId));
    return ids;
  }
  // Must be declared before link, which is constructed from it.
  const CSimMarket market{13, 600, 20101220};
  quotarium::test::SimSessionLink link{market};
};

TEST_F(RapidGridQuotesim, ListsTheBoardsSharesOfTheMarketAndPages) {
  const CSimBoard& industry = SimBoardsOf(market).OfClass(1)[3];
  ASSERT_GT(industry.members.size(), 12u) << "two pages";
  parent.criteria = {Board("行业板块", static_cast<std::int32_t>(industry.id)), Market(0x2)};
  // The expected list keeps the board's member order and drops the shares whose category lacks the
  // bit 0x2.
  std::vector<std::uint32_t> want;
  for (std::uint32_t id : industry.members)
    if (market.Find(id)->category & 0x2) want.push_back(id);
  // With more than ten matches the second page cannot be empty.
  ASSERT_GT(want.size(), 10u);
  Exchange();
  EXPECT_EQ(grid.m_nTotalRows, static_cast<int>(want.size()));
  EXPECT_EQ(Rows(), std::vector<std::uint32_t>(want.begin(), want.begin() + 10));
  // The next page asks with the marker alone and gets the rest of the same list.
  grid.m_nFirstRow = 10;
  // The flag was cleared by the first exchange, so this request has no criteria and the server has
  // to go on from those it received before.
  Exchange();
  EXPECT_EQ(grid.m_bCriteriaChanged, 0);
  // The second page may be short: with 14 matches it holds entries 10 to 13.
  EXPECT_EQ(Rows(), std::vector<std::uint32_t>(want.begin() + 10, want.begin() + std::min<std::size_t>(20, want.size())));

  // A field range narrows it: shares of the board with a previous close of at most 10 yuan.
  parent.criteria = {Board("行业板块", static_cast<std::int32_t>(industry.id)), Range(0, 0x10, 10001, 0)};
  // The parent's ticks have changed, but the next request carries them only if the flag is raised.
  // The first row goes back to 0 because the new list may be shorter than the page offset.
  grid.m_bCriteriaChanged = 1;
  grid.m_nFirstRow = 0;
  Exchange();
  for (std::uint32_t id : Rows()) {
    EXPECT_TRUE(SimBoardsOf(market).Contains(industry.id, id));
    // The values are thousandths of a yuan: 10000 is 10 yuan, and the limit 10001 is itself
    // outside the range.
    EXPECT_LE(GoodsFind(id)->GetFieldValue(0), 10000);
  }
}

TEST(SpecialGridLabels, BoundsAndRangeLabels) {
  const char* labels[] = {"0.0-1.0", "1.0-1.5", "1.5-2.0", "2.0-3.0", "3.0-5.0", "5.0-7.0", "7-10", "10-15"};
  for (std::uint8_t i = 0; i < 8; ++i) {
    std::string label;
    FormatRangeLabel(label, i);
    EXPECT_EQ(label, labels[i]) << int(i);
  }
  // Bounds are in thousandths: 7000 and 10000 match the label 7-10.
  EXPECT_EQ(SpecialGridBound(11), 7000u);
  EXPECT_EQ(SpecialGridBound(12), 10000u);
}

TEST(SpecialGrid, DrawsInFontSizeTwoOnItsOwnBackgroundAlsoAfterASkinChange) {
  TempDir dir;
  SetProgramFolder(dir.str() + "/");
  const std::filesystem::path folder = dir.path() / "Skin" / "Grid";
  std::filesystem::create_directories(folder);
  // PNG is lossless, so the fill colour can be compared exactly after saving, loading and
  // painting.
  QImage ground(64, 64, QImage::Format_RGB32);
  ground.fill(QColor(10, 200, 30));
  ground.save(QString::fromStdString((folder / "Ground.png").string()));
  std::ofstream(folder / "ZtSkin.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zt_skin><BlockSpecialGrid>"
                                          "<bk_ground image=\"Ground.png\"/></BlockSpecialGrid></zt_skin>\n";
  // Frees the manager left from before, so that the next one starts with the program folder set
  // above. The skin must be loaded before the grid is created, which takes its background from it.
  FreeSkinManager();
  CSkinManager* skin = GetSkinManager();
  skin->SetFolderMode(true);
  skin->SetCurrentSkinName("Grid");
  skin->LoadSkinXml(GetSkinFolder() + "ZtSkin.xml");

  auto made = std::make_unique<CBlockSpecialGrid>(nullptr);
  CBlockSpecialGrid* grid = made.get();
  EXPECT_EQ(grid->m_nType, 51);
  EXPECT_EQ(grid->m_nFontSize, 2);
  EXPECT_EQ(grid->ListFont(), GetCellFonts().GetFamily(2, false).text);
  FakeOwnerView view;
  ASSERT_TRUE(view.CreateTop());
  grid->m_pOwnerView = &view;
  grid->AddDefaultColumns();
  ASSERT_TRUE(grid->Create(nullptr));
  grid->MoveWindow(0, 0, 300, 200);
  EXPECT_EQ(grid->m_nBkMode, kBkImageWidthLimited);
  EXPECT_EQ(grid->m_pBkImage, skin->GetImage("BlockSpecialGrid", "bk_ground", "image"));
  ASSERT_NE(grid->m_pBkImage, nullptr);

  // Both values are spoiled on purpose, so that only the skin message can have put them right
  // again.
  grid->m_nBkMode = kBkImageHeightLimited;
  grid->m_pBkImage = nullptr;
  grid->OnNotify(UM_SKIN_CHANGED, 0, 0);
  EXPECT_EQ(grid->m_nBkMode, kBkImageWidthLimited);
  EXPECT_NE(grid->m_pBkImage, nullptr);
  const QImage shot = GrabWindow(*grid);
  EXPECT_EQ(QColor(shot.pixel(150, 190)), QColor(10, 200, 30)) << "the list stands on the picture";
  // The grid points at an image owned by the skin manager, so it is destroyed first.
  made.reset();
  FreeSkinManager();
}

}  // namespace
}  // namespace quotarium::test
