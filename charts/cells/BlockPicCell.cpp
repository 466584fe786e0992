// The multi-stock page's chart cell: its fixed pane, its indicator pane, edge line and double click.
#include "charts/cells/BlockPicCell.h"

#include <algorithm>

#include "charts/paint/ChartPaintUtil.h"
#include "charts/pane/ChartPane.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/DrawHelpers.h"
#include "formula/IndLibrary.h"
#include "formula/StockInd.h"
#include "panels/frame/StockPanelShell.h"

namespace {
constexpr int kMainWeight = 130;
constexpr int kIndicatorWeight = 70;
constexpr int kCellBars = 100;
}  // namespace

CBlockPicCell::CBlockPicCell(IPanelPageNode* node) : CBlockPic(node) {
  m_nType = 118;
  m_nFollowFlags = 0;
  m_nKind = kChartIntraday;
  m_nSubPeriod = 0;
  m_cStyle = 2;
  m_bCell = 1;
  m_bShowMine = 0;
  m_bShowMaxMin = 0;
  m_bAxisRight = 1;
  m_bSecondAxis = 0;
  m_bTimeAxis = 0;
  m_bPicTitle = 0;
  m_bTabStrip = 0;
  // The page sets the period of its cells; a cell leaves the user's last chart period alone.
  m_nStateFlag = 0;
  m_nStockId = 0;
}

void CBlockPicCell::ResetContent() {
  if (IsIntraday()) {
    // The room is a whole trading day of this stock, however few minutes exist so far, so
    // m_nStockId has to be set before the reset.
    m_nVisible = ::GetMinutesPerDay(static_cast<SecurityId>(m_nStockId), 0);
    m_bSecondAxis = 1;
    m_bTimeAxis = 0;
  } else {
    m_nVisible = kCellBars;
    m_bSecondAxis = 0;
    m_bTimeAxis = 1;
  }
  m_bQuoteHeader = 0;
  DeleteAllPanes();
  m_nPaneCount = 1;
  CChartPane* pane = CreatePane(0);
  pane->SetAxisType(0, false);
  pane->m_nWeight = kMainWeight;
  pane->SetPeriod(static_cast<std::int16_t>(m_nKind), m_nSubPeriod);
  pane->m_nIndex = 0;
  pane->SyncAxisMode();
  if (pane->m_nIndex == m_nVariantSel) pane->m_nDrawMode = 1;
  pane->ResetRange();
  // The selection stays inside the panes just rebuilt: with the one main pane a 3 becomes 0, and
  // the next line turns -1 into 0 as well.
  m_nSelPane = std::min(m_nSelPane, GetPaneCount() - 1);
  if (m_nSelPane < 0) m_nSelPane = GetPaneCount() - 1;
  if (!m_rcClient.IsRectEmpty()) RecalcLayout();
}

void CBlockPicCell::RecalcLayout() {
  CBlockPic::RecalcLayout();
  ScrollToCursor();
  // The ranges are computed again only when the shown span has moved. The stored span starts at -1
  // and is updated before the two calls below, so that a nested layout with the same span would
  // stop here.
  if (m_nFirstShown == m_nLastFirstShown && m_nEndShown == m_nLastEndShown) return;
  m_nLastFirstShown = m_nFirstShown;
  m_nLastEndShown = m_nEndShown;
  GetRequestCount();
  UpdateRanges();
}

void CBlockPicCell::DrawEdge(CDC* dc) {
  // -1 has to be caught before the mask, which would turn it into 255. A value such as 0x102 masks
  // to 2, the left side.
  if (m_nEdgeSide == -1) return;
  DrawEdgeLine(dc, m_rcDraw, chartpaint::Scheme(54), chartpaint::Scheme(55), m_nEdgeSide & 0xff);
}

void CBlockPicCell::OnDraw(CDC* dc) {
  CBlockPic::OnDraw(dc);
  if (dc != nullptr && !m_bHidden) DrawEdge(dc);
}

void CBlockPicCell::OnLButtonDblClk(UINT, int, int) {
  if (m_nStockId == 0) return;
  StockPanelShell().OpenPage(GetStockPagePath(static_cast<SecurityId>(m_nStockId), 0), m_nStockId, &m_board, true);
}

BOOL CBlockPicCell::OnIndicatorCommand(const std::string& text) {
  // The size counts bytes, so a one-byte name goes to the base chart, while a single Chinese
  // character has more bytes and is looked up as a formula.
  if (text.size() == 1) return CBlockPic::OnIndicatorCommand(text);
  if (text.empty()) {
    if (GetPaneCount() < 2) return TRUE;
    m_arrPanes.resize(1);
    m_nPaneCount = 1;
    m_nSelPane = std::min(m_nSelPane, 0);
    RenumberPanes();
    RecalcLayout();
    Repaint();
    return TRUE;
  }
  // The copy only tests that the name exists and is then dropped. An unknown name leaves the panes
  // as they are.
  if (CStockInd formula; !IndLibrary().CopyFormula(0, text, formula)) return TRUE;
  CChartPane* pane = GetPaneCount() >= 2 ? GetPane(1) : nullptr;
  if (pane == nullptr) {
    auto fresh = std::make_unique<CChartPane>();
    fresh->m_pChart = this;
    fresh->m_nWeight = kIndicatorWeight;
    fresh->m_nIndex = 1;
    fresh->SyncAxisMode();
    // Taken before the move below, which leaves fresh null.
    pane = fresh.get();
    AppendPane(std::move(fresh));
    m_nPaneCount = GetPaneCount();
  }
  ApplyIndicatorToPane(pane, text);
  RecalcLayout();
  Repaint();
  return TRUE;
}
