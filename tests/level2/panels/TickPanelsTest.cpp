// The tick list and the tick-trade panel over the generated market's tape: following the end,
// the highlight range a click sets and the shading it leaves in the tick list, settings records.
#include <QImage>

#include <algorithm>
#include <map>

#include "core/streams/Buffer.h"
#include "level2/base/L2Paint.h"
#include "level2/ticks/BlockBargain.h"
#include "level2/ticks/BlockTickList.h"
#include "level2/ticks/BlockTickList2.h"
#include "platform/ui/Dc.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "tests/level2/support/L2PanelFixture.h"

namespace quotarium::test {
namespace {

class TickPanels : public L2PanelTest {
 protected:
  void SetUp() override {
    L2PanelTest::SetUp();
    tape = std::make_unique<CSimTape>(market, share->id, kTime);
  }
  std::unique_ptr<CSimTape> tape;
};

TEST_F(TickPanels, ADayWithoutTradesHasNoRows) {
  CBlockTickList list(nullptr);
  Place(list, 400, 300);
  list.SetStock(static_cast<int>(share->id), nullptr);
  EXPECT_EQ(list.RecordCount(), 0);
  EXPECT_EQ(list.GetRowCount(), 0);
  EXPECT_EQ(list.EndIndex(), 0);
  SaveGrab(list, "ticklist_empty");
}

TEST_F(TickPanels, TheListFollowsTheNewestTradeUntilScrolledUp) {
  auto& trades = SeriesOf<CTradeSeries>(11);
  const int n = static_cast<int>(tape->trades.size());
  ASSERT_GT(n, 500);
  Fill(trades, tape->trades, n - 400, n - 100);
  CBlockTickList list(nullptr);
  Place(list, 520, 300);
  list.SetStock(static_cast<int>(share->id), nullptr);
  const int visible = list.m_nVisibleRows;
  ASSERT_GT(list.Columns(), 1);
  EXPECT_EQ(visible, list.Columns() * list.RowsPerColumn());
  EXPECT_EQ(list.EndIndex(), n - 100);
  EXPECT_EQ(list.m_nFirstRow, n - 100 - visible);

  // New trades arrive: the list moves with them.
  Fill(trades, tape->trades, n - 400, n - 50);
  list.OnQuotesChanged();
  EXPECT_EQ(list.EndIndex(), n - 50);
  EXPECT_EQ(list.m_nFirstRow, n - 50 - visible);
  SaveGrab(list, "ticklist_follow");

  // Scrolled up, it stays where the user put it.
  list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0));
  const int first = list.m_nFirstRow;
  Fill(trades, tape->trades, n - 400, n);
  list.OnQuotesChanged();
  EXPECT_EQ(list.m_nFirstRow, first);
  EXPECT_EQ(list.EndIndex(), first + visible);
  EXPECT_EQ(list.RecordCount(), n);
}

TEST_F(TickPanels, AClickOnASnapshotShadesItsTradesInTheTickList) {
  auto& trades = SeriesOf<CTradeSeries>(11);
  auto& ticks = SeriesOf<CSnapshotTickSeries>(13);
  const int n = static_cast<int>(tape->trades.size());
  const int m = static_cast<int>(tape->ticks.size());
  Fill(trades, tape->trades, 0, n);
  Fill(ticks, tape->ticks, 0, m);
  CBlockTickList list(nullptr);
  CBlockBargain bargain(nullptr);
  Place(list, 420, 400);
  Place(bargain, 300, 400);
  bargain.MoveWindow(420, 0, 300, 400);
  list.SetStock(static_cast<int>(share->id), nullptr);
  bargain.SetStock(static_cast<int>(share->id), nullptr);

  // Following the newest snapshot: the range is the last interval, told with wParam 1.
  bargain.OnQuotesChanged();
  Fill(ticks, tape->ticks, 0, m);
  bargain.OnQuotesChanged();
  ASSERT_FALSE(view.broadcasts.empty());
  EXPECT_EQ(view.broadcasts.back().message, UM_TRADE_HIGHLIGHT);
  EXPECT_EQ(view.broadcasts.back().wParam, 1u);
  EXPECT_EQ(view.highlight.high, static_cast<int>(tape->ticks[static_cast<std::size_t>(m - 1)].trades));
  EXPECT_EQ(view.highlight.low, static_cast<int>(tape->ticks[static_cast<std::size_t>(m - 2)].trades));

  // A click on an older snapshot: the range of its interval, following stops.
  const int first = bargain.m_nFirstRow;
  const CRect body = bargain.m_rcClient;
  bargain.OnLButtonUp(0, body.left + 5, body.top + 2 * bargain.m_nRowHeight + 3);
  const auto& chosen = tape->ticks[static_cast<std::size_t>(first + 2)];
  const auto& before = tape->ticks[static_cast<std::size_t>(first + 1)];
  EXPECT_EQ(view.highlight.high, static_cast<int>(chosen.trades));
  EXPECT_EQ(view.highlight.low, static_cast<int>(before.trades));
  EXPECT_EQ(view.highlight.followLatest, 0);
  EXPECT_EQ(view.broadcasts.back().wParam, 2u);

  // Newer snapshots no longer move the frozen range.
  const CTradeHighlight frozen = view.highlight;
  ++ticks.updateCount;
  bargain.OnQuotesChanged();
  EXPECT_EQ(view.highlight.high, frozen.high);

  // The tick list shows the interval's trades shaded in colour 1, and nothing else.
  list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0));
  list.m_nFirstRow = static_cast<int>(before.trades);
  list.OnScrolled();
  const QImage image = SaveGrab(list, "ticklist_highlight");
  const COLORREF shade = GetColorScheme()[1];
  const int interval = static_cast<int>(chosen.trades - before.trades);
  ASSERT_GT(interval, 0);
  EXPECT_GT(CountColor(image, shade), interval * (list.m_nRowHeight - 2) * 20);
  SaveGrab(bargain, "bargain_highlight");

  // Clicking the newest snapshot follows again.
  const int k = bargain.EndIndex() - 1 - bargain.m_nFirstRow;
  const int columnWidth = body.Width() / bargain.Columns();
  bargain.OnLButtonUp(0, body.left + k / bargain.RowsPerColumn() * columnWidth + 5,
                      body.top + k % bargain.RowsPerColumn() * bargain.m_nRowHeight + 3);
  EXPECT_EQ(view.highlight.followLatest, 1);
  EXPECT_EQ(view.highlight.high, static_cast<int>(tape->ticks.back().trades));
}

// The texts of each row of a tick panel's body, per cell, from left to right.
std::vector<std::vector<CTextDrawRecord>> RowTexts(const CBlockTickBase& panel,
                                                   const std::vector<CTextDrawRecord>& records) {
  const CRect body = panel.m_rcClient;
  std::map<std::pair<int, int>, std::vector<CTextDrawRecord>> cells;
  for (const CTextDrawRecord& r : records) {
    const int y = (r.rect.top + r.rect.bottom) / 2;
    if (r.window != &panel || y < body.top) continue;
    const int column = (r.rect.left - body.left) * panel.Columns() / body.Width();
    cells[{column, (y - body.top) / panel.m_nRowHeight}].push_back(r);
  }
  std::vector<std::vector<CTextDrawRecord>> rows;
  for (auto& [cell, texts] : cells) {
    std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.rect.left < b.rect.left; });
    rows.push_back(texts);
  }
  return rows;
}

// Each row's texts in a tick panel: time, the price's whole part and fraction, the volume and,
// in the tick-trade panel, the count. The fraction stands a pixel off the whole part on its
// baseline, the price's direction mark has its room before the volume and the volume's mark its room before the count.
void ExpectRowsKeepTheirPartsApart(CBlockTickBase& panel, bool withCount, int markRoom) {
  CTextDrawRecorder recorder;
  SaveGrab(panel, withCount ? "bargain_columns" : "ticklist_columns");
  const auto rows = RowTexts(panel, recorder.Records());
  ASSERT_GE(rows.size(), 10u);
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), withCount ? 5u : 4u) << row.front().text;
    const CRect &whole = row[1].rect, &fraction = row[2].rect, &volume = row[3].rect;
    EXPECT_GE(fraction.left, whole.right + 1) << row[1].text << row[2].text;
    EXPECT_EQ(fraction.top + l2::FractionFont()->GetAscent(), whole.top + l2::NumberFont()->GetAscent());
    EXPECT_GE(volume.left, fraction.right + markRoom) << row[2].text << " " << row[3].text;
    if (withCount) EXPECT_GE(row[4].rect.left, volume.right + markRoom) << row[3].text << " " << row[4].text;
  }
}

// Both tick panels of a share and of an index, whose volumes are shown in shares, not lots.
TEST_F(TickPanels, EveryRowKeepsThePricesPartsItsMarkTheVolumeAndTheCountApart) {
  const CSimSecurity* index = nullptr;
  for (const CSimSecurity& s : market.Securities())
    if (s.simClass == SimClass::kIndex) index = &s;
  ASSERT_NE(index, nullptr);
  ASSERT_TRUE(market.FillGoods(*GoodsFindOrAdd(index->id), index->id));
  GoodsFind(index->id)->ApplySnapshot(market.SnapshotAt(index->id, kTime), true);
  CDC screen;
  screen.CreateCompatibleDC(nullptr);
  CFont* oldFont = screen.SelectObject(l2::NumberFont());
  const int markRoom = 3 * screen.GetTextExtent("0").cx / 2;
  screen.SelectObject(oldFont);

  for (const CSimSecurity* security : {share, index}) {
    SCOPED_TRACE(security == index ? "index" : "share");
    CGoods* g = GoodsFind(security->id);
    const CSimTape t(market, security->id, kTime);
    auto* trades = static_cast<CTradeSeries*>(g->GetSeries(11, 0, 0, 1));
    auto* ticks = static_cast<CSnapshotTickSeries*>(g->GetSeries(13, 0, 0, 1));
    const int n = static_cast<int>(t.trades.size());
    const int m = static_cast<int>(t.ticks.size());
    Fill(*trades, t.trades, n - 300, n);
    Fill(*ticks, t.ticks, m - 100, m);
    auto list = std::make_unique<CBlockTickList>(nullptr);
    auto bargain = std::make_unique<CBlockBargain>(nullptr);
    Place(*list, 460, 300);
    Place(*bargain, 240, 300);
    list->SetStock(static_cast<int>(security->id), nullptr);
    bargain->SetStock(static_cast<int>(security->id), nullptr);
    ExpectRowsKeepTheirPartsApart(*list, false, markRoom);
    ExpectRowsKeepTheirPartsApart(*bargain, true, markRoom);
    view.panels.clear();
    list.reset();
    bargain.reset();
    trades->Release();
    ticks->Release();
    g->ReleaseAllSeries();
  }
}

TEST_F(TickPanels, TheTradeTableFindsEachTradesOrderSpanFromTheEnd) {
  auto& trades = SeriesOf<CTradeSeries>(11);
  auto& spans = SeriesOf<CGoodsSeries22703>(12);
  const int n = static_cast<int>(tape->trades.size());
  Fill(trades, tape->trades, n - 60, n);
  const auto last = static_cast<std::uint32_t>(n);
  // Sell order over the last five trades, an older buy order over the last three, and a later
  // record of the buy side that covers the last two (the later one wins).
  const std::vector<CPartOrderRecord> records = {
      {last - 4, last, 90000, 8 | 4 | 3, {}},
      {last - 2, last, 1200, 0, {}},
      {last - 1, last, 700, 4 | 2, {}},
  };
  // The merged list the table reads.
  spans.store.Reserve(3);
  for (std::size_t i = 0; i < records.size(); ++i) std::memcpy(spans.store.At(static_cast<int>(i)), &records[i], sizeof records[i]);
  spans.store.end = spans.store.total = 3;
  ++spans.updateCount;
  CBlockTickList2 table(nullptr);
  Place(table, 480, 300);
  table.SetStock(static_cast<int>(share->id), nullptr);
  ASSERT_EQ(table.EndIndex(), n);
  ASSERT_NE(table.FindOrderSpan(last, true), nullptr);
  EXPECT_EQ(table.FindOrderSpan(last, true)->volume, 90000u);
  EXPECT_EQ(table.FindOrderSpan(last, false)->volume, 700u);
  EXPECT_EQ(table.FindOrderSpan(last - 2, false)->volume, 1200u);
  EXPECT_EQ(table.FindOrderSpan(last - 5, true), nullptr);
  // Asked for the spans from the trades shown on: the count less the trades from the top.
  EXPECT_EQ(table.SpanRequestStart(), std::max(3 - (n - table.m_nFirstRow), 0));
  const QImage image = SaveGrab(table, "ticklist2");
  EXPECT_GT(CountColor(image, GetColorScheme()[1]), 100);  // the initiating side's cells
}

TEST_F(TickPanels, SettingsRecordsRoundTripAndRefuseShortRecords) {
  CBlockBargain bargain(nullptr);
  bargain.m_nStockId = static_cast<int>(share->id);
  CBuffer saved;
  bargain.SaveState(saved, 0);
  CBlockBargain back(nullptr);
  EXPECT_EQ(back.LoadState(saved, 0), 0);
  EXPECT_EQ(back.m_nStockId, static_cast<int>(share->id));

  // Version 1 carries four bytes before the stock id.
  CBuffer old;
  CBlockBargain(nullptr).CBlockWnd::SaveState(old, 0);
  old.WriteShort(1);
  old.WriteInt(0xDEADBEEF);
  old.WriteInt(share->id);
  CBlockBargain fromOld(nullptr);
  EXPECT_EQ(fromOld.LoadState(old, 0), 0);
  EXPECT_EQ(fromOld.m_nStockId, static_cast<int>(share->id));

  // An unknown stock becomes security id 1; a short record gives -1.
  CBuffer unknown;
  CBlockTickList(nullptr).CBlockWnd::SaveState(unknown, 0);
  unknown.WriteShort(1);
  unknown.WriteInt(987654);
  CBlockTickList list(nullptr);
  EXPECT_EQ(list.LoadState(unknown, 0), 0);
  EXPECT_EQ(list.m_nStockId, 1);
  CBuffer shortRecord;
  CBlockTickList(nullptr).CBlockWnd::SaveState(shortRecord, 0);
  shortRecord.WriteShort(1);
  CBlockTickList cut(nullptr);
  EXPECT_EQ(cut.LoadState(shortRecord, 0), -1);
}

}  // namespace
}  // namespace quotarium::test
