#include "level2/mainforce/BlockZLFlow.h"

#include <algorithm>
#include <cstdlib>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/DrawHelpers.h"
#include "core/paint/FieldCell.h"
#include "level2/base/L2Paint.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"

using namespace l2;

namespace {

constexpr int kZLFlowBarWidth = 16;
constexpr int kZLFlowShownPerGroup = 3;

int ZLFlowSpacing() { return GetProfileInt("User", "LineSkipSpace", 3); }

int ZLFlowTextHeight(CDC* dc) {
  CFont* old = dc->SelectObject(TextFont());
  const int h = dc->GetTextExtent("涨").cy;
  dc->SelectObject(old);
  return h;
}

}  // namespace

std::string FormatYiAmount(std::int64_t yuan) {
  const auto v = static_cast<std::int64_t>(std::llabs(yuan));
  if (v < 100000000) return Format("%.3f", static_cast<double>(v + 5000) / 100000000.0);
  if (v < 1000000000) {
    const std::int64_t n = (v + 50000) / 100000;
    return Format("%d.%03d", static_cast<int>(n / 1000), static_cast<int>(n % 1000));
  }
  if (v < 10000000000LL) {
    const std::int64_t n = (v + 500000) / 1000000;
    return Format("%d.%02d", static_cast<int>(n / 100), static_cast<int>(n % 100));
  }
  if (v < 100000000000LL) {
    const std::int64_t n = (v + 5000000) / 10000000;
    return Format("%d.%d", static_cast<int>(n / 10), static_cast<int>(n % 10));
  }
  return Format("%lld", static_cast<long long>((v + 50000000) / 100000000));
}

CBlockZLFlow::CBlockZLFlow(IPanelPageNode* node) : CBlockSectorGrid(node) {
  m_nType = kType;
  CBlockZLFlow::BuildCells();
  SetBkMode(kBkOwnerPaints);
}

CBlockZLFlow::~CBlockZLFlow() { m_regions.clear(); }

void CBlockZLFlow::BuildCells() {
  m_nTitleMode = 0;
  MakeCells(1, 2, {{-165, 255, "主力净买"}, {-165, 1, "主力净卖"}});
}

void CBlockZLFlow::RecalcLayout() {
  CBlockGrid::RecalcLayout();
  int h = CharHeight();
  if (GetSafeHwnd() != nullptr) {
    CClientDC dc(this);
    h = ZLFlowTextHeight(&dc);
  }
  const CRect& p = m_rcDraw;
  const int left = p.left + 2, right = p.right - 2;
  const CRect changes(left, p.bottom - (h + 8), right, p.bottom);
  const CRect names(left, changes.top - (h + 8), right, changes.top);
  m_regions[kChanges] = changes;
  m_regions[kNames] = names;
  m_regions[kBars] = CRect(left, p.top, right, names.top);
}

std::vector<CBlockZLFlow::Cell> CBlockZLFlow::GroupCells(int group) const {
  std::vector<Cell> cells;
  if (m_cells == nullptr || group < 0 || group >= CellCount() || m_regions.empty()) return cells;
  int c = 0;
  if (GetSafeHwnd() != nullptr) {
    CClientDC dc(const_cast<CBlockZLFlow*>(this));
    c = TextWidth(&dc, TextFont(), "主力净流");
  }
  const int m = ZLFlowSpacing();
  const int left = m_regions.at(kBars).left;
  const int half = (m_rcDraw.Width() - c - 4) / 2;
  const int x0 = left + c + 4;
  int x = group == 0 ? x0 : x0 + half + 10 * m;
  const int width = (half - 5 * m) / 3;
  const CRankCell& cell = m_cells[static_cast<std::size_t>(group)];
  for (int k = 0; k < std::min<int>(cell.rowCount, kZLFlowShownPerGroup); ++k) {
    // An entry whose stock record is missing takes no cell.
    if (GoodsFind(static_cast<SecurityId>(cell.stockIds[k])) == nullptr) continue;
    cells.push_back({cell.stockIds[k], cell.values[k], x, x + width});
    x += width;
  }
  return cells;
}

std::int32_t CBlockZLFlow::HitName(int x, int y) const {
  if (m_regions.empty() || !m_regions.at(kNames).PtInRect(CPoint(x, y))) return 0;
  for (int group = 0; group < 2; ++group)
    for (const Cell& cell : GroupCells(group))
      if (x >= cell.left && x < cell.right) return cell.id;
  return 0;
}

void CBlockZLFlow::OnMouseMove(UINT flags, int x, int y) {
  CBlockWnd::OnMouseMove(flags, x, y);
  SetCursor(LoadStandardCursor(HitName(x, y) != 0 ? IDC_HAND : IDC_ARROW));
}

void CBlockZLFlow::OnLButtonUp(UINT flags, int x, int y) {
  if (const std::int32_t id = HitName(x, y); id != 0) {
    m_nStockId = id;
    FireEvent(1);
    return;
  }
  CBlockGrid::OnLButtonUp(flags, x, y);
}

void CBlockZLFlow::OnLButtonDblClk(UINT flags, int x, int y) {
  if (g_bLayoutEdit) CBlockGrid::OnLButtonDblClk(flags, x, y);
}

void CBlockZLFlow::OnDraw(CDC* dc) {
  if (m_bHidden || m_regions.empty()) return;
  CBlockWnd::OnDraw(dc);
  dc->SetBkMode(TRANSPARENT);
  const int h = ZLFlowTextHeight(dc);
  const int m = ZLFlowSpacing();
  const int c = TextWidth(dc, TextFont(), "主力净流");
  const CRect& bars = m_regions[kBars];
  const CRect& names = m_regions[kNames];
  const CRect& changes = m_regions[kChanges];
  const int captionRight = bars.left + c + 4;
  const auto separator = [&](int bottom) {
    DrawEdgeLine(dc, CRect(bars.left + m, bottom - 2, bars.right - m, bottom), Color(50), Color(51), 1);
  };
  CFont* oldFont = dc->SelectObject(TextFont());
  dc->SetTextColor(Color(6));
  DrawText(dc, "主力净流", CRect(bars.left, bars.top, captionRight, bars.top + h), DT_LEFT | DT_TOP | DT_SINGLELINE);
  dc->SelectObject(SmallTextFont());
  DrawText(dc, "(亿元)", CRect(bars.left, bars.top + h + 2, captionRight, bars.bottom - m), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The scale grows from group to group: the second group's bars are measured against both.
  std::int64_t scale = 0;
  for (int group = 0; group < 2; ++group) {
    const std::vector<Cell> cells = GroupCells(group);
    for (const Cell& cell : cells) scale = std::max(scale, static_cast<std::int64_t>(std::llabs(cell.value)));
    for (const Cell& cell : cells) {
      const int centre = (cell.left + cell.right) / 2;
      int top = bars.bottom;
      // Without any value above 0 there is no scale, and no bar.
      if (scale > 0) {
        const int height = static_cast<int>((bars.Height() - h - 2) * static_cast<std::int64_t>(std::llabs(cell.value)) / scale);
        top = bars.bottom - height;
        if (height > 0) {
          const bool up = cell.value >= 0;
          GradientFillRect(dc, CRect(centre - kZLFlowBarWidth / 2, top, centre + kZLFlowBarWidth / 2, bars.bottom),
                           up ? 0x263BBC : 0x4DA416, up ? 0x1B156F : 0x344400, true);
        }
      }
      dc->SelectObject(SmallNumberFont());
      dc->SetTextColor(Color(cell.value > 0 ? 11 : cell.value < 0 ? 13 : 12));
      DrawText(dc, FormatYiAmount(cell.value), CRect(cell.left, top - h - 2, cell.right, top), DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
      const CGoods* goods = GoodsFind(static_cast<SecurityId>(cell.id));
      dc->SelectObject(SmallTextFont());
      dc->SetTextColor(Color(6));
      DrawText(dc, goods->GetName(), CRect(cell.left, names.top, cell.right, names.bottom), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      CFieldCell change;
      change.id = static_cast<std::uint32_t>(cell.id);
      change.fieldId = -140;
      change.textFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
      change.SetRect(cell.left, changes.top, cell.right, changes.bottom);
      change.DrawField(dc, false, true);
    }
  }
  separator(bars.bottom);
  dc->SelectObject(SmallTextFont());
  dc->SetTextColor(Color(10));
  DrawText(dc, "行业", CRect(bars.left, names.top, captionRight, names.bottom), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  separator(names.bottom);
  DrawText(dc, "涨跌幅", CRect(bars.left, changes.top, captionRight, changes.bottom), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  separator(m_rcDraw.bottom - 1);
  dc->SelectObject(oldFont);
}
