/*
 * Draws a column of labelled index values under the name of the index. The field of each row is
 * fixed at construction, while SetStock gives the row its label and security id from the tables
 * below. RecalcLayout places the value cells, and OnDraw puts the labels to their left and lets
 * the cells paint themselves. Field table, labels and cells share one row index, so a row can only
 * be moved in all of them together.
 */
#include "panels/index/BlockIndexInfo.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "skin/fonts/SharedFonts.h"

namespace {
// One field for each row, in the order of RowsFor. The first six alternate between the index value
// and its change, which is why each family below lists its ids in pairs.
constexpr int kFieldIds[CBlockIndexInfo::kRows] = {4,   -120, 4,    -120, 4, -120, 501,  500,  502,
                                                   503, -180, -502, 1,    2, 3,    -201, -203, -202};
constexpr int kListFont = 3;
constexpr int kTitleFont = 13;
// The rows with a line above them, which sets the pairs and the blocks of rows apart.
constexpr int kSeparatedRows[] = {2, 4, 6, 8, 10, 12, 15};

// One market's labels: rows 0-5, the shared rows 6-11 and 15-17 come from the market's index.
struct Family {
  const char* labels[6];
  int ids[6];
  int marketId;
};
constexpr Family kShanghai{
    {"上证指数", "上证涨跌", "上Ａ指数", "上Ａ涨跌", "上Ｂ指数", "上Ｂ涨跌"}, {1, 1, 2, 2, 3, 3}, 1};
constexpr Family kShanghai180{
    {"上180指数", "上180涨跌", "上Ａ指数", "上Ａ涨跌", "上Ｂ指数", "上Ｂ涨跌"}, {10, 10, 2, 2, 3, 3}, 1};
constexpr Family kComponent{{"成份指数", "成指涨跌", "深成Ａ指", "成Ａ涨跌", "深成Ｂ指", "成Ｂ涨跌"},
                            {1399001, 1399001, 1399002, 1399002, 1399003, 1399003},
                            1399001};
constexpr Family kComposite{{"深证综指", "综指涨跌", "深综Ａ指", "综Ａ涨跌", "深综Ｂ指", "综Ｂ涨跌"},
                            {1399106, 1399106, 1399107, 1399107, 1399108, 1399108},
                            1399001};
constexpr const char* kShared[] = {"成交总额", "成交手数", "委买手数", "委卖手数", "委 比  %", "买卖盘差"};
constexpr const char* kCounts[] = {"上涨家数", "平盘家数", "下跌家数"};

// The prefix and id of the open, high and low rows.
struct Own {
  const char* prefix;
  int id;
};
// The range 1399106 to 1399108 is tested before the general test for 1000000 and above, which
// would catch it too. Ids without a case of their own fall back to a main index: 1399005 gives
// 1399001, and 600000 gives 1.
Own OwnRows(int stockId) {
  if (stockId == 10) return {"上180", 10};
  if (stockId >= 1399106 && stockId <= 1399108) {
    if (stockId == 1399107) return {"综Ａ", 1399107};
    if (stockId == 1399108) return {"综Ｂ", 1399108};
    return {"综指", 1399106};
  }
  if (stockId >= 1000000) {
    if (stockId == 1399002) return {"成Ａ", 1399002};
    if (stockId == 1399003) return {"成Ｂ", 1399003};
    return {"成指", 1399001};
  }
  if (stockId == 2) return {"上Ａ", 2};
  if (stockId == 3) return {"上Ｂ", 3};
  return {"上证", 1};
}
}  // namespace

CBlockIndexInfo::CBlockIndexInfo(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = kType;
  m_nFollowFlags = 1;
  m_nRequestType = kRequestType;
  for (int i = 0; i < kRows; ++i) m_cells[i].fieldId = static_cast<std::int16_t>(kFieldIds[i]);
}

// Puts the rows together from three sources: the family's six, the market-wide ones, and open,
// high and low of the index itself. For 1399107 the first six come from kComposite, the market
// rows ask for 1399001 and the open, high and low rows for 1399107.
std::array<CBlockIndexInfo::Row, CBlockIndexInfo::kRows> CBlockIndexInfo::RowsFor(int stockId) {
  const Family& family = stockId == 10                              ? kShanghai180
                         : stockId >= 1399106 && stockId <= 1399108 ? kComposite
                         : stockId >= 1000000                       ? kComponent
                                                                    : kShanghai;
  std::array<Row, kRows> rows;
  for (int i = 0; i < 6; ++i) rows[static_cast<std::size_t>(i)] = {family.labels[i], family.ids[i]};
  for (int i = 0; i < 6; ++i) rows[static_cast<std::size_t>(6 + i)] = {kShared[i], family.marketId};
  const Own own = OwnRows(stockId);
  const char* suffixes[] = {"开盘", "最高", "最低"};
  for (int i = 0; i < 3; ++i) rows[static_cast<std::size_t>(12 + i)] = {std::string(own.prefix) + suffixes[i], own.id};
  for (int i = 0; i < 3; ++i) rows[static_cast<std::size_t>(15 + i)] = {kCounts[i], family.marketId};
  return rows;
}

// Only labels and security ids change with the index. They are set after the base has taken the
// new stock over.
BOOL CBlockIndexInfo::SetStock(int stockId, const CBoard* board) {
  if (stockId == m_nStockId) return TRUE;
  CBlockWnd::SetStock(stockId, board);
  const auto rows = RowsFor(stockId);
  for (int i = 0; i < kRows; ++i) {
    m_labels[i] = rows[static_cast<std::size_t>(i)].label;
    m_cells[i].id = static_cast<std::uint32_t>(rows[static_cast<std::size_t>(i)].securityId);
  }
  return TRUE;
}

void CBlockIndexInfo::RecalcLayout() {
  CSharedFonts& fonts = SharedFonts();
  const CCharCell& list = fonts.MainCell();
  const int titleHeight = fonts.LargeCell().height;
  const CRect& r = m_rcDraw;
  // The height stays fractional so that the remainder spreads over the rows: 400 pixels give 22.2
  // each, with tops at 0, 22, 44, 66, 88 and 111. It never falls below the font height plus 4, so
  // in a low panel the last rows extend past the bottom edge.
  m_dRowHeight = std::max<double>(list.height + 4, static_cast<double>(r.Height() - titleHeight - 2) / kRows);
  for (int i = 0; i < kRows; ++i) {
    const int top = r.top + titleHeight + 2 + static_cast<int>(i * m_dRowHeight);
    // Nine character widths on the left are kept for the label. The cell ends a pixel early, which
    // leaves room for the separating line.
    m_cells[i].SetRect(r.left + 9 * list.width + 1, top, r.right - 1, top + static_cast<int>(m_dRowHeight) - 1);
  }
}

void CBlockIndexInfo::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  const COLORREF* scheme = GetColorScheme();
  CSharedFonts& fonts = SharedFonts();
  const int titleHeight = fonts.LargeCell().height;
  const CRect& r = m_rcDraw;
  dc->SetBkMode(TRANSPARENT);
  // For an id that isn't in the goods table the title stays empty and the rows are still drawn.
  if (const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId))) {
    CRect title(r.left + 1, r.top + 1, r.right - 1, r.top + 1 + titleHeight);
    CFont* old = dc->SelectObject(fonts.Font(kTitleFont));
    dc->SetTextColor(scheme[6]);
    dc->DrawText(goods->GetName(), &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(old);
  }
  CPen pen(PS_SOLID, 1, scheme[5]);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush frame(scheme[5]);
  CRect area(r.left, r.top + titleHeight + 1, r.right, r.bottom);
  dc->FrameRect(&area, &frame);
  CFont* oldFont = dc->SelectObject(fonts.Font(kListFont));
  dc->SetTextColor(scheme[8]);
  for (int i = 0; i < kRows; ++i) {
    const CRect& cell = m_cells[i].rect;
    if (std::find(std::begin(kSeparatedRows), std::end(kSeparatedRows), i) != std::end(kSeparatedRows)) {
      dc->MoveTo(r.left, cell.top - 1);
      dc->LineTo(r.right, cell.top - 1);
    }
    // Labels that would touch or cross the bottom edge are left out.
    if (cell.bottom >= r.bottom) continue;
    CRect label(r.left + 2, cell.top, cell.left, cell.bottom);
    dc->DrawText(m_labels[i], &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  dc->SelectObject(oldFont);
  // The pen is a local object and must be out of the device context before it is destroyed.
  dc->SelectObject(oldPen);
  for (CFieldCell& cell : m_cells)
    if (cell.rect.bottom <= r.bottom) cell.DrawField(dc, false, false);
}

// A negative result of the base is passed on unchanged, and the content is reset only after a
// successful load.
int CBlockIndexInfo::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  if (const int r = LoadVersionedState(buffer, key, version); r < 0) return r;
  ResetContent();
  return 0;
}

void CBlockIndexInfo::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  // The panel adds just this version number to the base record; its rows follow from the stock
  // shown.
  buffer.WriteShort(1);
}
