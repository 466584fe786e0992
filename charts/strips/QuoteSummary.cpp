/*
 * Paints four fields of one stock into a band as two columns of two rows, then an arrow picture to
 * their right. The column width is measured from sample texts first, so both columns and the arrow
 * are placed from one number. Font, pen and background mode changes lie between SaveDC and
 * RestoreDC, so the caller's DC comes back as it was.
 */
#include "charts/strips/QuoteSummary.h"

#include <algorithm>

#include "charts/paint/ChartPaintUtil.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/paint/CellFonts.h"
#include "core/paint/FieldCell.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "skin/fonts/SharedFonts.h"

namespace {
constexpr int kSummaryFont = 2;
constexpr unsigned kFirstColumnFlags = 0x25;  // centred on one line
constexpr unsigned kSecondColumnFlags = 0x2;  // right-aligned
}  // namespace

void DrawQuoteSummary(CDC* dc, const CRect& band, int stockId, const CImage* up, const CImage* down) {
  if (dc == nullptr || band.IsRectEmpty()) return;
  const int s = GetProfileInt("User", "LineSkipSpace", 3);
  const int saved = dc->SaveDC();
  CPen pen(PS_SOLID, 1, chartpaint::Scheme(5));
  dc->SelectObject(&pen);
  dc->SelectObject(SharedFonts().Font(kSummaryFont));
  dc->SetBkMode(TRANSPARENT);
  // An index's five-digit level, in the cells' bold digits, is wider than the four characters of a
  // name.
  const int name = dc->GetTextExtent("上证指数").cx;
  // The number sample is measured in the digit face when there is one; without it the summary font
  // stays selected and measures both samples.
  if (CFont* digits = GetCellFonts().GetFamily(0, true).digit) dc->SelectObject(digits);
  const int level = dc->GetTextExtent("88888.88").cx;
  const int width = std::max(name, level) + 2;
  const int top = band.top + s;
  const int bottom = band.bottom - s;
  const int mid = top + (bottom - top) / 2;
  const int x0 = band.left + s * 3 + 2;
  const int x1 = x0 + width + 2;
  const int fields[4] = {-1, 4, -120, -140};
  for (int i = 0; i < 4; ++i) {
    CFieldCell cell;
    cell.id = static_cast<std::uint32_t>(stockId);
    cell.fieldId = static_cast<std::int16_t>(fields[i]);
    // Fields 0 and 1 fill the first column and 2 and 3 the second; an even index takes the upper
    // row.
    const int left = i < 2 ? x0 : x1;
    cell.SetRect(left, i % 2 == 0 ? top : mid, left + width, i % 2 == 0 ? mid : bottom);
    cell.textFormat = i < 2 ? kFirstColumnFlags : kSecondColumnFlags;
    cell.bold = i < 2 ? 1 : 0;
    cell.DrawField(dc, false, true);
  }
  if (const CGoods* goods = GoodsFind(static_cast<SecurityId>(stockId))) {
    // Clamped before the cast, which would turn a negative price into a huge one; a price of 0
    // then draws no arrow.
    const auto price = static_cast<std::uint32_t>(std::max<std::int64_t>(goods->GetFieldValue(4), 0));
    const CImage* arrow = PriceDirection(goods->GetRefPrice(), price) < 0 ? down : up;
    if (arrow != nullptr && !arrow->IsNull() && price != 0) {
      const int y = top + (bottom - top - arrow->GetHeight()) / 2;
      arrow->Draw(dc, x1 + width + 2, y);
    }
  }
  dc->RestoreDC(saved);
}
