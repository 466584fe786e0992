// The strip under the time axis of a full chart: the indicator button and the indicator and
// overlay tab bars; and the zoom buttons at the first pane's top right.
#include <algorithm>

#include "charts/BlockPic.h"
#include "charts/ChartPane.h"
#include "formula/IndLibrary.h"
#include "formula/StockInd.h"

namespace {

// The strip's names when the user keeps no favourites: the usual indicators the library holds.
const char* const kCommonIndicators[] = {"MA",  "VOL", "MACD", "KDJ", "RSI", "BOLL", "WR",
                                         "DMI", "BIAS", "CR",  "VR",  "EMA", "OBV",  "SAR"};

// Decides which of the two bars a name's tab goes to: these three to the overlay bar, other names
// to the indicator bar.
bool IsOverlay(const std::string& name) { return name == "MA" || name == "BOLL" || name == "EMA"; }

// Passes over a control that is absent or has no window yet, so callers need not test for it.
void Show(CWnd* wnd, bool show) {
  if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr) wnd->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

}  // namespace

// Picks the names from one of three sources: the templates when m_bTabStripAlt is set, whatever
// the chart kind; a fixed library group for the intraday kind; otherwise the favourites. The
// save-as entry is added to the copy only, so m_arrTemplates does not receive it.
std::vector<std::string> CBlockPic::GetStripNames() {
  std::vector<std::string> names;
  if (m_bTabStripAlt) {
    ListTemplates(IsIntraday() ? 1 : 0);
    names = m_arrTemplates;
    names.push_back("另存模板");
  } else if (m_nKind == kChartIntraday) {
    IndLibrary().GetNamesInGroup(0, "F.分时指标", names);
  } else {
    IndLibrary().GetFavourites(names);
    if (names.empty()) {
      // The probe is only a target for CopyFormula, whose result tells whether the library holds
      // the name.
      CStockInd probe;
      for (const char* name : kCommonIndicators)
        if (IndLibrary().CopyFormula(0, name, probe)) names.emplace_back(name);
    }
  }
  return names;
}

void CBlockPic::BuildTabBars() {
  if (!m_tabInd || !m_tabOverlay) return;
  m_tabInd->RemoveAll();
  m_tabOverlay->RemoveAll();
  for (const std::string& name : GetStripNames()) {
    auto* tab = new CTabItem(CTabItem::kOptionTab);
    tab->caption = name;
    // A template may share its name with an indicator, so in template mode no pane is looked up
    // and the selection goes by m_strTemplate instead.
    const bool shown = !m_bTabStripAlt && FindPaneByIndicator(name) >= 0;
    if (!m_bTabStripAlt && IsOverlay(name)) {
      m_tabOverlay->AddItem(tab);
      // An overlay tab also needs m_bDrawMA: with that off, it stays unselected even if a pane has
      // the indicator.
      if (shown && m_bDrawMA) m_tabOverlay->SelectItem(tab);
    } else {
      m_tabInd->AddItem(tab);
      if (shown || (m_bTabStripAlt && name == m_strTemplate)) m_tabInd->SelectItem(tab);
    }
  }
  m_tabInd->RecalcLayout();
  m_tabOverlay->RecalcLayout();
}

void CBlockPic::LayoutTabStrip() {
  if (!m_btnInd || !m_tabInd || !m_tabOverlay || m_btnInd->GetSafeHwnd() == nullptr ||
      m_tabInd->GetSafeHwnd() == nullptr || m_tabOverlay->GetSafeHwnd() == nullptr)
    return;
  // Returns before m_rcChartArea is cut, so a chart without the strip keeps the full height.
  if (!m_bTabStrip || m_cStyle != 0) {
    Show(m_btnInd.get(), false);
    Show(m_tabInd.get(), false);
    Show(m_tabOverlay.get(), false);
    return;
  }
  const int top = m_rcTimeAxis.bottom, bottom = m_rcClient.bottom, height = std::max(0, bottom - top);
  const int buttonWidth = m_btnInd->GetBtnWidth();
  m_btnInd->MoveWindow(m_rcClient.left, top, buttonWidth, height, FALSE);
  BuildTabBars();
  const int tabsLeft = m_rcClient.left + buttonWidth;
  // The indicator bar gets at most six tab widths and the overlay bar the rest. With a client from
  // 0 to 800, a button of 60 and tabs of 100, the indicator bar spans 60 to 660 and the overlay
  // bar 660 to 800.
  const int tabsWidth = std::min(6 * m_tabInd->GetItemWidth(), std::max(0, m_rcClient.right - tabsLeft));
  m_tabInd->MoveWindow(tabsLeft, top, tabsWidth, height, FALSE);
  m_tabOverlay->MoveWindow(tabsLeft + tabsWidth, top, std::max(0, m_rcClient.right - tabsLeft - tabsWidth), height,
                           FALSE);
  // Takes the strip off the chart area, which PlaceStripControls has just reset to the whole
  // client rectangle.
  m_rcChartArea.bottom = top;
  Show(m_btnInd.get(), true);
  Show(m_tabInd.get(), true);
  Show(m_tabOverlay.get(), !m_bTabStripAlt);
  // BuildTabBars laid the tabs out before the bars were moved, so they are laid out again for the
  // new sizes.
  m_tabInd->RecalcLayout();
  m_tabOverlay->RecalcLayout();
}

void CBlockPic::PlaceZoomButtons() {
  if (!m_btnZoomIn || !m_btnZoomOut || m_btnZoomOut->GetSafeHwnd() == nullptr || m_arrPanes.empty()) return;
  const CRect& pane = m_arrPanes.front()->m_rcPane;
  const int w = m_btnZoomOut->GetBtnWidth(), h = m_btnZoomOut->GetBtnHeight();
  // Both buttons use the zoom-out button's size. With a right edge of 800 and a width of 20,
  // zoom-out starts at 780 and zoom-in at 760.
  m_btnZoomOut->MoveWindow(pane.right - w, pane.top, w, h, FALSE);
  m_btnZoomIn->MoveWindow(pane.right - 2 * w, pane.top, w, h, FALSE);
  Show(m_btnZoomOut.get(), true);
  Show(m_btnZoomIn.get(), true);
}

void CBlockPic::PlaceStripControls() {
  // This reset must come before LayoutTabStrip, which only lowers the height; without it the area
  // would not grow back when the strip is switched off.
  m_rcChartArea = m_rcClient;
  if (m_bPicTitle && m_picMenu) {
    m_rcPicMenu = CRect(m_rcClient.left, m_rcClient.top, m_rcClient.right, m_rcClient.top + m_nPicMenuHeight);
    m_picMenu->SetRect(m_rcPicMenu.left, m_rcPicMenu.top, m_rcPicMenu.right, m_rcPicMenu.bottom);
  }
  if (m_cStyle == 1 || m_cStyle == 4) {
    Show(m_btnZoomIn.get(), false);
    Show(m_btnZoomOut.get(), false);
  } else {
    PlaceZoomButtons();
  }
  LayoutTabStrip();
}
