/*
 * Lays out and paints a ladder of ten price levels with volume bars, and a container that puts
 * this ladder beside a tick-trade panel. A quote change reaches the ladder through
 * OnQuotesChanged, which repaints only if the stock's update counters moved. OnDraw measures the
 * texts of the current quote, fixes the columns with PlaceColumns, then takes each row from
 * RowRect and each bar from BarRect. The columns are shared state: BarRect reads m_columns, so
 * they must be placed before a bar is asked for. The container creates both children itself,
 * splits its width between them and forwards notifications.
 */
#include "level2/book/BlockFiveLevel.h"

#include <algorithm>

#include "core/format/ValueFormat.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/paint/CellFonts.h"
#include "core/paint/DrawHelpers.h"
#include "core/paint/FieldCell.h"
#include "level2/base/L2Paint.h"
#include "level2/ticks/BlockBargain.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"

using namespace l2;

namespace {

// Index 0 is the ask farthest from the market, 4 the best ask, 5 the best bid and 9 the deepest
// bid. kPriceFields, RowRect and BarRect use the same index, so the order must change in all of
// them together.
const char* const kLabels[10] = {"卖⑤", "卖④", "卖③", "卖②", "卖①", "买①", "买②", "买③", "买④", "买⑤"};
// The volume of a level is read from its price field plus 500, so 106 to 115 pair with 606 to 615.
constexpr int kPriceFields[10] = {106, 107, 108, 109, 110, 111, 112, 113, 114, 115};

bool HasPicture(const CImage* image) { return image != nullptr && !image->IsNull(); }

}  // namespace

CBlockMmp::CBlockMmp(IPanelPageNode* node) : CBlockWnd(node) { m_borders[3] = 1; }

BOOL CBlockMmp::LoadSkin(BOOL reload) {
  CSkinManager* skin = GetSkinManager();
  m_pTitle = skin->GetImage("BlockMmp_X", "Title", "image");
  m_pSell = skin->GetImage("BlockMmp_X", "Sell", "image");
  m_pBuy = skin->GetImage("BlockMmp_X", "Buy", "image");
  return CBlockWnd::LoadSkin(reload);
}

// The title takes the height of its picture, or none without one, and the body starts right below
// it. Placing the columns with zero text widths gives their usual positions until OnDraw has a
// device context to measure with.
void CBlockMmp::RecalcLayout() {
  m_rcTitle = m_rcDraw;
  m_rcTitle.bottom = m_rcDraw.top + (HasPicture(m_pTitle) ? m_pTitle->GetHeight() : 0);
  m_rcBody = m_rcDraw;
  m_rcBody.top = m_rcTitle.bottom;
  m_rcBody.right = m_rcDraw.right - LineSkipSpace();
  m_columns = PlaceColumns(0, 0, 0);
}

void CBlockMmp::OnQuotesChanged() {
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  // Leaving before the stamps are stored means a change that arrives while the panel is hidden
  // still counts as new at the first call after it is shown.
  if (m_bHidden || goods == nullptr) return;
  if (goods->updateCounters[1] == m_stamps[0] && goods->updateCounters[2] == m_stamps[1]) return;
  m_stamps[0] = goods->updateCounters[1];
  m_stamps[1] = goods->updateCounters[2];
  if (GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

// Row i in the roomy layout, or in a tighter one when its half is too low; the two halves decide
// separately. With s = 2, h = 12 and a body from 0 to 200, the pitch is 18: row 0 starts at 6, row
// 4 at 78, and row 5 at 108. An empty rectangle tells callers to leave the level out.
CRect CBlockMmp::RowRect(int i) const {
  const int s = LineSkipSpace(), h = CharHeight();
  const int middle = (m_rcBody.top + m_rcBody.bottom) / 2;
  const bool ask = i < 5;
  // The ask rows start 3s below the body's top, the bid rows 4s below its middle, 3s + h apart.
  const int start = ask ? m_rcBody.top : middle;
  int lead = ask ? 3 * s : 4 * s, pitch = 3 * s + h;
  // Next to the divider (drawn on the two lines from middle - 1) the best level; counted from it.
  const int fromBest = ask ? 4 - i : i - 5;
  const int first = ask ? m_rcBody.top : middle + 1, end = ask ? middle - 1 : m_rcBody.bottom;
  // Tests the bottom of the fifth row against the end of the half. For a body from 0 to 120 with s
  // = 2 and h = 12, the ask half ends at 59 but needs 90, so it holds 59 / 12 = 4 rows with gaps
  // of 11 / 5 = 2. Row 4 then starts at 44 and row 0 is dropped.
  if (start + lead + 4 * pitch + h > end) {
    // A half too low for that holds at equal gaps as many rows as it has room for, the best
    // levels: the deeper ones are left out.
    const int rows = std::clamp((end - first) / std::max(h, 1), 0, 5);
    // Also covers rows = 0, so a half without room for one line yields only empty rectangles.
    if (fromBest >= rows) return CRect();
    const int gap = (end - first - rows * h) / (rows + 1);
    lead = first - start + gap;
    pitch = gap + h;
    // Asks are stacked downward to the best level, so their order is reversed; bids begin with the
    // best one.
    const int k = ask ? rows - 1 - fromBest : fromBest;
    const int top = start + lead + pitch * k;
    return CRect(m_rcBody.left, top, m_rcBody.right, top + h);
  }
  const int top = start + lead + pitch * (ask ? i : i - 5);
  return CRect(m_rcBody.left, top, m_rcBody.right, top + h);
}

CBlockMmp::Columns CBlockMmp::PlaceColumns(int labelWidth, int priceWidth, int volumeWidth) const {
  const int s = LineSkipSpace(), w = CharWidth();
  const int left = m_rcBody.left + 2 * s, right = m_rcBody.right;
  const int mid = (m_rcBody.left + m_rcBody.right) / 2 + 10;
  Columns c;
  c.labelRight = mid;
  c.priceRight = mid - 2 * w;
  c.volumeRight = right - 6 * w - s + 20;
  // Where the texts would run into each other, each moves right of the one before it, taking the
  // room of the bars; with none left the label gives up its side and keeps its circled digit.
  constexpr int kGap = 4;
  // Example with s = 2, w = 6, a body from 0 to 120 and texts 30, 40 and 40 wide: the price edge
  // moves from 58 to 4 + 30 + 4 + 40 = 78. The volume edge would need 122 but is held at 120,
  // which leaves 42 where 44 are needed, so the labels are shortened.
  c.priceRight = std::max(c.priceRight, left + labelWidth + kGap + priceWidth);
  c.volumeRight = std::min(std::max(c.volumeRight, c.priceRight + kGap + volumeWidth), right);
  c.shortLabels = c.volumeRight - c.priceRight < kGap + volumeWidth;
  return c;
}

// The bar grows leftward from the body's right edge and may use the space after the volume column.
// With 60 pixels there, a volume of 500 against a highest of 2000 gives 15 pixels.
CRect CBlockMmp::BarRect(int i) const {
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  const CRect row = RowRect(i);
  if (goods == nullptr || row.IsRectEmpty()) return CRect();
  const std::int64_t volume = goods->GetFieldValue(kPriceFields[i] + 500);
  if (volume <= 0) return CRect();
  // Starting at 1 keeps the division below valid when no level has volume. The scan covers fields
  // 601 to 620, which include the ten drawn here, so a bar cannot exceed its room.
  std::int64_t highest = 1;
  for (int k = 0; k < 20; ++k) highest = std::max(highest, goods->GetFieldValue(601 + k));
  const int h = CharHeight();
  const int left = m_rcBody.right - static_cast<int>((m_rcBody.right - m_columns.volumeRight) * volume / highest);
  // A volume too small for one pixel rounds to zero width and counts as no bar.
  if (left >= m_rcBody.right) return CRect();
  return CRect(left, row.top + h / 3, m_rcBody.right, row.bottom - h / 3);
}

void CBlockMmp::OnDraw(CDC* dc) {
  CBlockWnd::OnDraw(dc);
  dc->SetBkMode(TRANSPARENT);
  if (HasPicture(m_pTitle)) {
    m_pTitle->StretchBlt(dc, m_rcTitle, CRect(0, 0, m_pTitle->GetWidth(), m_pTitle->GetHeight()));
    CFont* old = dc->SelectObject(SmallTextFont());
    dc->SetTextColor(Color(10));
    DrawText(dc, "五  档", m_rcTitle, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(old);
  }
  const int cx = (m_rcBody.left + m_rcBody.right) / 2;
  const int midY = (m_rcBody.top + m_rcBody.bottom) / 2;
  const COLORREF key = GetSkinManager()->GetTransparentColor();
  auto centred = [&](CImage* image, int cy) {
    if (!HasPicture(image)) return;
    const int w = image->GetWidth(), h = image->GetHeight();
    // The right and bottom edges are taken from the left and top plus the full size, so an odd
    // width such as 15 is not cut to 14 by the halving.
    image->TransparentBlt(dc, CRect(cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h), CRect(0, 0, w, h), key);
  };
  centred(m_pSell, (m_rcBody.top + midY) / 2);
  centred(m_pBuy, (midY + m_rcBody.bottom) / 2);
  DrawEdgeLine(dc, CRect(m_rcBody.left, midY - 1, m_rcBody.right, m_rcBody.bottom), Color(50), Color(51), 0);

  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  // Field 0 is the price the bars are coloured against; 1000 stands in while the stock is not in
  // the table.
  const std::int64_t reference = goods != nullptr ? goods->GetFieldValue(0) : 1000;
  const int s = LineSkipSpace();
  // Must precede the row loop, since the label, price and volume cells and BarRect all use these
  // edges. It is redone on each paint because the text widths change with the quote.
  m_columns =
      PlaceColumns(TextWidth(dc, SmallTextFont(), kLabels[0]), PriceTextWidth(dc, goods), VolumeTextWidth(dc, goods));
  CFont* oldFont = dc->SelectObject(SmallTextFont());
  for (int i = 0; i < 10; ++i) {
    const CRect row = RowRect(i);
    if (row.IsRectEmpty()) continue;
    dc->SelectObject(SmallTextFont());
    dc->SetTextColor(Color(8));
    const char* label = m_columns.shortLabels ? CircledDigit(i < 5 ? 4 - i : i - 5) : kLabels[i];
    DrawText(dc, label, CRect(m_rcBody.left + 2 * s, row.top, m_columns.labelRight, row.bottom),
             DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    CFieldCell price;
    price.id = static_cast<std::uint32_t>(m_nStockId);
    price.fieldId = static_cast<std::int16_t>(kPriceFields[i]);
    price.fontKind = 2;
    price.SetRect(m_rcBody.left + 2 * s, row.top, m_columns.priceRight, row.bottom);
    price.DrawField(dc, false, false);
    // Copying the price cell carries over the stock and the font kind; only the field and the
    // rectangle differ.
    CFieldCell volume = price;
    volume.fieldId = static_cast<std::int16_t>(kPriceFields[i] + 500);
    volume.SetRect(m_columns.priceRight + 1, row.top, m_columns.volumeRight, row.bottom);
    volume.DrawField(dc, false, false);
    const CRect bar = BarRect(i);
    if (goods != nullptr && !bar.IsRectEmpty()) {
      dc->FillSolidRect(&bar, PriceColor(static_cast<int>(goods->GetFieldValue(kPriceFields[i])), static_cast<int>(reference)));
    }
  }
  dc->SelectObject(oldFont);
  DrawEdgeLine(dc, m_rcDraw, Color(50), Color(51), 0);
  DrawEdgeLine(dc, CRect(m_rcDraw.left, m_rcDraw.top + 1, m_rcDraw.right, m_rcDraw.bottom), Color(50), Color(51), 2);
}

// The widest price and volume of the ten levels as their cells draw them.
int CBlockMmp::PriceTextWidth(CDC* dc, const CGoods* goods) const {
  if (goods == nullptr) return 0;
  CFont* digits = GetCellFonts().GetFamily(2, false).digit;
  int widest = 0;
  for (const int field : kPriceFields) {
    std::string whole, fraction;
    // Negative values are measured as 0. The text is rebuilt with its point from the two parts, in
    // the digit font of the same family kind the cells use.
    SplitPriceParts(std::max<std::int64_t>(goods->GetFieldValue(field), 0), goods->GetPriceFormat(), whole, fraction);
    widest = std::max(widest, TextWidth(dc, digits, whole + "." + fraction));
  }
  return widest;
}

int CBlockMmp::VolumeTextWidth(CDC* dc, const CGoods* goods) const {
  if (goods == nullptr) return 0;
  const CFontFamily fonts = GetCellFonts().GetFamily(2, false);
  int widest = 0;
  for (const int field : kPriceFields) {
    std::string number, unit;
    // Measures the volume after conversion to lots and shortening. The unit is added in the text
    // font, as number and unit use different fonts of the family.
    FormatBigNumber(SharesToLots(goods->GetFieldValue(field + 500), goods->GetId()), number, unit);
    widest =
        std::max(widest, TextWidth(dc, fonts.digit, number) + (unit.empty() ? 0 : TextWidth(dc, fonts.text, unit)));
  }
  return widest;
}

CBlockFiveLevel::CBlockFiveLevel(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = 129;
  m_nFollowFlags |= 1;
  m_strShortCaption = "档";
  m_strCaption = "五档成交";
}

int CBlockFiveLevel::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  CBlockWnd* children[2] = {new CBlockMmp(nullptr), new CBlockBargain(nullptr)};
  for (CBlockWnd* child : children) {
    // Owner view and parent are set before Create, so they are already in place for whatever the
    // child does while its window is being made.
    child->m_pOwnerView = m_pOwnerView;
    child->m_pParentBlock = this;
    child->Create(this);
    child->ResetContent();
    m_children.push_back(child);
  }
  return 0;
}

void CBlockFiveLevel::RecalcLayout() {
  // Layout can be asked for before OnCreate has added both children; the indexes below need the
  // two of them.
  if (m_children.size() < 2) return;
  // The ladder gets five pixels less than half: a width of 400 splits into 195 and 205. Both
  // children share the edge mid, so no gap opens between them.
  const int mid = (m_rcDraw.left + m_rcDraw.right) / 2 - 5;
  m_children[0]->MoveWindow(m_rcDraw.left, m_rcDraw.top, mid - m_rcDraw.left, m_rcDraw.Height(), TRUE);
  m_children[1]->MoveWindow(mid, m_rcDraw.top, m_rcDraw.right - mid, m_rcDraw.Height(), TRUE);
}

void CBlockFiveLevel::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  for (CBlockWnd* child : m_children) child->OnNotify(message, wParam, lParam);
}
