// The strip under the time axis of a full chart: the indicator button and the indicator and
// overlay tab bars, the directly drawn template strip, and the zoom buttons at the first pane's
// top right.
#include <algorithm>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/pane/ChartPane.h"
#include "formula/IndLibrary.h"
#include "formula/StockInd.h"
#include "skin/fonts/SharedFonts.h"

namespace {

// The strip's names when the user keeps no favourites: the usual indicators the library holds.
const char* const kCommonIndicators[] = {"MA",  "VOL",  "MACD", "KDJ", "RSI", "BOLL", "WR",
                                         "DMI", "BIAS", "CR",   "VR",  "EMA", "OBV",  "SAR"};

// These names go to the overlay tab bar; BuildTabBars puts all others in the indicator bar.
bool IsOverlay(const std::string& name) { return name == "MA" || name == "BOLL" || name == "EMA"; }

// Controls that are null or have no window yet are passed over, so callers need not check first.
void Show(CWnd* wnd, bool show) {
  if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr) wnd->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

}  // namespace

std::vector<std::string> CBlockPic::GetStripNames() {
  std::vector<std::string> names;
  if (m_bTabStripAlt) {
    // The template list is requested before it is copied. The save entry is added to the copy, so
    // m_arrTemplates itself does not gain it.
    ListTemplates(IsIntraday() ? 1 : 0);
    names = m_arrTemplates;
    names.push_back("另存模板");
  } else if (m_nKind == kChartIntraday) {
    IndLibrary().GetNamesInGroup(0, "F.分时指标", names);
  } else {
    IndLibrary().GetFavourites(names);
    if (names.empty()) {
      CStockInd probe;
      // Copying into the probe serves only as a test of whether the library holds the formula; the
      // copy is not used.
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
    // Template names are not indicators, so no pane is looked up for them; their selection below
    // compares with m_strTemplate instead.
    const bool shown = !m_bTabStripAlt && FindPaneByIndicator(name) >= 0;
    if (!m_bTabStripAlt && IsOverlay(name)) {
      m_tabOverlay->AddItem(tab);
      // An overlay tab is selected only if its indicator has a pane and overlay drawing is on.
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
  // PlaceStripControls has already set the chart area to the whole client area, so returning here
  // leaves the chart the room of the hidden strip.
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
  // The indicator bar takes at most six item widths and the overlay bar the rest. With 940 pixels
  // after the button and items of 70, they get 420 and 520; with 240 pixels, the overlay bar gets
  // 0.
  const int tabsWidth = std::min(6 * m_tabInd->GetItemWidth(), std::max(0, m_rcClient.right - tabsLeft));
  m_tabInd->MoveWindow(tabsLeft, top, tabsWidth, height, FALSE);
  m_tabOverlay->MoveWindow(tabsLeft + tabsWidth, top, std::max(0, m_rcClient.right - tabsLeft - tabsWidth), height,
                           FALSE);
  m_rcChartArea.bottom = top;
  Show(m_btnInd.get(), true);
  Show(m_tabInd.get(), true);
  // In template mode BuildTabBars puts every tab into the indicator bar, so the overlay bar would
  // be empty.
  Show(m_tabOverlay.get(), !m_bTabStripAlt);
  // The layout inside BuildTabBars ran before the windows were moved, so both bars are laid out
  // again at their new sizes.
  m_tabInd->RecalcLayout();
  m_tabOverlay->RecalcLayout();
}

void CBlockPic::PlaceZoomButtons() {
  if (!m_btnZoomIn || !m_btnZoomOut || m_btnZoomOut->GetSafeHwnd() == nullptr || m_arrPanes.empty()) return;
  const CRect& pane = m_arrPanes.front()->m_rcPane;
  const int w = m_btnZoomOut->GetBtnWidth(), h = m_btnZoomOut->GetBtnHeight();
  m_btnZoomOut->MoveWindow(pane.right - w, pane.top, w, h, FALSE);
  // Both buttons use the zoom-out button's size. With a pane right edge of 800 and a width of 20,
  // zoom-in spans 760 to 780 and zoom-out 780 to 800.
  m_btnZoomIn->MoveWindow(pane.right - 2 * w, pane.top, w, h, FALSE);
  Show(m_btnZoomOut.get(), true);
  Show(m_btnZoomIn.get(), true);
}

void CBlockPic::PlaceStripControls() {
  // The full area is restored on every call before LayoutTabStrip cuts the strip off it; otherwise
  // a strip switched off would leave its gap.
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

void CBlockPic::DrawTabShape(CDC* dc, const CRect& rect, bool filled, const std::string& text) {
  const CRect& r = rect;
  if (filled) {
    const CPoint shape[6] = {{r.left, r.top},         {r.right, r.top},       {r.right, r.bottom - 5},
                             {r.right - 5, r.bottom}, {r.left + 5, r.bottom}, {r.left, r.bottom - 5}};
    CBrush brush(chartpaint::Scheme(42));
    CPen edge(PS_SOLID, 1, chartpaint::Scheme(42));
    // Declared after the brush and pen, so it is destroyed before them; a GDI object must not be
    // deleted while it is still selected.
    chartpaint::Selection keep(dc);
    dc->SelectObject(&brush);
    dc->SelectObject(&edge);
    dc->Polygon(shape, 6);
  }
  CRect textRect(r.left, r.top + 2, r.right, r.bottom);
  dc->DrawText(text, &textRect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The outline uses the pen the caller has selected. Only the left side and the two cut corners
  // are drawn; RepaintStrip adds the line at the right.
  dc->MoveTo(r.left, r.top);
  dc->LineTo(r.left, r.bottom - 5);
  dc->LineTo(r.left + 5, r.bottom);
  dc->MoveTo(r.right - 5, r.bottom);
  dc->LineTo(r.right, r.bottom - 5);
}

void CBlockPic::RepaintStrip() {
  if (GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  dc.SetBkMode(TRANSPARENT);
  const CRect strip(m_rcClient.left, m_rcTimeAxis.bottom, m_rcClient.right, m_rcClient.bottom);
  // The background is filled before the test below, so a strip that has been switched off is still
  // wiped.
  dc.FillSolidRect(&strip, chartpaint::Scheme(0));
  if (m_cStyle != 0 || !m_bTabStrip || strip.IsRectEmpty()) return;
  m_arrTabItems.clear();
  m_arrIndNames.clear();
  CPen pen(PS_SOLID, 1, chartpaint::Scheme(5));
  CPen* oldPen = dc.SelectObject(&pen);
  CFont* oldFont = dc.SelectObject(SharedFonts().Font(2));
  dc.MoveTo(strip.left, strip.top);
  dc.LineTo(strip.right, strip.top);
  // Measured after the strip font is selected, because the tab and cell widths are multiples of
  // this character width.
  const int unit = dc.GetTextExtent("分").cx;
  int x = strip.left;
  auto record = [this](int kind, const std::string& text, const CRect& rc) {
    CTabItem item(kind);
    item.caption = text;
    item.rect = rc;
    m_arrTabItems.push_back(item);
  };
  const char* const tabs[2] = {"指标", "模版"};
  for (int kind = 0; kind < 2; ++kind) {
    const CRect rc(x, strip.top, x + 2 * unit + 2, strip.bottom - 1);
    // The tab numbers 0 and 1 are compared directly with the flag, so tab 1 is lit in template
    // mode.
    const bool on = kind == m_bTabStripAlt;
    dc.SetTextColor(chartpaint::Scheme(on ? 45 : 44));
    DrawTabShape(&dc, rc, on, tabs[kind]);
    dc.MoveTo(rc.right, strip.top);
    dc.LineTo(rc.right, strip.bottom);
    record(kind, tabs[kind], rc);
    x = rc.right + 1;
  }
  std::vector<std::string> names = GetStripNames();
  const int cellWidth = 5 * (unit + 1);
  // With a strip from 0 to 800 and a unit of 12, the two tabs end at x = 54 and a cell is 65 wide,
  // so 745 / 65 gives 11 cells. Fourteen names overflow: ten are shown and the eleventh cell
  // becomes "其他". Five names would share the width at 149 pixels each.
  const int cells = cellWidth > 0 ? std::max(0, (strip.right - 1 - x) / cellWidth) : 0;
  const bool overflow = static_cast<int>(names.size()) > cells;
  const int shown = overflow ? std::max(0, cells - 1) : static_cast<int>(names.size());
  const int count = overflow ? cells : shown;
  const int width = count > 0 ? (strip.right - 1 - x) / count : 0;
  for (int i = 0; i < count; ++i) {
    const bool last = i == count - 1;
    // The last cell runs to the right edge and takes up the remainder of the division: 11 cells of
    // 67 cover 737 of 745 pixels, so it is 8 wider.
    const CRect rc(x + i * width, strip.top + 1, last ? strip.right - 1 : x + (i + 1) * width, strip.bottom - 1);
    const bool other = overflow && last;
    const std::string text = other ? "其他" : names[static_cast<std::size_t>(i)];
    const bool lit = m_bTabStripAlt ? (other || text == m_strTemplate) : FindPaneByIndicator(text) >= 0;
    dc.SetTextColor(chartpaint::Scheme(lit ? 45 : 44));
    CRect box = rc;
    dc.DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    record(other ? 2 : 0xFF, text, rc);
  }
  // Names without a cell of their own are kept in their order. If there is room for no cell at
  // all, shown is 0 and every name lands here.
  for (std::size_t i = static_cast<std::size_t>(shown); overflow && i < names.size(); ++i)
    m_arrIndNames.push_back(names[i]);
  // The old font and pen go back before the local pen is destroyed at the end of the function.
  dc.SelectObject(oldFont);
  dc.SelectObject(oldPen);
}
