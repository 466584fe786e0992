// Test equipment: the Level-2 panels and the chart's locate state in the program's state file.
#include "app/probe/Level2State.h"

#include <fmt/format.h>

#include "charts/pic/BlockPic.h"
#include "level2/bigorder/BlockBigTrades.h"
#include "level2/cancel/BlockCancel.h"
#include "level2/focus/BlockFocus.h"
#include "level2/ladder/BlockLadder.h"
#include "level2/mainforce/BlockZLFlow.h"
#include "level2/mainforce/BlockZLRank.h"
#include "level2/stats/BlockTickSizeStat.h"
#include "level2/stats/BlockTickStat.h"
#include "panels/frame/BlockFrame.h"

namespace {

// The rectangle comes in client coordinates and leaves in screen coordinates. A panel without a
// window gives null, which cannot be mistaken for a place.
std::string OnScreen(const CWnd& wnd, CRect r) {
  if (wnd.GetSafeHwnd() == nullptr) return "null";
  wnd.ClientToScreen(&r);
  return fmt::format("[{},{},{},{}]", r.left, r.top, r.right, r.bottom);
}

// Works for a range of any element type that fmt can print: 3 and 5 give [3,5], and an empty range
// gives [].
template <typename T>
std::string Numbers(const T& values) {
  std::string out;
  for (const auto& v : values) out += fmt::format("{}{}", out.empty() ? "" : ",", v);
  return "[" + out + "]";
}

std::string Texts(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += fmt::format("{}\"{}\"", out.empty() ? "" : ",", l);
  return "[" + out + "]";
}

// Keeps only the ids, in the order of the rows, so the output shows which entries are listed and
// how they are sorted.
std::string Ids(const std::vector<FocusEntry>& rows) {
  std::vector<std::uint32_t> ids;
  for (const FocusEntry& e : rows) ids.push_back(e.id);
  return Numbers(ids);
}

// The locate record the chart holds, where the record's bar stands against the bars shown, and the
// main pane below its title strip (what the pane's drawings are clipped to).
std::string ChartLocate(const CBlockPic& c) {
  // The fragments built here begin with a comma, so they must be appended after an earlier member
  // of an open object. A key of 0 means that no record is held; the bar is then -1 and TimeToBar
  // is not called.
  return fmt::format(R"(,"locate":{{"id":{},"key":{},"bar":{},"first":{},"end":{},"cursor":{}}},"mainPane":{})",
                     c.m_idValue.id, c.m_idValue.key, c.m_idValue.key != 0 ? c.TimeToBar(c.m_idValue.key) : -1,
                     c.m_nFirstShown, c.m_nEndShown, c.m_nCursor, OnScreen(c, c.GetPaneRect(0, "")));
}

std::string Focus(const CBlockFocus& f) {
  std::string columns;
  for (int i = 0; i < 4; ++i) columns += (i ? "," : "") + OnScreen(f, f.ColumnTitle(i));
  std::string sectors;
  // Each sector is written as a pair of its id and its check state, so the order of the two
  // matters to a reader.
  for (const FocusEntry& s : f.Sectors()) sectors += fmt::format("{}[{},{}]", sectors.empty() ? "" : ",", s.id, s.checked);
  // The two adjacent literals join into one format string, and the arguments run on across the
  // break between them.
  return fmt::format(R"(,"focus":{{"state":{},"dates":{},"chosen":{},"date":{},"rowHeight":{},"titleHeight":{},)"
                     R"("columns":[{}],"box":{},"sectors":[{}],"stocks":{},"capital":{}}})",
                     f.GetState(), Numbers(f.Dates()), f.ChosenDateRow(), f.ListDate(), f.RowHeight(), f.TitleHeight(),
                     columns, OnScreen(f, f.CheckBoxRect()), sectors, Ids(f.ShownStocks()), Ids(f.ShownCapital()));
}

std::string Rank(const CBlockZLRank& r) {
  std::string columns, counts, first, shown;
  // One pass fills four parallel arrays, so position i in the columns, counts, first rows and top
  // ids belongs to the same list.
  for (int i = 0; i < CBlockZLRank::kListColumns; ++i) {
    const auto& list = r.List(i);
    columns += (i ? "," : "") + OnScreen(r, r.ColumnRect(i));
    counts += fmt::format("{}{}", i ? "," : "", list.size());
    first += fmt::format("{}{}", i ? "," : "", r.FirstRow(i));
    const int top = r.FirstRow(i);
    // The first row can lie at or past the end, as in an empty list with top 0 and size 0; the id
    // is then 0 and the list is not read. With top 1 and size 3 it is the id of list[1].
    shown += fmt::format("{}{}", i ? "," : "", top < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(top)].id : 0);
  }
  return fmt::format(R"(,"zlrank":{{"rebuilds":{},"rowHeight":{},"visible":{},"columns":[{}],"counts":[{}],"first":[{}],)"
                     R"("topIds":[{}]}})",
                     r.ListRebuilds(), r.RowHeight(), r.VisibleRows(), columns, counts, first, shown);
}

std::string Flow(const CBlockZLFlow& f) {
  std::string cells;
  // The cells of both groups go into one flat array, group 0 first. A cell carries no group
  // number, so only its place tells which group it belongs to.
  for (int g = 0; g < 2; ++g)
    for (const CBlockZLFlow::Cell& c : f.GroupCells(g))
      cells += fmt::format("{}[{},{},{},{}]", cells.empty() ? "" : ",", c.id, c.value, c.left, c.right);
  return fmt::format(R"(,"zlflow":{{"cells":[{}],"names":{}}})", cells, OnScreen(f, f.RegionRect(CBlockZLFlow::kNames)));
}

// Gives an empty string for a kind of panel it does not know, so a caller can append the result
// without a test. It serves a panel inside a frame as well as one standing alone.
std::string Sub(const CBlockWnd& panel) {
  if (const auto* s = dynamic_cast<const CBlockTickSizeStat*>(&panel))
    return fmt::format(R"(,"sizestat":{{"mode":{},"view":{},"trades":{},"orders":{},"lines":{},"selector":{},"modeButton":{}}})",
                       s->Mode(), s->View(), s->Stats(0).totalCount, s->Stats(3).totalCount, Texts(s->StatLines()),
                       OnScreen(*s, s->SelectorRect()), OnScreen(*s, s->ModeButtonRect()));
  if (const auto* t = dynamic_cast<const CBlockTickStat*>(&panel))
    return fmt::format(R"(,"tickstat":{{"view":{},"style":{},"buyTotal":{},"sellTotal":{},"title":"{}","setup":{},"chart":{}}})",
                       t->View(), t->Style(), t->BuyTotal(), t->SellTotal(), t->TableTitle(), OnScreen(*t, t->SetupButtonRect()),
                       OnScreen(*t, t->ChartRect()));
  // The time reported is that of the sell block; the buy block adds only its count.
  if (const auto* c = dynamic_cast<const CBlockCancel*>(&panel))
    return fmt::format(R"(,"cancel":{{"kind":{},"letter":{},"sell":{},"buy":{},"time":{}}})", c->Kind(), c->Letter(),
                       c->SellBlock().count, c->BuyBlock().count, c->SellBlock().time);
  return {};
}

}  // namespace

// Picks the fragment by the panel's dynamic type, and the first match wins: a class derived from
// one tested here needs its own test ahead of its base. The result is a piece of an object and not
// complete JSON by itself.
std::string Level2PanelState(const CBlockWnd& panel) {
  if (const auto* chart = dynamic_cast<const CBlockPic*>(&panel)) return ChartLocate(*chart);
  if (const auto* focus = dynamic_cast<const CBlockFocus*>(&panel)) return Focus(*focus);
  if (const auto* rank = dynamic_cast<const CBlockZLRank*>(&panel)) return Rank(*rank);
  if (const auto* flow = dynamic_cast<const CBlockZLFlow*>(&panel)) return Flow(*flow);
  if (const auto* big = dynamic_cast<const CBlockBigTrades*>(&panel))
    return fmt::format(R"(,"bigtrades":{{"count":{},"first":{},"visible":{}}})", big->EntryCount(), big->FirstShownEntry(),
                       big->VisibleRows());
  if (const auto* frame = dynamic_cast<const CBlockFrame*>(&panel)) {
    // The const is cast away only to reach the buttons; nothing but their place is read.
    auto& buttons = const_cast<CBlockFrame*>(frame)->GetCaptionButton(0);
    auto& second = const_cast<CBlockFrame*>(frame)->GetCaptionButton(1);
    CRect a, b;
    // These rectangles are already in screen coordinates, so they are printed without OnScreen.
    buttons.GetWindowRect(&a);
    second.GetWindowRect(&b);
    const CBlockWnd* current = frame->m_pCurrentSubPanel;
    // The fragment of the current panel follows beside the frame's and not inside it: a frame
    // showing a CBlockCancel gives a "frame" member and then a "cancel" member. Without a current
    // panel "sub" is 0 and nothing follows.
    return fmt::format(R"(,"frame":{{"sub":{},"buttons":[[{},{},{},{}],[{},{},{},{}]]}})", current != nullptr ? current->m_nType : 0,
                       a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom) +
           (current != nullptr ? Sub(*current) : std::string());
  }
  if (const auto* ladder = dynamic_cast<const CBlockLadder*>(&panel))
    return fmt::format(R"(,"ladder":{{"tradeRows":{}}})", ladder->TradeRowsDrawn().size());
  // Statistics and cancel panels that stand outside a frame are reported here; any other kind left
  // over gives an empty string.
  return Sub(panel);
}
