/*
 * Reads a command file once, deletes it and carries out what its lines ask. Some lines act while
 * the file is still being read: the fly tip, the report notice and the screening and value-swap
 * commands. The others are only noted, and run after the file is gone in a fixed order whatever
 * their order in the file: command ids, slide tabs, probe windows, information pop-up, rapid
 * screening, shortcut codes. The fly tip answers later through a message, whose handler stores the
 * text that FlyTipProbeState returns.
 */
#include "app/probe/ProbeCommands.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/frame/MainFrame.h"
#include "app/pages/tree/PageNode.h"
#include "app/pages/tree/PageServices.h"
#include "app/pages/tree/PanelFactory.h"
#include "app/pages/view/StockBaseView.h"
#include "app/probe/RangeStatProbe.h"
#include "app/probe/RapidSelProbe.h"
#include "app/probe/StatListProbe.h"
#include "app/probe/ScreeningProbe.h"
#include "app/probe/ScreeningState.h"
#include "app/probe/SysTestProbe.h"
#include "panels/popup/DlgPopFrame.h"
#include "panels/popup/MainPopups.h"
#include "panels/slidetab/BlockSlideTab.h"
#include "skin/dialogs/DlgFlyTip.h"

namespace {

constexpr char kFillSlideTabs[] = "fill-slide-tabs";

// Ready-made JSON, either null or a pair such as [1,3], so it goes into the state file without
// quoting.
std::string g_flyTipAnswer = "null";

// The fly tip a watch-list dialog would show beside a row, answering to the main window.
void ShowFlyTip(CMainFrame& frame) {
  // Both outlive the call: one tip window is reused, and the counter gives each showing its own
  // value (1, then 2), so that an answer can be matched to its showing.
  static CDlgFlyTip* tip = nullptr;
  static int value = 0;
  if (tip == nullptr) {
    tip = new CDlgFlyTip(&frame);
    if (!tip->CreateTip(&frame)) return;
    // Registered once, with the tip's creation. The handler captures nothing, so it stays valid
    // after this function returns.
    frame.OnMessage(UM_FLYTIP_CHOICE, [](WPARAM w, LPARAM l) -> LRESULT {
      g_flyTipAnswer = fmt::format("[{},{}]", w, l);
      return 0;
    });
  }
  tip->SetText("确定删除这条预警吗?");
  tip->SetValue(++value);
  CRect place;
  frame.GetWindowRect(&place);
  tip->ShowAt(place.CenterPoint().x, place.CenterPoint().y);
}

void FillSlideTabs(CMainFrame& frame) {
  auto* view = dynamic_cast<CStockBaseView*>(frame.ActiveView());
  if (view == nullptr || view->GetPageRoot() == nullptr) return;
  // A page without a stock of its own shows the Shanghai index in the chart.
  const std::int32_t stock = view->GetPageRoot()->m_nStockId > 0 ? view->GetPageRoot()->m_nStockId : 1;
  view->GetPageRoot()->ForEachPanel([stock](CBlockWnd& panel) {
    auto* tab = dynamic_cast<CBlockSlideTab*>(&panel);
    // Tabs that already have pages are passed over, so repeating the command adds no second pair.
    if (tab == nullptr || !tab->m_pages.empty() || tab->GetSafeHwnd() == nullptr) return;
    std::unique_ptr<CBlockWnd> list = CreateBlock(2);
    list->m_board.SetSystemType(1);
    std::unique_ptr<CBlockWnd> chart = CreateBlock(21);
    chart->SetStock(stock, nullptr);
    // AddPage takes over the unique_ptrs, leaving list and chart empty; the later steps reach the
    // pages through these plain pointers.
    CBlockWnd* added[2] = {list.get(), chart.get()};
    tab->AddPage("沪深A股", std::move(list));
    tab->AddPage("分时走势", std::move(chart));
    // Added after the slide tab's window: its owner creates the pages.
    for (CBlockWnd* page : added) {
      page->m_pOwnerView = tab->m_pOwnerView;
      page->m_pParentBlock = tab;
      page->ResetContent();
      page->Create(tab);
    }
    tab->RecalcLayout();
    tab->Invalidate();
    for (CBlockWnd* page : added) page->Refresh();
  });
  RequestPageSnapshots();
}

// The information pop-up with the information grid of the page's stock, wide, as the pop-up
// information panel's "相关资讯" button shows it.
void ShowInfoPopup(CMainFrame& frame) {
  auto* view = dynamic_cast<CStockBaseView*>(frame.ActiveView());
  CDlgPopFrame* pop = frame.Popups() != nullptr ? frame.Popups()->GetPopFrame() : nullptr;
  if (view == nullptr || pop == nullptr || pop->GetSafeHwnd() == nullptr) return;
  pop->m_pOwnerView = view;
  pop->SetStock(view->GetPageStockId(), nullptr);
  pop->ShowPanel(CDlgPopFrame::kTypeInfoGrid);
  // Toggle flips the width, so it is called only while the pop-up is narrow; a repeated command
  // leaves it wide.
  if (!pop->m_bWide) pop->Toggle();
  frame.PlacePopup();
  pop->ShowWindow(SW_SHOWNOACTIVATE);
}

}  // namespace

void RunProbeCommands(CMainFrame& frame, const std::string& file) {
  std::ifstream in(file);
  if (!in) return;
  std::string line;
  std::vector<unsigned long> ids;
  std::vector<std::string> codes;
  std::string rapidSelBoard;
  bool fill = false;
  bool statList = false;
  bool sysTest = false;
  bool infoPopup = false;
  while (std::getline(in, line)) {
    // Words must match the whole line. One with a trailing space falls through to the number
    // parsing below and is dropped there.
    if (line == kFillSlideTabs) {
      fill = true;
      continue;
    }
    if (line == "statlist") {
      statList = true;
      continue;
    }
    if (line == "flytip") {
      ShowFlyTip(frame);
      continue;
    }
    if (line == "reportnotice") {
      frame.ShowReportSeasonNotice(20100930);
      continue;
    }
    if (line == "systest") {
      sysTest = true;
      continue;
    }
    if (line == "screening-download") {
      StartScreeningDownload();
      continue;
    }
    if (line == "screening-check") {
      CheckScreening(frame);
      continue;
    }
    if (line == "valueswap-check") {
      CheckValueSwap(frame);
      continue;
    }
    if (line.rfind("smartsel-direct ", 0) == 0) {
      // 16 is the length of the prefix with its space; the 9 and 5 below are cut off in the same
      // way.
      WriteDirectScreening(frame, line.substr(16));
      continue;
    }
    if (line == "info-popup") {
      infoPopup = true;
      continue;
    }
    if (line.rfind("rapidsel ", 0) == 0) {
      // A later rapidsel line replaces an earlier one, while code lines and ids add up.
      rapidSelBoard = line.substr(9);
      continue;
    }
    if (line.rfind("code ", 0) == 0) {
      codes.push_back(line.substr(5));
      continue;
    }
    try {
      ids.push_back(std::stoul(line));
    } catch (const std::exception&) {
    }
  }
  // Removed before the noted commands run, so one that takes long to return does not leave the
  // file lying there to be read again.
  in.close();
  std::remove(file.c_str());
  // SendMessage returns only when the command has been handled, so an id that changes the active
  // page does so before FillSlideTabs or ShowInfoPopup looks at it.
  for (const unsigned long id : ids) frame.SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
  if (fill) FillSlideTabs(frame);
  if (statList) OpenStatListProbe(&frame);
  if (sysTest) OpenSysTestProbe(&frame);
  if (infoPopup) ShowInfoPopup(frame);
  if (!rapidSelBoard.empty()) OpenRapidSelProbe(rapidSelBoard);
  for (const std::string& code : codes) frame.RunShortcut(1, code);
}

std::string FlyTipProbeState() { return g_flyTipAnswer; }
