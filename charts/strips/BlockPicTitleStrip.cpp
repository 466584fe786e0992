// The picture-menu title strip of a full chart: the period items and their drop-down, the
// previous and next stock, the stock's quote in the free space and the hover tracking.
#include <algorithm>

#include <fmt/format.h>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartPaintUtil.h"
#include <cmath>

#include "core/goods/Goods.h"
#include "core/goods/GoodsFields.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/FieldCell.h"
#include "panels/picmenu/IconMenuItem.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Wnd.h"
#include "skin/fonts/SharedFonts.h"

namespace {

// Text modes of the items whose text the chart draws.
constexpr int kTextPageKind = 1;
constexpr int kTextPeriod = 2;

struct PeriodEntry {
  UINT command;
  const char* text;
  std::int16_t kind;
  std::int16_t sub;
};

// The entries of the "其他" drop-down around the user's minute count.
constexpr PeriodEntry kMinuteEntries[] = {
    {39983, "1分", kChartMinuteBars, 1},
    {39984, "5分", kChartMinuteBars, 5},
    {39985, "15分", kChartMinuteBars, 15},
    {39987, "60分", kChartMinuteBars, 60},
};
constexpr PeriodEntry kLongEntries[] = {
    {39990, "月线", kChartDayBars, 3},
    {39991, "季线", kChartDayBars, 4},
    {39992, "半年线", kChartDayBars, 5},
    {39993, "年线", kChartDayBars, 6},
};

CIconMenuItem* AddEntry(CPicMenu& menu, UINT command, const char* key, const char* text, int placement) {
  auto* item = new CIconMenuItem(command, "BlockPic", key);
  item->m_strCaption = text;
  item->m_nPlacement = placement;
  menu.AddItem(item);
  return item;
}

// The item of a placement (left-aligned 1, after the gap 2), or null.
const CPicMenuItem* ItemOfPlacement(const CPicMenu& menu, int placement) {
  for (const auto& item : menu.Items())
    if (item->m_nPlacement == placement) return item.get();
  return nullptr;
}

// A field of the stock; a given value in its place when value points to one.
void DrawCell(CDC* dc, int id, int field, int left, int top, int right, int bottom, int fontKind, UINT format,
              const std::int64_t* value = nullptr) {
  CFieldCell cell;
  cell.id = static_cast<std::uint32_t>(id);
  cell.fieldId = static_cast<std::int16_t>(field);
  if (value != nullptr) {
    cell.preset.SetValue(*value);
    cell.presetGiven = true;
  }
  cell.fontKind = fontKind;
  cell.textFormat = format;
  cell.SetRect(left, top, right, bottom);
  cell.DrawField(dc, false, true);
}

}  // namespace

void CBlockPic::BuildPicMenu() {
  m_picMenu = std::make_unique<CPicMenu>(this);
  auto* other = new CPicMenuItem("BlockPic", "PicTitleBtnRight");
  other->m_strCaption = "其他";
  other->m_nTextMode = kTextPeriod;
  for (std::int16_t sub : {1, 5, 15, 60, -1}) other->AddChoice(kChartMinuteBars, sub);
  for (std::int16_t sub : {3, 4, 5, 6}) other->AddChoice(kChartDayBars, sub);
  other->m_menu.CreatePopupMenu();
  // The user's own minute count, when it is not one of the listed ones, stands in the order of
  // the minutes.
  const int multi = GetProfileInt("System", "MultiMin", 3);
  bool multiListed = multi == 1 || multi == 5 || multi == 15 || multi == 30 || multi == 60;
  for (const PeriodEntry& e : kMinuteEntries) {
    if (!multiListed && multi < e.sub) {
      other->m_menu.AppendMenu(MF_STRING, 39994, fmt::format("{}分", multi));
      multiListed = true;
    }
    other->m_menu.AppendMenu(MF_STRING, e.command, e.text);
  }
  if (!multiListed) other->m_menu.AppendMenu(MF_STRING, 39994, fmt::format("{}分", multi));
  for (const PeriodEntry& e : kLongEntries) other->m_menu.AppendMenu(MF_STRING, e.command, e.text);
  m_picMenu->AddItem(other);
  AddEntry(*m_picMenu, 39986, "PicTitleBtnMid", "30分", CPicMenuItem::kRightAligned)->AddChoice(kChartMinuteBars, 30);
  AddEntry(*m_picMenu, 39989, "PicTitleBtnMid", "周K", CPicMenuItem::kRightAligned)->AddChoice(kChartDayBars, 2);
  AddEntry(*m_picMenu, 39988, "PicTitleBtnMid", "日K", CPicMenuItem::kRightAligned)->AddChoice(kChartDayBars, 1);
  AddEntry(*m_picMenu, 39982, "PicTitleBtnLeft", "分时", CPicMenuItem::kRightAligned)->AddChoice(kChartIntraday, 0);
  AddEntry(*m_picMenu, 40100, "GoPrevGoods", "", CPicMenuItem::kLeftAligned);
  AddEntry(*m_picMenu, 40101, "GoNextGoods", "", CPicMenuItem::kLeftAfterGap);
  m_picMenu->LoadSkin();
  m_picMenu->FindItem(m_nKind, m_nSubPeriod);
}

LRESULT CBlockPic::OnPicMenuDrawItem(CDC* dc, CPicMenuItem* item) {
  if (dc == nullptr || item == nullptr) return 0;
  dc->SetTextColor(chartpaint::Scheme(57));
  // The items the chart writes read in the face of the menu's own captions.
  CFont* old = dc->SelectObject(SharedFonts().Font(CSharedFonts::kSmallFont));
  if (item->m_nTextMode == kTextPeriod) {
    std::string name = GetPeriodName(m_nKind, m_nSubPeriod);
    if (name == "半年线") name = "半年";
    for (std::size_t at; (at = name.find("钟")) != std::string::npos;) name.erase(at, std::string("钟").size());
    if (item->HasChoice(m_nKind, m_nSubPeriod)) item->m_strCaption = name;
    CRect rc = item->m_rect;
    rc.left += 5;
    dc->DrawText(item->m_strCaption, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  } else if (item->m_nTextMode == kTextPageKind) {
    const bool klinePage = m_pOwnerView != nullptr && m_pOwnerView->GetPageNumber() == 444;
    CRect rc = item->m_rect;
    dc->DrawText(klinePage ? "K" : "分", &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc->SelectObject(old);
  return 0;
}

void CBlockPic::DrawTitleQuote(CDC* dc) {
  if (dc == nullptr || !m_picMenu || GoodsFind(static_cast<SecurityId>(m_nStockId)) == nullptr) return;
  const CPicMenuItem* first = ItemOfPlacement(*m_picMenu, CPicMenuItem::kLeftAligned);
  const CPicMenuItem* second = ItemOfPlacement(*m_picMenu, CPicMenuItem::kLeftAfterGap);
  if (first == nullptr || second == nullptr) return;
  const int c = first->m_rect.right + 2 * chartpaint::kSmallMargin;
  const int d = second->m_rect.right + 2 * chartpaint::kSmallMargin;
  const int top = m_rcPicMenu.top, bottom = m_rcPicMenu.bottom;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const UINT left = DT_LEFT | DT_VCENTER | DT_SINGLELINE, right = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  DrawCell(dc, m_nStockId, -1, c, top, c + 66, bottom, 0, left);
  DrawCell(dc, m_nStockId, -2, c + 66, top, c + 128, bottom, 0, left);
  // The strip holds one line: the change and its percentage sit side by side after the price. A
  // replay shows the price of its clock: the last bar's.
  const std::int64_t* given[3] = {};
  std::int64_t values[3] = {};
  if (m_bInReplay) {
    const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
    const std::int64_t reference = goods->GetRefPrice();
    const std::int64_t price =
        m_nEndValid > m_nFirstValid ? std::llround(GetBarClose(m_nEndValid - 1) * goods->GetPriceDivisor()) : 0;
    values[0] = price;
    values[1] = price != 0 && reference != 0 ? price - reference : 0;
    values[2] = ChangeRatioOf(price, reference);
    for (int i = 0; i < 3; ++i) given[i] = &values[i];
  }
  DrawCell(dc, m_nStockId, 4, d, top, d + 65, bottom, 1, right, given[0]);
  DrawCell(dc, m_nStockId, -120, d + 70, top, d + 130, bottom, 2, right, given[1]);
  DrawCell(dc, m_nStockId, -140, d + 135, top, d + 200, bottom, 2, right, given[2]);
  dc->SetBkMode(oldMode);
}

void CBlockPic::OnTimer(UINT_PTR id) {
  if (id == kPicMenuHoverTimer)
    TrackPicMenuHover();
  else
    CBlockWnd::OnTimer(id);
}

void CBlockPic::TrackPicMenuHover() {
  if (!m_picMenu || GetSafeHwnd() == nullptr) return;
  CPoint p;
  GetCursorPos(&p);
  ScreenToClient(&p);
  bool over = false, changed = false;
  for (const auto& item : m_picMenu->Items()) {
    if (item->m_rect.PtInRect(p)) {
      over = true;
    } else if (item->m_nState != CPicMenuItem::kNormal) {
      item->m_nState = CPicMenuItem::kNormal;
      changed = true;
    }
  }
  if (changed) InvalidateRect(&m_rcPicMenu, FALSE);
  if (!over) KillTimer(kPicMenuHoverTimer);
}
