#include "app/probe/ScreenState.h"

#include "app/probe/AlarmState.h"

#include "app/probe/InputSync.h"
#include "app/probe/ProbeCommands.h"

#include <fmt/format.h>

#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <cxxabi.h>

#include <typeinfo>

#include <algorithm>
#include <cmath>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>

#include "app/frame/MainFrame.h"
#include "app/frame/TitleBar.h"
#include "app/pages/tree/PageNode.h"
#include "app/pages/view/StockBaseView.h"
#include "app/probe/Level2State.h"
#include "app/probe/RangeStatProbe.h"
#include "app/probe/RapidSelProbe.h"
#include "app/probe/ScreeningState.h"
#include "app/probe/StatListProbe.h"
#include "app/probe/ScreeningProbe.h"
#include "app/probe/SysTestProbe.h"
#include "panels/slidetab/BlockSlideTab.h"
#include "charts/pane/ChartPane.h"
#include "charts/pic/BlockPic.h"
#include "charts/pic/GoodsSeriesRef.h"
#include "charts/info/BlockInfoPic.h"
#include "charts/multi/BlockIndexGroup.h"
#include "charts/multi/BlockMarkIndexFrame.h"
#include "charts/star/BlockSectorChart.h"
#include "charts/sub/BlockSubExtra.h"
#include "charts/tools/BoxTool.h"
#include "charts/valuebar/PriceSearchBar.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/GoodsSeries.h"
#include "core/goods/GoodsTable.h"
#include "info/company/BlockNews.h"
#include "info/hosts/BlockInfoTab.h"
#include "info/list/BlockInfo.h"
#include "info/text/BlockInfoPage.h"
#include "level2/ticks/BlockTickBase.h"
#include "net/series/TickSeries.h"
#include "panels/base/BlockWnd.h"
#include "panels/frame/BlockFrame.h"
#include "panels/grid/BlockStockList.h"
#include "panels/picmenu/PicMenuItem.h"
#include "panels/popup/DlgPopFrame.h"
#include "panels/popup/MainPopups.h"
#include "panels/tabbar/BlockTab.h"
#include "skin/core/SkinManager.h"
#include "platform/base/AtomicFile.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/TabCtrl.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/controls/TreeCtrl.h"
#include "platform/ui/controls/ListCtrl.h"

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) {
      out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
      continue;
    }
    out += c;
  }
  return out + "\"";
}

std::string ClassName(const CWnd* wnd) {
  if (wnd == nullptr) return "";
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*wnd).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name != nullptr ? name : typeid(*wnd).name();
  std::free(name);
  return out;
}

std::string ScreenRect(const CWnd& wnd) {
  if (wnd.GetSafeHwnd() == nullptr) return "null";
  CRect r;
  wnd.GetWindowRect(&r);
  return fmt::format("[{},{},{},{}]", r.left, r.top, r.right, r.bottom);
}

// The stocks laid over the chart, by id.
std::string Overlays(const CBlockPic& chart) {
  std::string out;
  for (const auto& overlay : chart.m_arrOverlays) out += fmt::format("{}{}", out.empty() ? "" : ",", overlay->stockId);
  return out;
}

// Each drawn tool: its class, pane, colour and anchors, its points on the screen as last painted,
// and the bar time and value under each point now.
std::string Tools(const CBlockPic& chart) {
  std::string out;
  for (const auto& tool : chart.m_arrTools) {
    const auto* box = dynamic_cast<const BoxTool*>(tool.get());
    if (box == nullptr) continue;
    CPoint p1 = box->m_ptStart, p2 = box->m_ptCurrent;
    const std::uint32_t time1 = chart.XToTime(p1.x), time2 = chart.XToTime(p2.x);
    const double value1 = chart.YToValue(p1.y, box->m_nPaneIndex, box->m_strPaneName);
    const double value2 = chart.YToValue(p2.y, box->m_nPaneIndex, box->m_strPaneName);
    chart.ClientToScreen(&p1);
    chart.ClientToScreen(&p2);
    out += fmt::format(
        R"({}{{"name":{},"pane":{},"color":{},"time1":{},"value1":{},"time2":{},"value2":{},"points":[{},{},{},{}],)"
        R"("under":[{},{},{},{}]}})",
        out.empty() ? "" : ",", Quoted(box->GetName()), Quoted(box->m_strPaneName), box->m_crColor, box->m_nTime1,
        box->m_dValue1, box->m_nTime2, box->m_dValue2, p1.x, p1.y, p2.x, p2.y, time1, value1, time2, value2);
  }
  return out;
}

// Each pane's place, its indicator and, per output line, the values of the last bars that hold data.
std::string Panes(const CBlockPic& chart) {
  std::string out;
  const int end = chart.m_nEndValid;
  for (int i = 0; i < chart.GetPaneCount(); ++i) {
    const CChartPane* pane = chart.GetPane(i);
    CRect r = pane->m_rcPane;
    chart.ClientToScreen(&r);
    std::string lines;
    const CStockInd* ind = pane->GetIndicator();
    for (const CQRExp& exp : ind != nullptr ? ind->m_arrExp : std::vector<CQRExp>{}) {
      std::string values;
      for (int bar = std::max(chart.m_nFirstValid, end - 5); bar < end; ++bar)
        values += (values.empty() ? "" : ",") + (exp.m_pValue != nullptr && bar >= exp.m_nFirst && bar < exp.Size() &&
                                                         std::isfinite(exp.m_pValue[bar])
                                                     ? fmt::format("{:.6g}", exp.m_pValue[bar])
                                                     : std::string("null"));
      lines += fmt::format(R"({}{{"name":{},"last":[{}]}})", lines.empty() ? "" : ",", Quoted(exp.m_strName), values);
    }
    out += fmt::format(R"({}{{"rect":[{},{},{},{}],"indicator":{},"lines":[{}]}})", out.empty() ? "" : ",", r.left, r.top,
                       r.right, r.bottom, Quoted(ind != nullptr ? ind->m_strName : std::string()), lines);
  }
  return out;
}

// The buttons of the chart's title strip (分时, 日K, 周K, 30分 ...) on the screen.
std::string PeriodButtons(const CBlockPic& chart) {
  std::string out;
  if (!chart.m_picMenu || !chart.m_bPicTitle) return out;
  for (const auto& item : chart.m_picMenu->Items()) {
    if (item->m_strCaption.empty() || item->m_rect.IsRectEmpty()) continue;
    CRect r = item->m_rect;
    chart.ClientToScreen(&r);
    out += fmt::format(R"({}{{"text":{},"rect":[{},{},{},{}]}})", out.empty() ? "" : ",", Quoted(item->m_strCaption),
                       r.left, r.top, r.right, r.bottom);
  }
  return out;
}

std::string Panel(const CBlockWnd& panel) {
  std::string out = fmt::format(
      R"({{"type":{},"stock":{},"rect":{},"visible":{},"board":{{"class":{},"name":{},"type":{}}})", panel.m_nType,
      panel.m_nStockId, ScreenRect(panel), panel.GetSafeHwnd() != nullptr && panel.IsWindowVisible() ? "true" : "false",
      Quoted(panel.m_board.className), Quoted(panel.m_board.boardName), panel.m_board.boardType);
  if (const auto* chart = dynamic_cast<const CBlockPic*>(&panel)) {
    // The newest bar, and the mean volume of the five before it.
    // A chart whose data were let go (a hidden sub-panel) has no bar buffer.
    const int last = chart->GetBars() != nullptr ? std::min(chart->m_nBarCount, chart->m_nBarCapacity) - 1 : -1;
    double before = 0;
    int counted = 0;
    for (int i = last - 1; i >= 0 && counted < 5; --i, ++counted) before += chart->GetBarVolume(i);
    // The last bar that holds data, and the clock while the chart replays.
    const int lastValid = chart->m_nEndValid - 1;
    out += fmt::format(
        R"(,"chart":{{"kind":{},"sub":{},"bars":{},"lastTime":{},"lastVolume":{:.0f},"volumeBefore":{:.0f},)"
        R"("lastValidTime":{},"replayTime":{}}})",
        chart->m_nKind, chart->m_nSubPeriod, chart->m_nBarCount, last >= 0 ? chart->GetBarTime(last) : 0,
        last >= 0 ? chart->GetBarVolume(last) : 0.0, counted > 0 ? before / counted : 0.0,
        lastValid >= chart->m_nFirstValid ? chart->GetBarTime(lastValid) : 0,
        chart->m_bInReplay ? chart->GetReplayTime() : 0);
    out.pop_back();
    // The main pane's plot below its title line, where its tools are drawn; whether the server has
    // answered for the bars (the older bars it sends come in front of those on disk).
    CRect plot = chart->GetPaneRect(0, "");
    chart->ClientToScreen(&plot);
    const bool served = chart->m_pSeries != nullptr && chart->m_pSeries->fullSeen != 0;
    out += fmt::format(
        R"(,"mainPane":[{},{},{},{}],"drawing":{},"served":{},"text":{},"tools":[{}],"panes":[{}],"overlays":[{}],"buttons":[{}],"rangeBox":{}}})",
        plot.left, plot.top, plot.right, plot.bottom, chart->m_bDrawTools ? "true" : "false", served ? "true" : "false",
        Quoted(chart->m_strText), Tools(*chart), Panes(*chart), Overlays(*chart), PeriodButtons(*chart), RangeBoxState(*chart));
  }
  if (const auto* list = dynamic_cast<const CBlockStockList*>(&panel)) {
    // Where a column's header lies, as the header's hit test finds it.
    const auto headerOf = [&](const CGridEntry& column) {
      const int top = list->m_rcHeader.top + (list->m_bTitle ? list->m_nRowHeight : 0);
      CRect header(list->ListArea().left + column.m_nLeft, top, list->ListArea().left + column.m_nRight,
                   top + (list->m_bGroupTitles ? 2 * list->m_nRowHeight : list->m_nHeaderHeight));
      panel.ClientToScreen(&header);
      return fmt::format("[{},{},{},{}]", header.left, header.top, header.right, header.bottom);
    };
    // The computed columns: their place, header, and the stocks they hold a value for; and the
    // field and header of every column on show, and whether a stock doctor's column is among them.
    std::vector<int> computed;
    std::string columns, shown;
    bool doctor = false;
    for (std::size_t c = 0; c < list->m_columns.size() && c < kMaxGridColumns; ++c) {
      const CGridEntry& column = *list->m_columns[c];
      if (column.m_bVisible && column.m_nRight > column.m_nLeft) {
        shown += fmt::format(R"({}{{"column":{},"field":{},"title":{},"header":{}}})", shown.empty() ? "" : ",", c,
                             column.m_nFieldId, Quoted(list->ColumnTitle(c)), headerOf(column));
        doctor = doctor || (column.m_nFieldId <= -8000 && column.m_nFieldId >= -8008);
      }
      if (!column.IsComputed()) continue;
      computed.push_back(static_cast<int>(c));
      int valued = 0, records = 0;
      {
        std::lock_guard lock(column.m_valueLock);
        records = static_cast<int>(column.m_values.size());
        for (const CBoardValueItem& v : column.m_values) valued += v.hasValue ? 1 : 0;
      }
      columns += fmt::format(R"({}{{"column":{},"title":{},"records":{},"valued":{},"header":{}}})",
                             columns.empty() ? "" : ",", c, Quoted(list->ColumnTitle(c)), records, valued,
                             headerOf(column));
    }
    // Each shown row: its stock, whether the stock has its quote, its rectangle on the screen and
    // its computed cells (null: empty).
    std::string rows;
    for (int i = 0; i < list->m_nRowsInUse && i < static_cast<int>(list->m_rows.size()); ++i) {
      const CGridRow& row = list->m_rows[i];
      CRect r = row.rect;
      panel.ClientToScreen(&r);
      std::string values;
      for (int c : computed)
        values += (values.empty() ? "" : ",") +
                  ((row.flags[c] & 1) != 0 ? fmt::format("{:.6g}", row.values[c]) : std::string("null"));
      const CGoods* goods = GoodsFind(static_cast<SecurityId>(row.stockId));
      // The record's diagnosis scores (× 100), grade number and grade text.
      std::string scores;
      if (doctor && goods != nullptr) {
        for (int f = -8000; f >= -8007; --f) scores += fmt::format("{}{}", f == -8000 ? "" : ",", goods->GetFieldValue(f));
        scores = fmt::format(R"(,"doctor":{{"scores":[{}],"grade":{},"gradeText":{}}})", scores, goods->GetGrade(),
                             Quoted(goods->GetGradeText()));
      }
      rows += fmt::format(R"({}{{"stock":{},"quoted":{},"rect":[{},{},{},{}],"computed":[{}]{}}})",
                          rows.empty() ? "" : ",", row.stockId,
                          goods != nullptr && goods->GetFieldValue(4) != 0 ? "true" : "false", r.left, r.top, r.right,
                          r.bottom, values, scores);
    }
    // Every column by its field, and its header cell on the screen (empty when it is not shown).
    std::string headers;
    for (const auto& column : list->m_columns) {
      const int top = list->m_rcHeader.top + (list->m_bTitle ? list->m_nRowHeight : 0);
      CRect header(list->ListArea().left + column->m_nLeft, top, list->ListArea().left + column->m_nRight,
                   list->m_rcHeader.bottom);
      if (!column->m_bVisible)
        header.SetRectEmpty();
      else
        panel.ClientToScreen(&header);
      headers += fmt::format(R"({}{{"field":{},"rect":[{},{},{},{}]}})", headers.empty() ? "" : ",", column->m_nFieldId,
                             header.left, header.top, header.right, header.bottom);
    }
    out += fmt::format(
        R"(,"list":{{"firstRow":{},"selectedRow":{},"totalRows":{},"sortField":{},"sortColumn":{},"computing":{},)"
        R"("computed":[{}],"columns":[{}],"headers":[{}],"rows":[{}],"createButton":{}}})",
        list->m_nFirstRow, list->m_nSelectedRow, list->m_nTotalRows, list->m_board.sortField, list->m_nSortColumn,
        list->IsIndicatorThreadRunning() ? "true" : "false", columns, shown, headers, rows,
        list->m_pCreateButton != nullptr && list->m_pCreateButton->IsWindowVisible() ? ScreenRect(*list->m_pCreateButton)
                                                                                     : std::string("null"));
  }
  if (const auto* carousel = dynamic_cast<const CBlockMarkIndexFrame*>(&panel);
      carousel != nullptr && carousel->GetGroup() != nullptr) {
    // The page the group has reached (one on with each slide), and whether a slide is under way.
    const CBlockIndexGroup& group = *carousel->GetGroup();
    out += fmt::format(R"(,"carousel":{{"page":{},"sliding":{}}})", group.m_nPage,
                       group.m_bBusyNext || group.m_bBusyPrevious ? "true" : "false");
  }
  if (const auto* extra = dynamic_cast<const CBlockSubExtra*>(&panel)) {
    // The source and the buttons "股", "周", "日", "分" on the screen (empty where there is no room).
    std::string buttons;
    for (CRect r : extra->m_rcButtons) {
      if (!r.IsRectEmpty()) panel.ClientToScreen(&r);
      buttons += fmt::format("{}[{},{},{},{}]", buttons.empty() ? "" : ",", r.left, r.top, r.right, r.bottom);
    }
    out += fmt::format(R"(,"extra":{{"source":{},"buttons":[{}]}})", extra->m_nSource, buttons);
  }
  if (const auto* info = dynamic_cast<const CBlockInfoPic*>(&panel)) {
    // The buttons "体检", "+自选", "分时", "日K" with their texts and places.
    std::string buttons;
    auto* infoPic = const_cast<CBlockInfoPic*>(info);
    for (const auto b : {CBlockInfoPic::kCheckUp, CBlockInfoPic::kWatch, CBlockInfoPic::kIntraday, CBlockInfoPic::kDay}) {
      const CHoverButton& button = infoPic->GetButton(b);
      buttons += fmt::format(R"({}{{"text":{},"rect":{},"visible":{},"enabled":{}}})", buttons.empty() ? "" : ",",
                             Quoted(button.GetBtnText()), ScreenRect(button),
                             button.GetSafeHwnd() != nullptr && button.IsWindowVisible() ? "true" : "false",
                             button.GetSafeHwnd() != nullptr && button.IsWindowEnabled() ? "true" : "false");
    }
    out += fmt::format(R"(,"infoChart":{{"buttons":[{}]}})", buttons);
  }
  if (const auto* star = dynamic_cast<const CBlockSectorChart*>(&panel)) {
    // The group, the current block and each painted dot on the screen with its block and values.
    std::string dots;
    for (const CStarHit& hit : star->m_arrHits) {
      CRect r = hit.rect;
      panel.ClientToScreen(&r);
      const auto point = std::find_if(star->m_arrPoints.begin(), star->m_arrPoints.end(),
                                      [&hit](const CStarPoint& p) { return p.block == hit.block; });
      dots += fmt::format(R"({}{{"block":{},"rect":[{},{},{},{}],"x":{:.4f},"y":{:.4f}}})", dots.empty() ? "" : ",",
                          hit.block->GetId(), r.left, r.top, r.right, r.bottom,
                          point != star->m_arrPoints.end() ? point->x : 0.0,
                          point != star->m_arrPoints.end() ? point->y : 0.0);
    }
    out += fmt::format(R"(,"star":{{"group":{},"current":{},"fields":[{},{}],"dots":[{}]}})", star->m_nGroup,
                       star->CurrentBlockId(), star->m_nFieldX, star->m_nFieldY, dots);
  }
  if (const auto* ticks = dynamic_cast<const CBlockTickBase*>(&panel)) {
    // The records the list reaches and the time of its last one (every record starts with it).
    std::uint32_t lastTime = 0;
    const CTickSeries* series = ticks->Series();
    const int end = ticks->EndIndex();
    if (series != nullptr && end > 0 && end - 1 >= series->store.start && end - 1 < series->store.end)
      if (const std::uint8_t* record = series->store.At(end - 1)) std::memcpy(&lastTime, record, sizeof lastTime);
    out += fmt::format(R"(,"ticks":{{"count":{},"end":{},"lastTime":{}}})", ticks->RecordCount(), end, lastTime);
  }
  if (const auto* info = dynamic_cast<const CBlockInfo*>(&panel)) {
    // The column, its items, the selected row and the shown rows on the screen.
    std::string rows;
    const int end = std::min<int>(info->m_nLastRow, static_cast<int>(info->GetItems().GetCount()));
    for (int row = info->m_nFirstRow; row < end; ++row) {
      CRect r = info->RowRect(row);
      panel.ClientToScreen(&r);
      rows += fmt::format(R"({}[{},{},{},{}])", rows.empty() ? "" : ",", r.left, r.top, r.right, r.bottom);
    }
    out += fmt::format(R"(,"info":{{"category":{},"title":{},"items":{},"selectedRow":{},"firstRow":{},"rows":[{}]}})",
                       info->GetCategory(), Quoted(info->m_strTitle), info->GetItems().GetCount(),
                       info->m_nSelectedRow, info->m_nFirstRow, rows);
  }
  if (const auto* frame = dynamic_cast<const CBlockFrame*>(&panel)) {
    // The caption buttons on the screen ("盘口", "五档", "+自选", "F10").
    std::string buttons;
    for (int i = 0; i < 4; ++i) {
      CHoverButton& button = const_cast<CBlockFrame*>(frame)->GetCaptionButton(i);
      if (button.GetSafeHwnd() == nullptr || !button.IsWindowVisible()) continue;
      buttons += fmt::format(R"({}{{"text":{},"rect":{}}})", buttons.empty() ? "" : ",", Quoted(button.GetBtnText()),
                             ScreenRect(button));
    }
    out += fmt::format(R"(,"frameButtons":[{}])", buttons);
  }
  if (const auto* host = dynamic_cast<const CBlockInfoTab*>(&panel)) {
    // The list shown and the tabs on the screen.
    std::string tabs;
    for (const auto& tab : host->TabBar().PageTabs()) {
      CRect r = tab->rect;
      host->TabBar().ClientToScreen(&r);
      tabs += fmt::format(R"({}{{"text":{},"rect":[{},{},{},{}]}})", tabs.empty() ? "" : ",", Quoted(tab->caption),
                          r.left, r.top, r.right, r.bottom);
    }
    out += fmt::format(R"(,"infoTab":{{"shown":{},"tabs":[{}]}})", host->m_nShownIndex, tabs);
  }
  if (const auto* news = dynamic_cast<const CBlockNews*>(&panel)) {
    // The sections, the chosen one and the tiles on the screen.
    std::string tiles;
    for (int i = 0; i < std::min<int>(static_cast<int>(news->GetItems().GetCount()), CBlockNews::kTiles); ++i) {
      CRect r = news->TileRect(i);
      panel.ClientToScreen(&r);
      tiles += fmt::format(R"({}{{"title":{},"rect":[{},{},{},{}]}})", tiles.empty() ? "" : ",",
                           Quoted(news->GetItems().ElementAt(static_cast<std::size_t>(i)).title), r.left, r.top,
                           r.right, r.bottom);
    }
    out += fmt::format(R"(,"company":{{"sections":{},"selected":{},"tiles":[{}]}})", news->GetItems().GetCount(),
                       news->m_nSelectedTile, tiles);
  }
  if (const auto* page = dynamic_cast<const CBlockInfoPage*>(&panel)) {
    // The section or item whose text it holds, how much of it arrived and the page shown.
    const CInfoItem& item = page->GetItem();
    out += fmt::format(R"(,"text":{{"textOffset":{},"textLength":{},"size":{},"received":{},"lines":{},"header":{}}})",
                       item.textOffset, item.textLength, page->m_nTextSize, page->m_nReceivedEnd, page->LineCount(),
                       Quoted(page->PageHeader()));
  }
  return out + Level2PanelState(panel) + ScreeningPanelState(panel) + "}";
}

void VisitPanels(const CBlockWnd& panel, const std::function<void(const CBlockWnd&)>& visit) {
  visit(panel);
  for (const CBlockWnd* child : panel.m_children)
    if (child != nullptr) VisitPanels(*child, visit);
  if (const auto* slide = dynamic_cast<const CBlockSlideTab*>(&panel))
    for (const auto& page : slide->m_pages) VisitPanels(*page, visit);
  if (const auto* frame = dynamic_cast<const CBlockFrame*>(&panel))
    for (int i = 0; i < frame->GetSubPanelCount(); ++i) VisitPanels(*frame->GetSubPanel(i), visit);
  if (const auto* news = dynamic_cast<const CBlockNews*>(&panel)) VisitPanels(news->TextView(), visit);
}

// The items of a tab control, in screen coordinates.
std::string TabItems(const CTabCtrl& tab) {
  std::string out;
  for (int i = 0; i < tab.GetItemCount(); ++i) {
    CRect r;
    tab.GetItemRect(i, &r);
    tab.ClientToScreen(&r);
    out += fmt::format("{}[{},{},{},{}]", out.empty() ? "" : ",", r.left, r.top, r.right, r.bottom);
  }
  return "[" + out + "]";
}

// The windows directly inside a window, as "controls" (a tab control with its items); the pages
// inside it (child dialogs) give theirs apart.
std::string Controls(QWidget* top, std::string* pages) {
  std::string controls;
  for (QWidget* child : top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    CWnd* ctrl = CWnd::FromWidget(child);
    if (ctrl == nullptr || ctrl->GetSafeHwnd() == nullptr) continue;
    // A tab control gives its items, a combo box what it shows (a drop-down list its chosen entry,
    // one with an edit part the edit's text), a list view counts its rows.
    std::string text = ctrl->GetWindowText(), more;
    if (const auto* tab = dynamic_cast<const CTabCtrl*>(ctrl)) more = fmt::format(R"(,"tabs":{})", TabItems(*tab));
    if (auto* list = dynamic_cast<CListCtrl*>(ctrl)) more = fmt::format(R"(,"items":{})", list->GetItemCount());
    if (const auto* tree = dynamic_cast<const CTreeCtrl*>(ctrl)) more = fmt::format(R"(,"items":[{}])", TreeItemsJson(*tree));
    if (const auto* rich = dynamic_cast<const CRichEditCtrl*>(ctrl)) {
      long start = 0, end = 0;
      rich->GetSel(start, end);
      more = fmt::format(R"(,"selection":[{},{}])", start, end);
    }
    controls += fmt::format(R"({}{{"id":{},"text":{},"rect":{},"enabled":{},"visible":{}{}}})", controls.empty() ? "" : ",",
                            ctrl->GetDlgCtrlID(), Quoted(text), ScreenRect(*ctrl),
                            ctrl->IsWindowEnabled() ? "true" : "false", child->isVisible() ? "true" : "false", more);
    if (pages != nullptr && dynamic_cast<CDialog*>(ctrl) != nullptr)
      *pages += fmt::format(R"({}{{"rect":{},"visible":{},"controls":[{}]}})", pages->empty() ? "" : ",", ScreenRect(*ctrl),
                            child->isVisible() ? "true" : "false", Controls(child, nullptr));
  }
  return controls;
}

// The visible dialog windows with the id, text, place and state of each control, so that a road can
// press a dialog's buttons.
std::string Dialogs() {
  std::string out;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // The layer's dialogs and the file and folder choosers.
    CWnd* dialog = CWnd::FromWidget(top);
    if (dynamic_cast<CDialog*>(dialog) == nullptr && dynamic_cast<CCommonDialog*>(dialog) == nullptr) continue;
    if (!top->isVisible()) continue;
    std::string pages;
    const std::string controls = Controls(top, &pages);
    out += fmt::format(R"({}{{"caption":{},"rect":{},"controls":[{}],"pages":[{}]}})", out.empty() ? "" : ",",
                       Quoted(dialog->GetWindowText()), ScreenRect(*dialog), controls, pages);
  }
  return out;
}

// Whose bar the value bar shows: the stock, the caption and the time of the record of its kind.
std::string ValueBarShows(const CPriceSearchBar& bar) {
  const std::uint8_t* record = bar.m_nKind == 13 ? bar.m_tick.data()
                               : bar.m_nKind == 2 ? bar.m_minute.data()
                               : bar.m_nKind == 5 ? bar.m_pastMinute.data()
                                                  : bar.m_bar.data();
  std::uint32_t time = 0;
  std::memcpy(&time, record, sizeof time);
  return fmt::format(R"("stock":{},"caption":{},"time":{})", bar.m_pGoods != nullptr ? bar.m_pGoods->GetId() : 0,
                     Quoted(bar.GetCaption()), time);
}

}  // namespace

// The items of a pop-up menu on the screen, with their texts (accelerators cut off) and places.
static std::string PopupMenu() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr || !menu->isVisible()) return {};
  std::string out;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    const QRect r = menu->actionGeometry(action);
    const QPoint at = menu->mapToGlobal(r.topLeft());
    out += fmt::format(R"({}{{"text":{},"enabled":{},"checked":{},"rect":[{},{},{},{}]}})", out.empty() ? "" : ",",
                       Quoted(action->text().section(QLatin1Char('\t'), 0, 0).toStdString()),
                       action->isEnabled() ? "true" : "false", action->isChecked() ? "true" : "false", at.x(), at.y(),
                       at.x() + r.width(), at.y() + r.height());
  }
  return out;
}

std::string JsonQuoted(const std::string& text) { return Quoted(text); }

std::string TreeItemsJson(const CTreeCtrl& tree) {
  std::string out;
  CRect client;
  tree.GetClientRect(&client);
  for (HTREEITEM item = tree.GetFirstVisibleItem(); item != nullptr; item = tree.GetNextVisibleItem(item)) {
    CRect r;
    if (!tree.GetItemRect(item, &r, TRUE) || r.top < client.top || r.bottom > client.bottom) continue;
    tree.ClientToScreen(&r);
    int level = 0;
    for (HTREEITEM p = tree.GetParentItem(item); p != nullptr; p = tree.GetParentItem(p)) ++level;
    out += fmt::format(R"({}{{"text":{},"level":{},"data":{},"selected":{},"checked":{},"rect":[{},{},{},{}]}})",
                       out.empty() ? "" : ",", Quoted(tree.GetItemText(item)), level, tree.GetItemData(item),
                       tree.GetSelectedItem() == item ? "true" : "false", tree.GetCheck(item) ? "true" : "false", r.left,
                       r.top, r.right, r.bottom);
  }
  return out;
}

void WriteScreenState(CMainFrame& frame, const std::string& file) {
  std::string panels;
  std::string page;
  std::string replay = "null";
  if (auto* view = dynamic_cast<CStockBaseView*>(frame.ActiveView())) {
    page = view->m_strPagePath;
    replay = fmt::format(R"({{"mode":{},"running":{},"time":{},"step":{}}})", view->m_bReplayMode ? "true" : "false",
                         view->m_bReplayRunning ? "true" : "false", view->m_nReplayTime, view->m_nReplayStep);
    if (CPageNode* root = view->GetPageRoot())
      root->ForEachPanel([&panels](CBlockWnd& top) {
        VisitPanels(top, [&panels](const CBlockWnd& panel) {
          if (!panels.empty()) panels += ",";
          panels += Panel(panel);
        });
      });
  }
  // The information pop-up's panel while it is on screen.
  const CDlgPopFrame* pop = frame.Popups() != nullptr ? frame.Popups()->GetPopFrame() : nullptr;
  if (pop != nullptr && pop->GetSafeHwnd() != nullptr && pop->IsWindowVisible() && pop->GetShownPanel() != nullptr)
    VisitPanels(*pop->GetShownPanel(), [&panels](const CBlockWnd& panel) {
      if (!panels.empty()) panels += ",";
      panels += Panel(panel);
    });
  // The title bar's page tabs on the screen.
  std::string tabs;
  CNewMenuBar& bar = frame.MenuBar();
  for (const NewMenuBarButton& button : MenuBarButtons()) {
    if (button.text.empty() || bar.GetSafeHwnd() == nullptr) continue;
    CRect r = bar.GetButtonRect(button.command);
    bar.ClientToScreen(&r);
    tabs += fmt::format(R"({}{{"text":{},"rect":[{},{},{},{}]}})", tabs.empty() ? "" : ",", Quoted(button.text), r.left,
                        r.top, r.right, r.bottom);
  }
  // The titles of its menu, and which one's drop-down is open.
  std::string menuTitles;
  for (int i = 0; bar.GetSafeHwnd() != nullptr && i < bar.GetTitleCount(); ++i) {
    CRect r = bar.GetTitleRect(i);
    bar.ClientToScreen(&r);
    menuTitles += fmt::format(R"({}{{"text":{},"open":{},"rect":[{},{},{},{}]}})", i ? "," : "",
                              Quoted(bar.GetMenu()->GetMenuString(static_cast<UINT>(i), MF_BYPOSITION)),
                              bar.GetOpenTitle() == i ? "true" : "false", r.left, r.top, r.right, r.bottom);
  }
  // Its image buttons (settings, back, forward, the caption buttons) by command.
  std::string titleButtons;
  for (const NewMenuBarButton& button : MenuBarButtons()) {
    if (!button.text.empty() || bar.GetSafeHwnd() == nullptr) continue;
    CRect r = bar.GetButtonRect(button.command);
    bar.ClientToScreen(&r);
    titleButtons += fmt::format(R"({}{{"command":{},"rect":[{},{},{},{}]}})", titleButtons.empty() ? "" : ",",
                                button.command, r.left, r.top, r.right, r.bottom);
  }
  CDlgKeyboardNew& box = frame.KeyboardBox();
  const bool dropDown = box.GetDropDown().GetSafeHwnd() != nullptr && box.GetDropDown().IsWindowVisible();
  // The first rows of the drop-down, as it shows them.
  std::string boxRows;
  for (int i = 0; dropDown && i < std::min(box.GetSearch().GetCount(), 8); ++i)
    boxRows += (boxRows.empty() ? "" : ",") + Quoted(box.GetSearch().GetDispInfo(i, 0));
  const bool valueBarShown = frame.ValueBar().GetSafeHwnd() != nullptr && frame.ValueBar().IsWindowVisible();
  // The drawing-tools bar in its floating frame, with its buttons on the screen.
  CDrawToolBar& drawBar = frame.DrawToolBar();
  CMyMiniDockFrameWnd& drawFrame = frame.DrawToolFrame();
  const bool drawBarShown = drawFrame.GetSafeHwnd() != nullptr && drawFrame.IsWindowVisible();
  std::string drawButtons;
  for (int i = 0; drawBarShown && i < drawBar.GetButtonCount(); ++i) {
    CRect r = drawBar.GetButtonRect(i);
    drawBar.ClientToScreen(&r);
    drawButtons += fmt::format(R"({}{{"id":{},"rect":[{},{},{},{}],"enabled":{},"checked":{}}})", i ? "," : "",
                               drawBar.GetButtonId(i), r.left, r.top, r.right, r.bottom,
                               drawBar.IsButtonEnabled(i) ? "true" : "false", drawBar.IsButtonChecked(i) ? "true" : "false");
  }
  const std::string drawBarState = fmt::format(
      R"({{"visible":{},"window":{},"rect":{},"buttons":[{}]}})", drawBarShown ? "true" : "false",
      drawBarShown ? static_cast<unsigned long long>(drawFrame.GetWidget()->winId()) : 0ULL, ScreenRect(drawFrame), drawButtons);
  const std::string json = fmt::format(
      R"({{"inputSync":{},"connection":{},"marketDate":{},"marketTime":{},"focus":{},"page":{},"replay":{},"box":{{"text":{},"dropDown":{},"rows":[{}],"rect":{}}},"status":{{"rect":{}}},"valueBar":{{"visible":{},"window":{},"rect":{},{}}},"drawBar":{},"flyTip":{},"skin":{},"titleButtons":[{}],"tabs":[{}],"menuTitles":[{}],"panels":[{}],"statList":{},"sysTest":{},"rapidSel":{},"screening":{},"alarms":{},"valueSwap":{},"dialogs":[{}],"menu":[{}]}})",
      LastInputSync(), frame.ConnectionState(), GetMarketClock().marketDate.load(), GetMarketClock().marketTime.load(), Quoted(ClassName(CWnd::GetFocus())), Quoted(page), replay,
      Quoted(box.GetSafeHwnd() != nullptr ? box.GetEdit().GetWindowText() : ""), dropDown ? "true" : "false", boxRows,
      ScreenRect(box), ScreenRect(frame.StatusBar()), valueBarShown ? "true" : "false",
      valueBarShown ? static_cast<unsigned long long>(frame.ValueBarFrame().GetWidget()->winId()) : 0ULL,
      ScreenRect(frame.ValueBar()), ValueBarShows(frame.ValueBar()), drawBarState, FlyTipProbeState(), Quoted(GetSkinManager()->GetCurrentSkinName()), titleButtons, tabs, menuTitles, panels, StatListProbeState(), SysTestProbeState(),
      RapidSelProbeGrid() != nullptr ? Panel(*RapidSelProbeGrid()) : std::string("null"), ScreeningProbeState(frame), AlarmProbeState(frame), ValueSwapProbeState(frame), Dialogs(), PopupMenu());
  SaveFileAtomically(file, json);
}
