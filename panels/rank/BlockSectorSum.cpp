#include "panels/rank/BlockSectorSum.h"

#include <algorithm>

#include "core/boards/BoardList.h"
#include "core/boards/BoardStore.h"
#include "core/goods/GoodsFields.h"
#include "core/paint/DrawHelpers.h"
#include "core/paint/FieldCell.h"
#include "core/util/ColorScheme.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "platform/ui/WinApp.h"
#include "skin/fonts/SharedFonts.h"

namespace {
constexpr int kSectorSumListFont = 3;
int SectorSumSpacing() { return GetProfileInt("User", "LineSkipSpace", 3); }
}  // namespace

CBlockSectorSum::CBlockSectorSum(IPanelPageNode* node) : CBlockSectorGrid(node) {
  m_nType = kType;
  m_nFollowFlags = 1;
  SetBkMode(kBkOwnerPaints);
  CBlockSectorSum::BuildCells();
}

void CBlockSectorSum::BuildCells() {
  m_nTitleMode = 0;
  MakeCells(1, 1, {{-165, 255, "主力净买"}});
}

bool CBlockSectorSum::BoardForStock(int stockId, std::string& className, std::string& boardName) {
  switch (stockId) {
    case 1:
    case 1399001: className = kSystemBoardClass, boardName = "行业板块"; return true;
    case 300:
    case 1399300: className = kConceptBoardClass, boardName = "沪深300"; return true;
    case 1399005: className = kSystemBoardClass, boardName = "深证中小板"; return true;
    case 1399006: className = kSystemBoardClass, boardName = "深证创业板"; return true;
    default: break;
  }
  const CBoard* board = BlockFindByGoodsKey(static_cast<std::uint32_t>(stockId));
  if (board == nullptr) return false;
  className = board->className;
  boardName = board->boardName;
  return true;
}

BOOL CBlockSectorSum::SetStock(int stockId, const CBoard*) {
  m_strBandCaption = "板块概况 （净买金额）";
  m_nStockId = stockId;
  std::string className, boardName;
  if (BoardForStock(stockId, className, boardName)) {
    m_board.className = className;
    m_board.boardName = boardName;
  }
  m_board.categoryMask = m_board.className == kSystemBoardClass ? GetSystemBoardMask(m_board.boardName) : 0;
  ResetContent();
  RequestData();
  RepaintNow();
  return TRUE;
}

void CBlockSectorSum::RecalcLayout() {
  const int u = SectorSumSpacing();
  const int bandHeight = u + SharedFonts().LargeCell().height;
  m_rcBand = CRect(m_rcDraw.left, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top + bandHeight);
  const CRect whole = m_rcDraw;
  m_rcDraw.top += bandHeight;
  CBlockSectorGrid::RecalcLayout();
  m_rcDraw = whole;
}

CRect CBlockSectorSum::RowRect(int k) const {
  const int u = SectorSumSpacing();
  const int h = SharedFonts().MainCell().height + 2;
  const int top = m_rcBand.bottom + 2 * u + k * h;
  return CRect(m_rcDraw.left + 5 * u, top, m_rcDraw.right - 5 * u, top + h);
}

void CBlockSectorSum::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  const COLORREF* scheme = GetColorScheme();
  const int u = SectorSumSpacing();
  const CRect band(m_rcBand.left + u, m_rcBand.top, m_rcBand.right - u, m_rcBand.bottom + 2);
  DrawEdgeLine(dc, band, scheme[50], scheme[51], 1);
  DrawEdgeLine(dc, band, scheme[50], scheme[51], 0);
  CFont* oldFont = dc->SelectObject(SharedFonts().Font(kSectorSumListFont));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(scheme[3]);
  CRect caption(band.left + u, band.top, band.right, band.bottom);
  dc->DrawText(m_strBandCaption, &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  dc->SelectObject(oldFont);
  if (m_cells == nullptr) return;
  const CRankCell& cell = m_cells[0];
  const int shown = std::min<int>(cell.rowCount, m_nRowsPerCell);
  for (int k = 0; k < shown; ++k) {
    const CRect row = RowRect(k);
    const int third = row.Width() / 3;
    const struct {
      int field;
      std::int64_t value;
      int left, right;
      std::uint32_t format;
    } fields[] = {{kFieldName, 0, row.left, row.left + third, DT_LEFT},
                  {-165, cell.values[k], row.left + third, row.left + 2 * third, DT_RIGHT},
                  {-140, 0, row.left + 2 * third, row.right - u, DT_RIGHT}};
    for (const auto& f : fields) {
      CFieldCell field;
      field.id = static_cast<std::uint32_t>(cell.stockIds[k]);
      field.fieldId = static_cast<std::int16_t>(f.field);
      field.preset = CompactNumber(f.value);
      field.textFormat = f.format | DT_VCENTER | DT_SINGLELINE;
      field.SetRect(f.left, row.top, f.right, row.bottom);
      field.DrawField(dc, false, false);
    }
  }
}

bool CBlockSectorSum::HitName(int x, int y) {
  if (m_cells == nullptr) return false;
  const CRankCell& cell = m_cells[0];
  const int shown = std::min<int>(cell.rowCount, m_nRowsPerCell);
  for (int k = 0; k < shown; ++k) {
    CRect name = RowRect(k);
    name.right = name.left + name.Width() / 3;
    if (!name.PtInRect(CPoint(x, y))) continue;
    m_nStockId = cell.stockIds[k];
    return true;
  }
  return false;
}

void CBlockSectorSum::OnMouseMove(UINT, int x, int y) {
  SetCursor(LoadStandardCursor(HitName(x, y) ? IDC_HAND : IDC_ARROW));
}

void CBlockSectorSum::OnLButtonDown(UINT flags, int x, int y) {
  if (GetSafeHwnd() != nullptr) SetCapture();
  if (!HitName(x, y)) {
    CBlockSectorGrid::OnLButtonDown(flags, x, y);
    return;
  }
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(UM_OPEN_STOCK_PAGE, kStockPage, static_cast<LPARAM>(m_nStockId));
  m_bClicking = 1;
}

void CBlockSectorSum::OnLButtonUp(UINT, int x, int y) {
  if (GetSafeHwnd() != nullptr) ReleaseCapture();
  if (!m_bClicking) return;
  HitName(x, y);
  m_bClicking = 0;
}

void CBlockSectorSum::OnLButtonDblClk(UINT flags, int x, int y) { CBlockWnd::OnLButtonDblClk(flags, x, y); }
