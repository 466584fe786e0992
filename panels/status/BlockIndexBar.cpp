/*
 * Shows one index as four cells and lets the user open it or replace it with another. SetStock
 * gives the cells their id, RecalcLayout gives them their rectangles, and OnDraw looks the index
 * up again at each paint and passes it to DrawCell. Clicks, stock picking and change notices go
 * through the host, which may be null, so each use tests it.
 */
#include "panels/status/BlockIndexBar.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "core/format/ValueFormat.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/DrawHelpers.h"
#include "core/util/ColorScheme.h"
#include "panels/status/StatusBarHost.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {
// The order ties each field to its rectangle in RecalcLayout: name top left, price top right,
// change bottom left, percentage bottom right. DrawCell switches on the same ids and draws nothing
// for another one.
constexpr int kBarFieldIds[CBlockIndexBar::kCells] = {-1, 4, -120, -140};
constexpr int kSmallListFont = 5;
constexpr int kSmallBoldNumberFont = 10;
constexpr const char* kNone = " — ";

struct Choice {
  UINT command;
  const char* text;
  int id;
};
// An id of 0 cannot be used in this table, because ChoiceId returns 0 for a command that is not
// listed.
constexpr Choice kChoices[] = {{54010, "上证指数", 1},       {54011, "上证180", 10},       {54012, "上证50", 16},
                               {54013, "深证成指", 1399001}, {54014, "深证综指", 1399106}, {54015, "中小板指", 1399005},
                               {54016, "创业板指", 1399006}, {54017, "沪深300", 300}};
}  // namespace

// The sign is always printed: 1234 gives +12.34%, -250 gives -2.50% and 12340 gives +123.4%.
std::string TickerPercentText(int value) {
  const float p = static_cast<float>(value) * 0.01f;
  char text[32];
  if (p > 99.99f || p < -99.99f)
    std::snprintf(text, sizeof text, "%+.01f%%", static_cast<double>(p));
  else
    std::snprintf(text, sizeof text, "%+.02f%%", static_cast<double>(p));
  return text;
}

CBlockIndexBar::CBlockIndexBar() : CBlockWnd(nullptr) {
  for (int i = 0; i < kCells; ++i) m_cells[i].fieldId = static_cast<std::int16_t>(kBarFieldIds[i]);
}

int CBlockIndexBar::ChoiceId(UINT command) {
  for (const Choice& c : kChoices)
    if (c.command == command) return c.id;
  return 0;
}

BOOL CBlockIndexBar::SetStock(int stockId, const CBoard* board) {
  // Setting the same id again leaves the cells untouched. An id of 0 empties the ticker, which
  // then draws only its background and separator.
  if (stockId == m_nStockId) return TRUE;
  CBlockWnd::SetStock(stockId, board);
  for (CFieldCell& cell : m_cells) {
    cell.id = static_cast<std::uint32_t>(stockId);
    cell.preset = CompactNumber{};
  }
  return TRUE;
}

// For a ticker 131 by 60 at the origin the halves are 65 and 30, so the name gets 5 to 65 across
// and 10 to 30 down, and the percentage 65 to 125 across and 30 to 50 down. Odd sizes leave the
// spare pixel at the right or bottom.
void CBlockIndexBar::RecalcLayout() {
  const CRect& r = m_rcDraw;
  const int hw = r.Width() / 2;
  const int hh = r.Height() / 2;
  m_cells[0].SetRect(r.left + 5, r.top + 10, r.left + hw, r.top + hh);
  m_cells[1].SetRect(r.left + hw, r.top + 10, r.left + 2 * hw - 5, r.top + hh);
  m_cells[2].SetRect(r.left + 5, r.top + hh, r.left + hw, r.top + 2 * hh - 10);
  m_cells[3].SetRect(r.left + hw, r.top + hh, r.left + 2 * hw - 5, r.top + 2 * hh - 10);
}

BOOL CBlockIndexBar::LoadSkin(BOOL reload) {
  CBlockWnd::LoadSkin(reload);
  m_pBackground = GetSkinManager()->GetImage("StatusBar", "StatusBarBK", "image");
  // Before the window exists only the image pointer is refreshed; there is nothing to repaint.
  if (reload && GetSafeHwnd() != nullptr) {
    Invalidate(FALSE);
    UpdateWindow();
  }
  return TRUE;
}

void CBlockIndexBar::OnDraw(CDC* dc) {
  if (!IsWindowVisible()) return;
  const COLORREF* scheme = GetColorScheme();
  if (m_pBackground != nullptr && !m_pBackground->IsNull()) TileBitmap(dc, *m_pBackground, m_rcDraw);
  if (m_bSeparator)
    DrawEdgeLine(dc, CRect(m_rcDraw.left, m_rcDraw.top + 5, m_rcDraw.right - 1, m_rcDraw.bottom - 5), scheme[51],
                 scheme[50], 3);
  // Tested after the background is tiled, so a ticker that has just lost its index is wiped clean.
  if (m_nStockId == 0) return;
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  if (goods == nullptr) return;
  dc->SetBkMode(TRANSPARENT);
  for (const CFieldCell& cell : m_cells) DrawCell(dc, cell, *goods);
}

// Each cell starts as a dash in the neutral colour and keeps it when its value is missing: a price
// must be positive, while change and percentage must not be 0.
void CBlockIndexBar::DrawCell(CDC* dc, const CFieldCell& cell, const CGoods& goods) {
  const COLORREF* scheme = GetColorScheme();
  CSharedFonts& fonts = SharedFonts();
  std::string text = kNone;
  COLORREF color = scheme[12];
  // The name cell has no numeric field, so its id is not passed to GetFieldValue.
  const std::int64_t value = cell.fieldId == -1 ? 0 : goods.GetFieldValue(cell.fieldId);
  std::string whole;
  std::string fraction;
  switch (cell.fieldId) {
    case -1:
      text = goods.GetName();
      color = scheme[10];
      break;
    case 4:
      if (value > 0) {
        SplitPriceParts(value, goods.GetPriceFormat(), whole, fraction);
        text = fmt::format("{}.{}", whole, fraction);
      }
      break;
    case -120:
      if (value != 0) {
        // The sign is removed because the arrow carries it: a fall with the parts 12 and 34 reads
        // ↓12.34.
        SplitPriceParts(std::llabs(value), goods.GetPriceFormat(), whole, fraction);
        text = fmt::format("{}{}.{}", value > 0 ? "↑" : "↓", whole, fraction);
        color = value > 0 ? scheme[11] : scheme[13];
      }
      break;
    case -140:
      if (value != 0 && goods.GetRefPrice() != 0) {
        text = TickerPercentText(static_cast<int>(value));
        color = value > 0 ? scheme[11] : scheme[13];
      }
      break;
    default: return;
  }
  CFont* old = dc->SelectObject(fonts.Font(cell.fieldId == -1 ? kSmallListFont : kSmallBoldNumberFont));
  dc->SetTextColor(color);
  CRect rect = cell.rect;
  dc->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc->SelectObject(old);
}

// Returning TRUE stops the default handling from setting a cursor, so the hand chosen in
// OnMouseMove stays.
BOOL CBlockIndexBar::OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }

void CBlockIndexBar::OnMouseMove(UINT flags, int x, int y) {
  SetCursor(LoadStandardCursor(IDC_HAND));
  CBlockWnd::OnMouseMove(flags, x, y);
}

void CBlockIndexBar::OnLButtonUp(UINT flags, int x, int y) {
  for (const CFieldCell& cell : m_cells) {
    if (cell.rect.PtInRect(CPoint(x, y))) {
      // The id is padded to six digits, so 1 becomes 000001, while 1399001 keeps its seven.
      if (m_pHost != nullptr && m_nStockId != 0) m_pHost->RunShortcut(4, fmt::format("{:06d}", m_nStockId));
      return;
    }
  }
  CBlockWnd::OnLButtonUp(flags, x, y);
}

BOOL CBlockIndexBar::BuildContextMenu(CMenu* menu, int x, int y) {
  // Outside layout editing the menu gets no entries from the ticker or its base.
  if (!g_bLayoutEdit) return TRUE;
  for (const Choice& c : kChoices) {
    menu->AppendMenu(MF_STRING, c.command, c.text);
    if (c.command == 54012 || c.command == 54016 || c.command == 54017) menu->AppendMenu(MF_SEPARATOR);
  }
  if (m_pHost != nullptr) m_pHost->SetTickerCommandTarget(this);
  CBlockWnd::BuildContextMenu(menu, x, y);
  return TRUE;
}

BOOL CBlockIndexBar::OnUpdateCmdUI(CCmdUI* cmdUI) {
  const UINT id = cmdUI->m_nID;
  if (id >= 54000 && id <= 54100) cmdUI->Enable(TRUE);
  if (const int choice = ChoiceId(id); choice != 0) cmdUI->SetCheck(choice == m_nStockId ? 1 : 0);
  return CBlockWnd::OnUpdateCmdUI(cmdUI);
}

// Command 54003 asks the host for a stock and the listed choices map to fixed ids. Other commands
// up to 54100 leave the id as it is and still count as handled, as does a cancelled pick.
BOOL CBlockIndexBar::OnMenuCommand(UINT id, int arg) {
  if (id < 54003 || id > 54100) return CBlockWnd::OnMenuCommand(id, arg);
  int next = m_nStockId;
  if (id == 54003) {
    int picked = 0;
    if (m_pHost != nullptr && m_pHost->PickOneStock(this, &picked)) next = picked;
  } else if (const int choice = ChoiceId(id); choice != 0) {
    next = choice;
  }
  if (next == m_nStockId) return TRUE;
  SetStock(next, nullptr);
  // Called after SetStock, so a host that reads the ticker ids in response finds the new one.
  if (m_pHost != nullptr) m_pHost->OnTickerIndexChanged();
  RecalcLayout();
  Invalidate(FALSE);
  UpdateWindow();
  return TRUE;
}

void CBlockIndexBar::OnQuotesChanged() {
  if (GetSafeHwnd() == nullptr || !IsWindowVisible() || m_nStockId == 0) return;
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  // A quote update that did not touch this index costs no repaint.
  if (goods == nullptr || goods->changedFlag == 0) return;
  RecalcLayout();
  Invalidate(FALSE);
  UpdateWindow();
}
