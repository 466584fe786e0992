#include "app/probe/ScreenState.h"

#include "app/probe/ProbeCommands.h"

#include <fmt/format.h>

#include <QApplication>
#include <QWidget>

#include <cxxabi.h>

#include <typeinfo>

#include <cstdlib>
#include <functional>
#include <string>

#include "app/frame/MainFrame.h"
#include "app/frame/TitleBar.h"
#include "app/pages/tree/PageNode.h"
#include "app/pages/view/StockBaseView.h"
#include "app/probe/Level2State.h"
#include "app/probe/StatListProbe.h"
#include "app/probe/SysTestProbe.h"
#include "panels/slidetab/BlockSlideTab.h"
#include "charts/pic/BlockPic.h"
#include "charts/tools/BoxTool.h"
#include "charts/valuebar/PriceSearchBar.h"
#include "core/goods/GlobalClock.h"
#include "info/company/BlockNews.h"
#include "info/hosts/BlockInfoTab.h"
#include "info/list/BlockInfo.h"
#include "info/text/BlockInfoPage.h"
#include "panels/base/BlockWnd.h"
#include "panels/frame/BlockFrame.h"
#include "panels/grid/BlockStockList.h"
#include "panels/popup/DlgPopFrame.h"
#include "panels/popup/MainPopups.h"
#include "panels/tabbar/BlockTab.h"
#include "skin/core/SkinManager.h"
#include "platform/base/AtomicFile.h"
#include "platform/ui/controls/Dialog.h"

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

std::string Panel(const CBlockWnd& panel) {
  std::string out = fmt::format(R"({{"type":{},"stock":{},"rect":{},"visible":{})", panel.m_nType, panel.m_nStockId,
                                ScreenRect(panel), panel.GetSafeHwnd() != nullptr && panel.IsWindowVisible() ? "true" : "false");
  if (const auto* chart = dynamic_cast<const CBlockPic*>(&panel)) {
    // The newest bar, and the mean volume of the five before it.
    const int last = chart->m_nBarCount - 1;
    double before = 0;
    int counted = 0;
    for (int i = last - 1; i >= 0 && counted < 5; --i, ++counted) before += chart->GetBarVolume(i);
    out += fmt::format(R"(,"chart":{{"kind":{},"bars":{},"lastTime":{},"lastVolume":{:.0f},"volumeBefore":{:.0f}}})",
                       chart->m_nKind, chart->m_nBarCount, last >= 0 ? chart->GetBarTime(last) : 0,
                       last >= 0 ? chart->GetBarVolume(last) : 0.0, counted > 0 ? before / counted : 0.0);
    out.pop_back();
    out += fmt::format(R"(,"drawing":{},"tools":[{}]}})", chart->m_bDrawTools ? "true" : "false", Tools(*chart));
  }
  if (const auto* list = dynamic_cast<const CBlockStockList*>(&panel)) {
    // Each shown row: its stock and its rectangle on the screen.
    std::string rows;
    for (int i = 0; i < list->m_nRowsInUse && i < static_cast<int>(list->m_rows.size()); ++i) {
      CRect r = list->m_rows[i].rect;
      panel.ClientToScreen(&r);
      rows += fmt::format(R"({}{{"stock":{},"rect":[{},{},{},{}]}})", rows.empty() ? "" : ",",
                          list->m_rows[i].stockId, r.left, r.top, r.right, r.bottom);
    }
    out += fmt::format(R"(,"list":{{"firstRow":{},"selectedRow":{},"totalRows":{},"rows":[{}]}})", list->m_nFirstRow,
                       list->m_nSelectedRow, list->m_nTotalRows, rows);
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
      CWnd& button = const_cast<CBlockFrame*>(frame)->GetCaptionButton(i);
      if (button.GetSafeHwnd() == nullptr || !button.IsWindowVisible()) continue;
      buttons += fmt::format(R"({}{{"text":{},"rect":{}}})", buttons.empty() ? "" : ",",
                             Quoted(button.GetWindowText()), ScreenRect(button));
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
  return out + Level2PanelState(panel) + "}";
}

void VisitPanels(const CBlockWnd& panel, const std::function<void(const CBlockWnd&)>& visit) {
  visit(panel);
  for (const CBlockWnd* child : panel.m_children)
    if (child != nullptr) VisitPanels(*child, visit);
  if (const auto* slide = dynamic_cast<const CBlockSlideTab*>(&panel))
    for (const auto& page : slide->m_pages) VisitPanels(*page, visit);
  if (const auto* news = dynamic_cast<const CBlockNews*>(&panel)) VisitPanels(news->TextView(), visit);
}

// The visible dialog windows with the id, text, place and state of each control, so that a road can
// press a dialog's buttons.
// The windows directly inside a window, as "controls"; the pages inside it (child dialogs) give
// theirs apart.
std::string Controls(QWidget* top, std::string* pages) {
  std::string controls;
  for (QWidget* child : top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    CWnd* ctrl = CWnd::FromWidget(child);
    if (ctrl == nullptr || ctrl->GetSafeHwnd() == nullptr) continue;
    controls += fmt::format(R"({}{{"id":{},"text":{},"rect":{},"enabled":{},"visible":{}}})", controls.empty() ? "" : ",",
                            ctrl->GetDlgCtrlID(), Quoted(ctrl->GetWindowText()), ScreenRect(*ctrl),
                            ctrl->IsWindowEnabled() ? "true" : "false", child->isVisible() ? "true" : "false");
    if (pages != nullptr && dynamic_cast<CDialog*>(ctrl) != nullptr)
      *pages += fmt::format(R"({}{{"rect":{},"visible":{},"controls":[{}]}})", pages->empty() ? "" : ",", ScreenRect(*ctrl),
                            child->isVisible() ? "true" : "false", Controls(child, nullptr));
  }
  return controls;
}

std::string Dialogs() {
  std::string out;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromWidget(top));
    if (dialog == nullptr || !top->isVisible()) continue;
    std::string pages;
    const std::string controls = Controls(top, &pages);
    out += fmt::format(R"({}{{"caption":{},"rect":{},"controls":[{}],"pages":[{}]}})", out.empty() ? "" : ",",
                       Quoted(dialog->GetWindowText()), ScreenRect(*dialog), controls, pages);
  }
  return out;
}

}  // namespace

void WriteScreenState(CMainFrame& frame, const std::string& file) {
  std::string panels;
  std::string page;
  if (auto* view = dynamic_cast<CStockBaseView*>(frame.ActiveView())) {
    page = view->m_strPagePath;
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
      R"({{"connection":{},"marketDate":{},"marketTime":{},"focus":{},"page":{},"box":{{"text":{},"dropDown":{},"rect":{}}},"status":{{"rect":{}}},"valueBar":{{"visible":{},"window":{},"rect":{}}},"drawBar":{},"flyTip":{},"skin":{},"titleButtons":[{}],"tabs":[{}],"panels":[{}],"statList":{},"sysTest":{},"dialogs":[{}]}})",
      frame.ConnectionState(), GetMarketClock().marketDate.load(), GetMarketClock().marketTime.load(), Quoted(ClassName(CWnd::GetFocus())), Quoted(page),
      Quoted(box.GetSafeHwnd() != nullptr ? box.GetEdit().GetWindowText() : ""), dropDown ? "true" : "false",
      ScreenRect(box), ScreenRect(frame.StatusBar()), valueBarShown ? "true" : "false",
      valueBarShown ? static_cast<unsigned long long>(frame.ValueBar().GetWidget()->winId()) : 0ULL,
      ScreenRect(frame.ValueBar()), drawBarState, FlyTipProbeState(), Quoted(GetSkinManager()->GetCurrentSkinName()), titleButtons, tabs, panels, StatListProbeState(), SysTestProbeState(), Dialogs());
  SaveFileAtomically(file, json);
}
