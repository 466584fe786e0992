// The main-force rankings, the net-flow bars and the focus lists: packed replies joined from
// parts, the lists and the sector analysis built from them, the columns' scroll bars, the bars'
// amounts and colours, ticking sectors and opening a stock's chart at the signal date.
#include <QImage>

#include <cstring>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/streams/LzhufCodec.h"
#include "core/util/SmallRecords.h"
#include "level2/focus/BlockFocus.h"
#include "level2/mainforce/BlockZLFlow.h"
#include "level2/mainforce/BlockZLRank.h"
#include "panels/frame/StockPanelShell.h"
#include "tests/level2/support/L2PanelFixture.h"

namespace quotarium::test {
namespace {

// The pages the panels open and the chart locations they ask for.
class RecordingShell : public IStockPanelShell {
 public:
  // The board's ids are copied during the call, so a test can check them later whatever has become
  // of the board; a null board is recorded as an empty list.
  int OpenPage(const std::string& path, std::int32_t stockId, const CBoard* board, bool addHistory) override {
    opened.push_back({path, stockId, board != nullptr ? board->stockIds : std::vector<std::uint32_t>{}, addHistory});
    return 0;
  }
  void LocateChart(const CIdValueRecord& record) override { located.push_back(record); }
  struct Opened {
    std::string path;
    std::int32_t stock;
    std::vector<std::uint32_t> board;
    bool history;
  };
  std::vector<Opened> opened;
  std::vector<CIdValueRecord> located;
};

std::vector<std::uint8_t> ListBytes(const CBuffer& b) { return {b.GetData(), b.GetData() + b.GetLength()}; }

// Compresses the content as one block, which Part then slices. Encode reports failure with 0; the
// check is an EXPECT, so a failure is recorded and the function still returns.
std::vector<std::uint8_t> Pack(const CBuffer& content) {
  CLzhufCodec codec;
  codec.SetInput(content.GetData(), content.GetLength());
  EXPECT_NE(codec.Encode(), 0);
  return {codec.GetOutput(), codec.GetOutput() + codec.GetOutputLength()};
}

// One part: flags, the total on a first part, the length and the bytes [from, from + n).
CBuffer Part(std::uint8_t flags, std::uint32_t total, const std::vector<std::uint8_t>& packed, std::size_t from,
             std::size_t n) {
  // Flag 2 marks a first part and flag 4 a last one, so 6 is a whole reply in one part. The total
  // goes out only with flag 2, which is why calls for later parts pass 0. The caller must keep
  // from + n within the packed bytes and n within 16 bits. readMode is set last, once the writing
  // is done, so that the panel can read the buffer.
  CBuffer b;
  b.WriteByte(flags);
  if (flags & 2) b.WriteInt(total);
  b.WriteShort(static_cast<std::uint16_t>(n));
  b.Write(packed.data() + from, static_cast<std::uint32_t>(n));
  b.readMode = true;
  return b;
}

// The industry is signed so that a row can carry -1, which is written as the byte 0xFF.
struct RankRow {
  std::uint32_t id;
  std::int32_t value;
  std::int8_t industry;
  std::uint8_t flag;
};

// A 32-bit count, then 10 bytes a row: id and value of four bytes each, industry and flag of one.
// Two such blocks after a 16-bit word form the unpacked main-force reply.
void WriteRanking(CBuffer& out, const std::vector<RankRow>& rows) {
  out.WriteInt(static_cast<std::uint32_t>(rows.size()));
  for (const RankRow& r : rows) {
    out.WriteInt(r.id);
    out.WriteInt(static_cast<std::uint32_t>(r.value));
    out.WriteByte(static_cast<std::uint8_t>(r.industry));
    out.WriteByte(r.flag);
  }
}

// Every test gets a fresh recording shell. It is registered through a plain pointer, so TearDown
// clears that pointer while the member still exists; otherwise a later panel could call into a
// destroyed shell.
class MarketLists : public L2PanelTest {
 protected:
  void SetUp() override {
    L2PanelTest::SetUp();
    SetStockPanelShell(&shell);
  }
  void TearDown() override {
    SetStockPanelShell(nullptr);
    L2PanelTest::TearDown();
  }
  // The two rankings with a pad after them that the reader leaves; packed to exactly `size` bytes.
  std::vector<std::uint8_t> PackedRankings(const std::vector<RankRow>& increase, const std::vector<RankRow>& strong,
                                           std::size_t size) {
    // The tests cut the packed bytes at fixed offsets such as 40 and 80, so the packed size must
    // be exact, and it can't be chosen directly. Each round adds one more pad byte and packs again
    // until the size matches. The pad steps by 37 so that its bytes differ; a run of equal bytes
    // would compress to almost nothing and barely move the size.
    for (int pad = 0; pad < 400; ++pad) {
      CBuffer content;
      content.WriteShort(0);
      WriteRanking(content, increase);
      WriteRanking(content, strong);
      for (int i = 0; i < pad; ++i) content.WriteByte(static_cast<std::uint8_t>(i * 37 + 11));
      std::vector<std::uint8_t> packed = Pack(content);
      if (packed.size() == size) return packed;
    }
    ADD_FAILURE() << "no content packs to " << size << " bytes";
    return {};
  }
  RecordingShell shell;
};

// Each row serves a case. 600001, 600003 and 600006 tie at 500, across and within industries;
// 600007 and 600008 tie at 100 within one industry. 600004 and 600005 have the large values 900
// and 800 but industries 0 and -1, so they would lead the list if they were kept. 600006 has flag
// 0: it counts for its industry but isn't listed by the sector analysis.
const std::vector<RankRow> kIncrease = {
    {600001, 500, 3, 1}, {600002, 700, 3, 1}, {600003, 500, 4, 1}, {600004, 900, 0, 1}, {600005, 800, -1, 1},
    {600006, 500, 3, 0}, {600007, 100, 5, 1}, {600008, 100, 5, 1}};
// 600002 and 600007 also stand in the other ranking, which shows whether a stock in both is
// counted twice for its industry. 600009 is the only stock of industry 6.
const std::vector<RankRow> kStrong = {{600002, 300, 3, 1}, {600009, 200, 6, 1}, {600007, 90, 5, 1}};

// The parts hold 40, 40 and 20 of the 100 packed bytes. Each one is accepted, but the lists are
// rebuilt only once the last part completes the join, so the rebuild count tells a finished reply
// from a pending one.
TEST_F(MarketLists, ThreePartsJoinOnceAsDoesOnePartWithBothBits) {
  const std::vector<std::uint8_t> packed = PackedRankings(kIncrease, kStrong, 100);
  ASSERT_EQ(packed.size(), 100u);
  CBlockZLRank panel(nullptr);
  Place(panel, 900, 400);
  CBuffer a = Part(2, 100, packed, 0, 40), b = Part(0, 0, packed, 40, 40), c = Part(4, 0, packed, 80, 20);
  EXPECT_TRUE(panel.OnReply(a));
  EXPECT_TRUE(panel.OnReply(b));
  EXPECT_EQ(panel.ListRebuilds(), 0);
  EXPECT_TRUE(panel.OnReply(c));
  EXPECT_EQ(panel.ListRebuilds(), 1);
  // Industries 0 and -1 are dropped; equal values by the larger industry, then the larger id.
  std::vector<std::uint32_t> ids;
  for (const ZLRankEntry& e : panel.List(0)) ids.push_back(e.id);
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{600002, 600003, 600006, 600001, 600008, 600007}));
  EXPECT_EQ(panel.List(1).size(), 3u);
  // Industry 3 has three distinct ranked stocks (600002 in both lists counts once): its stocks of
  // flag 1 come with 3; industry 5 has two and gives none, industries 4 and 6 one each.
  std::vector<std::pair<std::uint32_t, std::int32_t>> sectors;
  for (const ZLRankEntry& e : panel.List(2)) sectors.emplace_back(e.id, e.value);
  EXPECT_EQ(sectors, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{600002, 3}, {600001, 3}}));
  // The request has no body.
  CBuffer body;
  // True with an empty body still means that a request is to be sent; a panel with nothing to ask
  // returns false, as the focus panel does further down.
  EXPECT_TRUE(panel.WriteRequest(body));
  EXPECT_EQ(body.GetLength(), 0u);

  // 6 is the first and last flags together. It also shows that a finished join leaves nothing
  // behind that would disturb the next one.
  CBuffer both = Part(6, 100, packed, 0, 100);
  EXPECT_TRUE(panel.OnReply(both));
  EXPECT_EQ(panel.ListRebuilds(), 2);
  SaveGrab(panel, "zlrank");
}

TEST_F(MarketLists, IncompleteJoinsAndPartsBeforeAFirstPartLeaveTheLists) {
  const std::vector<std::uint8_t> packed = PackedRankings(kIncrease, kStrong, 100);
  CBlockZLRank panel(nullptr);
  Place(panel, 900, 400);
  // This part holds all 100 bytes and the last flag, yet without a first part no total has been
  // announced and no join is open to receive it.
  CBuffer early = Part(4, 0, packed, 0, 100);
  EXPECT_TRUE(panel.OnReply(early));
  EXPECT_EQ(panel.ListRebuilds(), 0) << "a part before any first part stores nothing";
  // 40 + 20 gives 60 of the announced 100 bytes. The last flag alone doesn't complete a join; the
  // byte count must match as well.
  CBuffer first = Part(2, 100, packed, 0, 40), last = Part(4, 0, packed, 40, 20);
  panel.OnReply(first);
  EXPECT_TRUE(panel.OnReply(last));
  EXPECT_EQ(panel.ListRebuilds(), 0) << "the last part with 40 bytes missing is not unpacked";
  // A part that does not fit is not copied, and the join it belongs to is dropped.
  CBuffer start = Part(2, 100, packed, 0, 60), over = Part(0, 0, packed, 0, 60);
  panel.OnReply(start);
  panel.OnReply(over);
  EXPECT_EQ(panel.ListRebuilds(), 0);
  // A first part that announces 0x2000000 bytes, 33,554,432, and carries none. The announced total
  // alone makes OnReply return false, unlike the incomplete joins above, which are accepted and
  // merely leave the lists as they were.
  CBuffer huge;
  huge.WriteByte(2);
  huge.WriteInt(0x2000000);
  huge.WriteShort(0);
  huge.readMode = true;
  EXPECT_FALSE(panel.OnReply(huge));
  EXPECT_TRUE(panel.List(0).empty());
}

TEST_F(MarketLists, EachColumnScrollsItsOwnRowsAndADoubleClickOpensTheRowShown) {
  std::vector<RankRow> many;
  // Values fall from 1000 to 971 while the ids rise, all in one industry, so the sorted order is
  // the order of insertion and row i shows stock 600100 + i.
  for (std::uint32_t i = 0; i < 30; ++i) many.push_back({600100 + i, static_cast<std::int32_t>(1000 - i), 2, 1});
  CBuffer content;
  content.WriteShort(0);
  WriteRanking(content, many);
  WriteRanking(content, {{600200, 5, 2, 1}, {600201, 4, 2, 1}, {600202, 3, 2, 1}, {600203, 2, 2, 1}, {600204, 1, 2, 1}});
  const std::vector<std::uint8_t> packed = Pack(content);
  CBlockZLRank panel(nullptr);
  Place(panel, 900, 100);
  const int rows = panel.VisibleRows();
  ASSERT_GT(rows, 0);
  // Two title rows and eight data rows, plus two pixels. The height is built from the panel's own
  // row height, so the test doesn't depend on the font; the assertion after it confirms the eight
  // rows.
  panel.MoveWindow(0, 0, 900, (8 + 2) * panel.RowHeight() + 2);
  ASSERT_EQ(panel.VisibleRows(), 8);
  CBuffer all = Part(6, static_cast<std::uint32_t>(packed.size()), packed, 0, packed.size());
  ASSERT_TRUE(panel.OnReply(all));
  EXPECT_TRUE(panel.BarShown(0));
  EXPECT_FALSE(panel.BarShown(1)) << "five entries fit eight rows";
  panel.ScrollColumn(0, 5);
  EXPECT_EQ(panel.FirstRow(0), 5);
  EXPECT_EQ(panel.FirstRow(1), 0);
  const CRect c0 = panel.ColumnRect(0);
  // The two title rows take up the first 2 * RowHeight pixels, so this is the middle of the first
  // data row. With the column scrolled by 5 that row shows entry 0 + 5, stock 600105.
  const int y = 2 * panel.RowHeight() + panel.RowHeight() / 2;
  panel.OnLButtonDblClk(0, c0.left + 10, y);
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0].stock, 600105) << "the row drawn at the top of the scrolled column";
  // The page receives the whole column as its board, all 30 stocks, not only the eight in view.
  EXPECT_EQ(shell.opened[0].board.size(), 30u);
  EXPECT_NE(shell.opened[0].path.find("455.CHT"), std::string::npos);
  EXPECT_TRUE(shell.opened[0].history);
  panel.OnLButtonDblClk(0, c0.left + 10, panel.RowHeight() + 2);
  EXPECT_EQ(shell.opened.size(), 1u) << "the second title row opens nothing";
  // Scrolling stops when the last entry reaches the bottom row: 30 entries less 8 visible rows
  // make 22, although 100 was asked for.
  panel.ScrollColumn(0, 100);
  EXPECT_EQ(panel.FirstRow(0), 22);
}

TEST_F(MarketLists, FlowAmountsInYiYuanAndBarsInTheirColours) {
  // The sign is dropped, since the bar's colour shows the direction, and the amount is divided by
  // 100,000,000. Three decimals are kept below 10, two below 100, one below 1000 and none above:
  // 1.23456789 gives 1.235, 23.456 gives 23.46 and 2345.67 gives 2346.
  EXPECT_EQ(FormatYiAmount(-123456789), "1.235");
  EXPECT_EQ(FormatYiAmount(0), "0.000");
  EXPECT_EQ(FormatYiAmount(56789012), "0.568");
  EXPECT_EQ(FormatYiAmount(2345678901LL), "23.46");
  EXPECT_EQ(FormatYiAmount(23456789012LL), "234.6");
  EXPECT_EQ(FormatYiAmount(234567890123LL), "2346");

  // Only boards with a goods record get a cell, so these three are created first. Board 2002099,
  // used below, is left without one on purpose.
  for (std::uint32_t id : {2002001u, 2002002u, 2002003u}) {
    CGoods* g = GoodsFindOrAdd(id);
    g->SetName("行业");
    g->lastClose = 1000000;
    g->last = 1010000;
  }
  CBlockZLFlow flow(nullptr);
  Place(flow, 900, 220);
  // Writes the rows straight into the panel's cell in place of a reply. A shorter list leaves
  // older entries in the arrays, but rowCount ends the reading before them.
  const auto fill = [&](int cell, std::vector<std::pair<std::int32_t, std::int64_t>> rows) {
    CRankCell& c = flow.m_cells[static_cast<std::size_t>(cell)];
    c.rowCount = static_cast<std::int16_t>(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
      c.stockIds[k] = rows[k].first;
      c.values[k] = rows[k].second;
    }
  };
  fill(0, {{2002001, 0}});
  fill(1, {{2002002, -123456789}, {2002099, -5}});  // a board without a record takes no cell
  ASSERT_EQ(flow.GroupCells(1).size(), 1u);
  QImage image = SaveGrab(flow, "zlflow");
  const CRect bars = flow.RegionRect(CBlockZLFlow::kBars);
  const CBlockZLFlow::Cell sell = flow.GroupCells(1)[0];
  // Above the amount that stands over an empty cell.
  const int y = bars.bottom - 40;
  // The colour is sampled in the middle of the cell and only compared, green against red, so the
  // test holds for any shade of green.
  const QRgb inBar = image.pixel((sell.left + sell.right) / 2, y);
  EXPECT_GT(qGreen(inBar), qRed(inBar)) << "a net selling bar is green";
  const CBlockZLFlow::Cell flat = flow.GroupCells(0)[0];
  const QRgb noBar = image.pixel((flat.left + flat.right) / 2, y);
  // Both points lie at the same height, 30 pixels apart. Equal colours mean that the middle of the
  // cell looks like the space beside it.
  EXPECT_EQ(image.pixel((flat.left + flat.right) / 2 + 30, y), noBar) << "0 draws no bar";

  // Every value 0: no scale, no bar anywhere.
  fill(1, {{2002002, 0}, {2002003, 0}});
  image = SaveGrab(flow, "zlflow_zero");
  for (const CBlockZLFlow::Cell& cell : flow.GroupCells(1)) {
    const QRgb p = image.pixel((cell.left + cell.right) / 2, y);
    EXPECT_FALSE(qGreen(p) > 100 || qRed(p) > 100) << "no bar at " << cell.left;
  }
  // A click on a name: the entry becomes the panel's stock.
  const CRect names = flow.RegionRect(CBlockZLFlow::kNames);
  // The click takes its x from the cell and its y from the names region, since an entry's bar and
  // name share one horizontal span. Index 1 is 2002003, the second row filled in above.
  const CBlockZLFlow::Cell named = flow.GroupCells(1)[1];
  flow.OnLButtonUp(0, (named.left + named.right) / 2, (names.top + names.bottom) / 2);
  EXPECT_EQ(flow.m_nStockId, 2002003);
}

// A focus list reply, packed in one part.
CBuffer FocusPart(const CBuffer& content) {
  const std::vector<std::uint8_t> packed = Pack(content);
  return Part(6, static_cast<std::uint32_t>(packed.size()), packed, 0, packed.size());
}

TEST_F(MarketLists, FocusDatesNewestFirstAskForTheListsOfTheNewest) {
  CBlockFocus panel(nullptr);
  Place(panel, 900, 400);
  CBuffer request;
  ASSERT_TRUE(panel.WriteRequest(request));
  // One byte for the kind of request and a 32-bit date, both 0 while no date is known: the panel
  // first asks which dates exist.
  EXPECT_EQ(ListBytes(request), (std::vector<std::uint8_t>{0, 0, 0, 0, 0}));
  CBuffer dates;
  dates.WriteByte(0);
  dates.WriteShort(4);
  // The dates come out of order and 20110107 comes twice; the panel has to sort them newest first
  // and drop the repeat, leaving three. This reply is plain, whereas the lists that follow are
  // packed.
  for (std::uint32_t d : {20110105u, 20110107u, 20110106u, 20110107u}) dates.WriteInt(d);
  dates.readMode = true;
  ASSERT_TRUE(panel.OnReply(dates));
  EXPECT_EQ(panel.Dates(), (std::vector<std::uint32_t>{20110107, 20110106, 20110105}));
  EXPECT_EQ(panel.GetState(), CBlockFocus::kDates);
  // The step is what moves the panel from the dates to the newest one. Until it runs, ListDate
  // isn't the date that the next request must carry.
  panel.OnFocusStep(1, 0);
  EXPECT_EQ(panel.ListDate(), 20110107u);
  CBuffer asked;
  ASSERT_TRUE(panel.WriteRequest(asked));
  // Kind 1, then the date with its low byte first: 20110107 is 0x0132DB1B, so the bytes are 1B DB
  // 32 01.
  EXPECT_EQ(ListBytes(asked), (std::vector<std::uint8_t>{1, 0x1B, 0xDB, 0x32, 0x01}));
  // The lists came: nothing more is asked for on a refresh.
  CBuffer content;
  // A 16-bit word and three zero counts, for sectors, stocks and capital. Lists without entries
  // are still an answer, so the panel goes to kLists and doesn't ask again.
  content.WriteShort(0);
  content.WriteInt(0);
  content.WriteInt(0);
  content.WriteInt(0);
  CBuffer part = FocusPart(content);
  ASSERT_TRUE(panel.OnReply(part));
  EXPECT_EQ(panel.GetState(), CBlockFocus::kLists);
  CBuffer empty;
  EXPECT_FALSE(panel.WriteRequest(empty));
  EXPECT_EQ(empty.GetLength(), 0u);
  // A click on another date moves the highlight only; a double click on the shown one asks
  // nothing.
  const int R = panel.RowHeight(), top = panel.TitleHeight() + 1;
  const CRect dateColumn = panel.ColumnTitle(0);
  panel.OnLButtonUp(0, dateColumn.left + 30, top + R + R / 2);
  EXPECT_EQ(panel.ChosenDateRow(), 1);
  EXPECT_EQ(panel.ListDate(), 20110107u);
  panel.OnLButtonDblClk(0, dateColumn.left + 30, top + R / 2);
  panel.OnFocusStep(1, 0);
  EXPECT_EQ(panel.GetState(), CBlockFocus::kLists) << "the date shown is not asked for again";
}

TEST_F(MarketLists, TickingSectorsFiltersTheirStocksAndADoubleClickLocatesTheChart) {
  CBlockFocus panel(nullptr);
  Place(panel, 900, 400);
  CBuffer dates;
  dates.WriteByte(0);
  dates.WriteShort(1);
  dates.WriteInt(20110107);
  dates.readMode = true;
  panel.OnReply(dates);
  panel.OnFocusStep(1, 0);
  const std::uint32_t steel = 2002004, energy = 2002005, power = 2002006, other = 2002001;  // 2001 is no focus sector
  CBuffer content;
  content.WriteShort(0);
  content.WriteInt(4);
  // Sent out of order, so that sorting by value shows: energy 9, steel 5, power 3. The dropped
  // sector has 7 and would stand second if it were kept.
  for (const auto& [id, value] :
       {std::pair<std::uint32_t, std::int32_t>{steel, 5}, {energy, 9}, {other, 7}, {power, 3}}) {
    content.WriteInt(id);
    content.WriteInt(static_cast<std::uint32_t>(value));
  }
  struct Row {
    std::uint32_t id;
    std::int32_t value;
    std::uint32_t sector;
  };
  // 600305 has the largest value, 99, but belongs to the dropped sector, so it must not appear at
  // all. 600302 and 600303 tie at 50 in different sectors, which shows the order by id across
  // sectors.
  const Row stocks[] = {{600301, 30, steel}, {600302, 50, energy}, {600303, 50, steel},
                        {600304, 10, energy}, {600305, 99, other}, {600306, 20, power}};
  content.WriteInt(6);
  for (const Row& r : stocks) {
    content.WriteInt(r.id);
    content.WriteInt(static_cast<std::uint32_t>(r.value));
    content.WriteInt(r.sector);
  }
  // Capital records are id and sector only, eight bytes against the twelve of a stock record.
  content.WriteInt(2);
  for (const auto& [id, sector] : {std::pair<std::uint32_t, std::uint32_t>{600401, steel}, {600402, energy}}) {
    content.WriteInt(id);
    content.WriteInt(sector);
  }
  CBuffer part = FocusPart(content);
  ASSERT_TRUE(panel.OnReply(part));
  ASSERT_EQ(panel.Sectors().size(), 3u) << "sector 2001 is dropped";
  EXPECT_EQ(panel.Sectors()[0].id, energy);
  EXPECT_EQ(panel.Sectors()[1].id, steel);
  // Reads the panel again at each call, so it gives the rows left after the latest click, in
  // display order.
  const auto shown = [&] {
    std::vector<std::uint32_t> ids;
    for (const FocusEntry& e : panel.ShownStocks()) ids.push_back(e.id);
    return ids;
  };
  EXPECT_EQ(shown(), (std::vector<std::uint32_t>{600303, 600302, 600301, 600306, 600304})) << "equal values: larger id first";
  EXPECT_EQ(panel.ShownCapital().size(), 2u);
  SaveGrab(panel, "focus");

  const int R = panel.RowHeight(), top = panel.TitleHeight() + 1;
  const CRect box = panel.CheckBoxRect();
  // The second sector row (steel) unticked: exactly its stock and capital rows go.
  panel.OnLButtonUp(0, box.left + 8, top + R + R / 2);
  EXPECT_EQ(panel.Sectors()[1].checked, 0);
  // What is left are the energy and power stocks, in the order they had before: values 50, 20 and
  // 10.
  EXPECT_EQ(shown(), (std::vector<std::uint32_t>{600302, 600306, 600304}));
  ASSERT_EQ(panel.ShownCapital().size(), 1u);
  EXPECT_EQ(panel.ShownCapital()[0].id, 600402u);
  panel.OnLButtonUp(0, box.left + 8, top + R + R / 2);
  EXPECT_EQ(shown(), (std::vector<std::uint32_t>{600303, 600302, 600301, 600306, 600304})) << "back in order";
  // The title's box unticks and ticks every sector.
  panel.OnLButtonUp(0, box.left + 8, box.top + 8);
  // With the box in the title unticked, no sector is ticked and so no stock is shown. The second
  // click brings back five stocks, not six, as the one from the dropped sector was never kept.
  EXPECT_FALSE(panel.CheckAll());
  EXPECT_TRUE(panel.ShownStocks().empty());
  panel.OnLButtonUp(0, box.left + 8, box.top + 8);
  EXPECT_EQ(panel.ShownStocks().size(), 5u);

  // The third row of the shown stocks, while energy (the first sector row) is unticked.
  panel.OnLButtonUp(0, box.left + 8, top + R / 2);
  ASSERT_EQ(shown(), (std::vector<std::uint32_t>{600303, 600301, 600306}));
  const CRect stocksColumn = panel.ColumnTitle(2);
  panel.OnLButtonDblClk(0, stocksColumn.left + 20, top + 2 * R + R / 2);
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0].stock, 600306);
  // The page gets the filtered list as its board, so moving through its stocks keeps to the rows
  // the user saw.
  EXPECT_EQ(shell.opened[0].board, (std::vector<std::uint32_t>{600303, 600301, 600306}));
  EXPECT_NE(shell.opened[0].path.find("455.CHT"), std::string::npos);
  ASSERT_EQ(shell.located.size(), 1u);
  // The key carries the date of the lists shown, which makes the chart open at the signal date;
  // the remaining fields stay 0.
  const CIdValueRecord& r = shell.located[0];
  EXPECT_EQ(r.id, 600306u);
  EXPECT_EQ(r.flag, 0);
  EXPECT_EQ(r.key, 20110107u);
  EXPECT_EQ(r.extra, 0u);
  EXPECT_EQ(r.value, 0);
}

}  // namespace
}  // namespace quotarium::test
