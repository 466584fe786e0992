/*
 * Shows a screening panel from two sides. ScreeningPanelState turns its chosen conditions, saved
 * sets, tabs, open page and result strip into JSON with screen rectangles, so that a script can
 * click them. WriteDirectScreening applies the same chosen conditions straight to the goods table
 * and writes the ids that pass, which gives a list to hold against the panel's own result. Both
 * read the panel's live members and change nothing in it.
 */
#include "app/probe/ScreeningState.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "app/frame/MainFrame.h"
#include "app/pages/tree/PageNode.h"
#include "app/pages/view/StockBaseView.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/smartsel/BlockRapidSelResult.h"
#include "formula/smartsel/BlockSelGoodsCond.h"
#include "formula/smartsel/BlockSelGoodsCond2.h"
#include "formula/smartsel/BlockSelfCond.h"
#include "formula/smartsel/BlockSmartSel.h"
#include "panels/scroll/BlockScrollHost.h"
#include "panels/slidetab/BlockSlideTab.h"

namespace {

// Only the quote and the backslash are escaped. Multi-byte UTF-8 characters pass through whole,
// since none of their bytes equals either one.
std::string Text(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Takes a rectangle in the client coordinates of the given window and gives screen coordinates, so
// the window must be the one the rectangle was measured in. No window or an empty rectangle gives
// null.
std::string Rect(const CWnd& wnd, CRect r) {
  if (wnd.GetSafeHwnd() == nullptr || r.IsRectEmpty()) return "null";
  wnd.ClientToScreen(&r);
  return fmt::format("[{},{},{},{}]", r.left, r.top, r.right, r.bottom);
}

// Callers name T themselves, because it cannot be deduced from a lambda passed as std::function.
template <class T>
std::string Join(const std::vector<T>& items, const std::function<std::string(const T&)>& one) {
  std::string out;
  for (const T& item : items) out += (out.empty() ? "" : ",") + one(item);
  return out;
}

// The open page of the tabs: a row editor (in its scroll host), a tab editor or the saved sets.
std::string OpenPage(CBlockWnd* page) {
  if (page == nullptr || page->GetSafeHwnd() == nullptr || !page->IsWindowVisible()) return "null";
  // The editor sits inside the host's viewport. If there is none, page becomes null, the casts
  // below all fail and the answer is null.
  if (auto* host = dynamic_cast<CBlockScrollHost*>(page))
    page = host->GetViewport() != nullptr ? host->GetViewport()->GetContent() : nullptr;
  if (auto* rows = dynamic_cast<CBlockSelGoodsCond*>(page)) {
    std::string groups;
    for (const auto& g : rows->m_groups) {
      std::string items;
      for (const auto& item : g->items)
        items += fmt::format(R"({}{{"text":{},"rect":{}}})", items.empty() ? "" : ",", Text(item->text),
                             Rect(*rows, item->rect));
      const CSelRangeSlider* slider = rows->FindSlider(g->name);
      const bool sliderShown = slider != nullptr && slider->GetSafeHwnd() != nullptr && slider->IsWindowVisible();
      CRect sliderRect;
      // Measured in the slider's own client area, which is why Rect gets the slider below and not
      // the row editor.
      if (sliderShown) slider->GetClientRect(&sliderRect);
      groups += fmt::format(R"({}{{"name":{},"status":{},"button":{},"items":[{}],"slider":{}}})", groups.empty() ? "" : ",",
                            Text(g->name), g->status, Rect(*rows, g->rcButton), items,
                            sliderShown ? Rect(*slider, sliderRect) : "null");
    }
    return fmt::format(R"({{"kind":"rows","armed":{},"groups":[{}]}})", rows->m_bArmed ? "true" : "false", groups);
  }
  if (auto* tabs = dynamic_cast<CBlockSelGoodsCond2*>(page)) {
    std::string names, cells;
    for (int g = 0; g < static_cast<int>(tabs->m_groups.size()); ++g)
      names += fmt::format(R"({}{{"name":{},"rect":{}}})", names.empty() ? "" : ",", Text(tabs->m_groups[g]->name),
                           Rect(*tabs, tabs->TabRect(g)));
    // With no valid current tab the tabs are still reported, and the cells stay empty.
    if (tabs->m_nCurTab >= 0 && tabs->m_nCurTab < static_cast<int>(tabs->m_groups.size())) {
      const auto& items = tabs->m_groups[static_cast<std::size_t>(tabs->m_nCurTab)]->items;
      for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const CRect cell = tabs->CellRect(i);
        // Items without a place on screen are left out, so a position in the cells need not be the
        // item's index.
        if (cell.IsRectEmpty()) continue;
        cells += fmt::format(R"({}{{"text":{},"rect":{}}})", cells.empty() ? "" : ",", Text(items[i]->text),
                             Rect(*tabs, cell));
      }
    }
    return fmt::format(R"({{"kind":"tabs","current":{},"tabs":[{}],"cells":[{}]}})", tabs->m_nCurTab, names, cells);
  }
  if (auto* saved = dynamic_cast<CBlockSelfCond*>(page)) {
    std::string rows;
    // Stops at the visible rows or at the end of the list, whichever comes first: 8 visible, first
    // 5 and 10 rows in all give five rows.
    for (int k = 0; k < saved->m_bar.m_nVisible && saved->m_bar.m_nFirst + k < saved->m_nRows; ++k) {
      const int top = saved->m_rcDraw.top + k * saved->m_nListRowHeight;
      rows += fmt::format("{}{}", rows.empty() ? "" : ",",
                          Rect(*saved, CRect(saved->m_rcList.left, top, saved->m_rcList.right, top + saved->m_nListRowHeight)));
    }
    return fmt::format(R"({{"kind":"saved","current":{},"first":{},"rows":[{}]}})", saved->m_nCurrent,
                       saved->m_bar.m_nFirst, rows);
  }
  return "null";
}

}  // namespace

// Gives an empty text for any other kind of panel. The fragment starts with a comma, so it can
// only follow an earlier member inside an open JSON object.
std::string ScreeningPanelState(const CBlockWnd& panel) {
  const auto* screening = dynamic_cast<const CBlockSmartSel*>(&panel);
  if (screening == nullptr) return "";
  const std::string chosen = Join<CXGCondItem>(screening->m_chosen, [](const CXGCondItem& c) {
    return fmt::format(R"({{"condition":{},"filter":{},"groupId":{},"type":{},"style":{},"op":{},"min":{},"max":{}}})",
                       Text(c.condition), Text(c.filter), c.groupId, c.type, c.style, c.conditionType, c.minimum,
                       c.maximum);
  });
  std::string sets;
  for (const auto& [name, items] : screening->m_sets) sets += (sets.empty() ? "" : ",") + Text(name);
  std::string bars, open = "null";
  if (CBlockSlideTab* tabs = screening->Tabs(); tabs != nullptr && tabs->GetSafeHwnd() != nullptr) {
    for (const auto& item : tabs->m_bar.m_items)
      bars += fmt::format(R"({}{{"title":{},"rect":{}}})", bars.empty() ? "" : ",", Text(item.title),
                          Rect(*tabs, item.bar));
    if (tabs->m_bar.m_nSelected >= 0)
      open = OpenPage(tabs->m_bar.m_items[static_cast<std::size_t>(tabs->m_bar.m_nSelected)].page);
  }
  std::string boxes;
  // Only the first strip is reported.
  if (!screening->m_strips.empty()) {
    const CBlockRapidSelResult& strip = *screening->m_strips.front();
    for (const CXGCondSel& e : strip.m_entries)
      boxes += fmt::format(R"({}{{"condition":{},"filter":{},"box":{},"mark":{}}})", boxes.empty() ? "" : ",",
                           Text(e.condition), Text(e.filter), Rect(strip, e.box), Rect(strip, e.mark));
  }
  const CBlockWnd* grid = screening->ResultGrid();
  return fmt::format(
      R"(,"smartSel":{{"mode":{},"chosen":[{}],"sets":[{}],"board":[{},{}],"tabs":[{}],"open":{},"strip":[{}]}})",
      screening->m_nMode, chosen, sets, Text(grid != nullptr ? grid->m_board.className : ""),
      Text(grid != nullptr ? grid->m_board.boardName : ""), bars, open, boxes);
}

// Works on the first screening panel found on the active page; without one the file comes out
// empty. Ids are written one a line in table order.
void WriteDirectScreening(CMainFrame& frame, const std::string& path) {
  const CBlockSmartSel* screening = nullptr;
  if (auto* view = dynamic_cast<CStockBaseView*>(frame.ActiveView()); view != nullptr && view->GetPageRoot() != nullptr)
    view->GetPageRoot()->ForEachPanel([&screening](CBlockWnd& panel) {
      if (screening == nullptr) screening = dynamic_cast<const CBlockSmartSel*>(&panel);
    });
  std::ofstream out(path + ".new");
  if (screening != nullptr) {
    // Each condition as its words say, record by record.
    const std::vector<CXGCondItem>& chosen = screening->m_chosen;
    std::uint32_t markets = 0;
    bool anyMarket = false, anyGrade = false;
    for (const CXGCondItem& c : chosen) {
      // The value branch further down repeats this test negated, so that a market condition is not
      // also compared as a field; the two must change together.
      const bool market = c.type == 1 && (c.style == 1 || c.condition == "市场");
      if (market) markets |= static_cast<std::uint32_t>(c.groupId);
      anyMarket = anyMarket || market;
      anyGrade = anyGrade || (c.type == 3);
    }
    // Chosen markets add up: group ids 0x2 and 0x2000 give the mask 0x2002. The two fixed masks
    // serve only when no market was chosen.
    const std::uint32_t mask = anyMarket ? markets : chosen.empty() ? 0x20000000u : 0x12002002u;
    CGoodsTable& table = GoodsTable();
    // The shared lock is held over the whole walk and released by hand, so a return added inside
    // the loop would have to unlock first.
    table.Lock().LockShared();
    for (std::size_t i = 0; i < table.GetCount(); ++i) {
      const CGoods& g = *table.GetAt(i);
      // Flags of exactly 0x20000000 are refused even when the mask holds that bit; 0x20000002
      // would pass with nothing chosen.
      if ((g.categoryFlags & mask) == 0 || g.categoryFlags == 0x20000000u) continue;
      // Within industry, region, concept or grade one match is enough, while the kinds must all be
      // met together. Values start as met because each one can only take that away.
      bool industryAsked = false, industryMet = false, regionAsked = false, regionMet = false;
      bool conceptAsked = false, conceptMet = false, valuesMet = true, gradeMet = false;
      for (const CXGCondItem& c : chosen) {
        const bool board = c.type == 1 && c.style == 2;
        // The last three digits are the board's number, 123045 giving 45. Zero is refused below,
        // or it would match stocks that carry no code.
        const int n = c.minimum % 1000;
        if (board && c.condition == "行业板块") {
          industryAsked = true;
          industryMet = industryMet || (n > 0 && g.industryCode % 1000 == n);
        } else if (board && c.condition == "地区板块") {
          regionAsked = true;
          const int r = c.minimum % 100;
          // Numbers are compared modulo 32 after subtracting one, so 1 and 33 count as the same
          // region.
          regionMet = regionMet || (r > 0 && g.regionCode % 100 > 0 && (g.regionCode % 100 - 1) % 32 == (r - 1) % 32);
        } else if (board && c.condition == "概念板块") {
          conceptAsked = true;
          // Board n is bit n - 1 of the mask words: 45 is word 1, bit 12. The index is held to 3
          // at most.
          conceptMet = conceptMet || (n > 0 && (g.conceptMask[std::min((n - 1) / 32, 3)] >> ((n - 1) % 32) & 1) != 0);
        } else if (!(c.type == 1 && (c.style == 1 || c.condition == "市场"))) {
          std::int64_t v = g.GetFieldValue(static_cast<std::int16_t>(c.groupId));
          // A nonzero low digit of conditionType means the field is scaled down first. The
          // division drops the fraction, so 129999 compares as 12.
          if ((c.conditionType & 15) != 0) v /= 10000;
          bool holds = false;
          // The bits above the low four choose the comparison: 0x21 is case 2, a range without its
          // upper end, so 10 to 20 takes 10 but not 20. Case 0 ignores the bounds, and an unknown
          // code never holds.
          switch (c.conditionType >> 4) {
            case 1: holds = v < c.minimum; break;
            case 2: holds = c.minimum <= v && v < c.maximum; break;
            case 3: holds = v >= c.minimum; break;
            case 4: holds = v == c.minimum; break;
            case 0: holds = v == 1; break;
            default: holds = false; break;
          }
          if (c.type == 3) gradeMet = gradeMet || holds;
          else valuesMet = valuesMet && holds;
        }
      }
      if ((industryAsked && !industryMet) || (regionAsked && !regionMet) || (conceptAsked && !conceptMet) ||
          !valuesMet || (anyGrade && !gradeMet))
        continue;
      out << g.GetId() << "\n";
    }
    table.Lock().UnlockShared();
  }
  // Closed before the rename, so that everything is written out by the time the file gets its
  // final name.
  out.close();
  std::rename((path + ".new").c_str(), path.c_str());
}
