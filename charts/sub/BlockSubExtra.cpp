// The extra sub-chart: its source and period buttons, their menus and its record.
#include "charts/sub/BlockSubExtra.h"

#include <algorithm>
#include <vector>

#include "charts/paint/ChartPaintUtil.h"
#include "charts/pic/ChartHost.h"
#include "charts/sub/BlockSubIndex.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/streams/Buffer.h"
#include "core/streams/BufferNumbers.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "skin/fonts/SharedFonts.h"

namespace {
constexpr std::uint16_t kExtraRecordVersion = 1;
constexpr int kExtraDayBars = 100;
// Pixels that must stay free beside the title for it to be centred.
constexpr int kExtraTextSpare = 2;
const char* const kExtraButtonLabels[4] = {"股", "周", "日", "分"};

// The stock record's linked A or H share; 0 without one.
std::uint32_t LinkedShareOf(int stockId) {
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(stockId));
  return goods != nullptr ? goods->ahLink : 0;
}

CPoint MousePosition() {
  CPoint at;
  GetCursorPos(&at);
  return at;
}
}  // namespace

CBlockSubExtra::CBlockSubExtra(IPanelPageNode* node) : CBlockSubMinute(node) {
  m_nType = kType;
  m_strShortCaption = "附";
  m_strCaption = "附图";
  m_strText = "附图走势";
}

void CBlockSubExtra::ResetContent() {
  if (IsIntraday()) {
    m_nVisible = GetMinutesPerDay();
    m_bAxisRight = 0;
    m_bSecondAxis = 1;
    m_bTimeAxis = 0;
  } else {
    m_nVisible = kExtraDayBars;
    m_bAxisRight = 1;
    m_bSecondAxis = 0;
    m_bTimeAxis = 1;
  }
  MakeSubPanes(m_nVisible);
}

void CBlockSubExtra::RecalcLayout() {
  CBlockPic::RecalcLayout();
  // Cleared before the early return, so an empty client leaves no button to draw or click.
  m_rcButtons.fill(CRect());
  if (m_rcClient.IsRectEmpty()) return;
  const int h = m_nTitleHeight;
  const int w = m_rcClient.Width() - 10 * SharedFonts().MainCell().width;
  // The buttons are squares of the title height, and ten character widths are kept for the title.
  // With h = 20, a remaining w of 81 gives four buttons, 41 gives two ("股" and "周") and 40 gives
  // none.
  const int count = h <= 0 ? 0 : w > 4 * h ? 4 : w > 2 * h ? 2 : 0;
  int right = m_rcClient.right;
  for (int i = 0; i < count; ++i) {
    m_rcButtons[static_cast<std::size_t>(i)] = CRect(right - h, m_rcClient.top, right, m_rcClient.top + h);
    right -= h;
  }
  FitBarsToPlot();
}

int CBlockSubExtra::TargetOf(int givenStock) const {
  switch (m_nSource) {
    case kMarketIndex: return CBlockSubIndex::MarketIndexOf(givenStock);
    case kOtherStock: return m_nOtherStock;
    case kLinkedShare: {
      const std::uint32_t linked = LinkedShareOf(givenStock);
      // A stock without a linked share shows itself rather than nothing.
      return linked != 0 ? static_cast<int>(linked) : givenStock;
    }
    default: return givenStock;
  }
}

BOOL CBlockSubExtra::SetStock(int stockId, const CBoard* board) {
  const int target = TargetOf(stockId);
  if (target != m_nStockId) CBlockPic::SetStock(target, board);
  if (m_nSource == kLinkedShare) {
    // The label follows the market of the stock really shown, so a Hong Kong stock shown for want
    // of a link reads "H股".
    m_strText = IsHongKongId(static_cast<SecurityId>(target)) ? "H股" : "A股";
  } else {
    const CGoods* goods = GoodsFind(static_cast<SecurityId>(target));
    m_strText = goods != nullptr ? goods->GetName() : std::string();
  }
  // The stock as given is kept, not the target, because ChooseSource resolves it again under
  // another source.
  m_nGivenStock = stockId;
  return TRUE;
}

int CBlockSubExtra::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  const int result = LoadVersionedState(buffer, key, version);
  if (result < 0) return result;
  try {
    // Read in the order SaveState writes them, after the version word.
    m_nKind = buffer.ReadShort();
    m_nSubPeriod = static_cast<std::int16_t>(buffer.ReadShort());
    m_nSource = buffer.ReadByte();
    m_nOtherStock = ReadI32(buffer);
  } catch (const CStreamError& e) {
    // Data that ends early is reported as -1; other stream errors go on to the caller.
    if (!e.IsShortData()) throw;
    return -1;
  }
  // Comes after the fields, since the bar count and the axes depend on the loaded period.
  ResetContent();
  return result;
}

void CBlockSubExtra::SaveState(CBuffer& buffer, int key) {
  // The panel record is written by CBlockWnd directly, since CBlockSubMinute's SaveState would put
  // its own version word before this one.
  CBlockWnd::SaveState(buffer, key);
  buffer.WriteShort(kExtraRecordVersion);
  buffer.WriteShort(m_nKind);
  buffer.WriteShort(static_cast<std::uint16_t>(m_nSubPeriod));
  buffer.WriteByte(m_nSource);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nOtherStock));
}

void CBlockSubExtra::DrawTextLine(CDC* dc) {
  const CRect band = TextBand();
  if (dc == nullptr || band.IsRectEmpty()) return;
  const int saved = dc->SaveDC();
  FillTextBand(dc, band);
  CPen pen(PS_SOLID, 1, chartpaint::Scheme(43));
  CRect text = band;
  for (std::size_t i = 0; i < m_rcButtons.size(); ++i) {
    CRect button = m_rcButtons[i];
    if (button.IsRectEmpty()) continue;
    dc->DrawText(kExtraButtonLabels[i], &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(button.left - 1, band.top);
    dc->LineTo(button.left - 1, band.bottom);
    dc->SelectObject(old);
    // Buttons run from right to left, so this ends at the leftmost divider and leaves the title
    // the room before it.
    text.right = std::min(text.right, button.left - 1);
  }
  const std::string title = m_strText + " " + GetPeriodName(m_nKind, m_nSubPeriod);
  // A title that does not fit starts at the left, so its beginning stays readable; centred, it
  // would lose both ends.
  const bool fits = dc->GetTextExtent(title).cx + kExtraTextSpare <= text.Width();
  dc->DrawText(title, &text, (fits ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  RuleTextBand(dc, band);
  dc->RestoreDC(saved);
}

void CBlockSubExtra::OnLButtonUp(UINT flags, int x, int y) {
  for (std::size_t i = 0; i < m_rcButtons.size(); ++i)
    if (!m_rcButtons[i].IsRectEmpty() && m_rcButtons[i].PtInRect(CPoint(x, y))) {
      // A button click takes the command path, so OnMenuCommand holds the one action for each
      // button; the base handler still gets the release.
      OnMenuCommand(kCmdButton + static_cast<UINT>(i), 0);
      break;
    }
  CBlockPic::OnLButtonUp(flags, x, y);
}

void CBlockSubExtra::PopSourceMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kCmdSource + kSameStock, "与主图相同");
  menu.AppendMenu(MF_STRING, kCmdSource + kMarketIndex, "对应指数");
  // The linked share is offered where the given stock has one, and its label names the other
  // market.
  if (LinkedShareOf(m_nGivenStock) != 0)
    menu.AppendMenu(MF_STRING, kCmdSource + kLinkedShare,
                    IsHongKongId(static_cast<SecurityId>(m_nGivenStock)) ? "对应A股" : "对应H股");
  menu.AppendMenu(MF_STRING, kCmdSource + kOtherStock, "其它股票...");
  const CPoint at = MousePosition();
  menu.TrackPopupMenu(TPM_LEFTBUTTON, at.x, at.y, AfxGetMainWnd());
  menu.DestroyMenu();
}

void CBlockSubExtra::PopPeriodMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  AppendPeriodItems(menu, false);
  const CPoint at = MousePosition();
  menu.TrackPopupMenu(TPM_LEFTBUTTON, at.x, at.y, AfxGetMainWnd());
  menu.DestroyMenu();
}

// Choosing another stock can matter even when that source is already set, so the old pick is
// compared too. A failed pick, or one of several stocks, keeps the previous stock, yet the source
// still switches.
void CBlockSubExtra::ChooseSource(std::uint8_t source) {
  const int oldOther = m_nOtherStock;
  const bool changed = source != m_nSource;
  m_nSource = source;
  if (source == kOtherStock) {
    std::vector<int> ids;
    if (ChartHost().PickStocks(this, ids) && ids.size() == 1) m_nOtherStock = ids.front();
  }
  if (!changed && !(m_nSource == kOtherStock && m_nOtherStock != oldOther)) return;
  // The given stock goes through SetStock once more so that TargetOf applies the new source.
  SetStock(m_nGivenStock, &m_board);
  ResetForPeriod();
  Refresh();
  RecalcLayout();
  Repaint();
}

BOOL CBlockSubExtra::OnMenuCommand(UINT id, int) {
  switch (id) {
    case kCmdButton: PopSourceMenu(); return TRUE;
    case kCmdButton + 1: PopPeriodMenu(); return TRUE;
    case kCmdButton + 2: SetPeriod(kChartDayBars, 1); return TRUE;
    case kCmdButton + 3: SetPeriod(kChartIntraday, 0); return TRUE;
    default: break;
  }
  // Source commands run from 56011 to 56014; 56014 - 56011 = 3 selects kLinkedShare.
  if (id >= kCmdSource && id <= kCmdSource + kLinkedShare) {
    ChooseSource(static_cast<std::uint8_t>(id - kCmdSource));
    return TRUE;
  }
  if (id >= 39981 && id <= 39993) {
    const auto [kind, sub] = CommandToPeriod(id);
    SetPeriod(static_cast<std::int16_t>(kind), sub);
    return TRUE;
  }
  return FALSE;
}

BOOL CBlockSubExtra::OnUpdateCmdUI(CCmdUI* cmdUI) {
  const UINT id = cmdUI->m_nID;
  // -1 marks a command that is not handled here and goes to the base; 0 and 1 are the unchecked
  // and checked states.
  int check = -1;
  if (id >= kCmdSource && id <= kCmdSource + kLinkedShare) {
    check = m_nSource == id - kCmdSource ? 1 : 0;
  } else if (id >= 39981 && id <= 39993) {
    const auto [kind, sub] = CommandToPeriod(id);
    // 39981 is checked by kind alone; the others need both kind and sub-period to match.
    check = id == 39981 ? m_nKind == kChartTicks : kind == m_nKind && sub == m_nSubPeriod;
  }
  if (check < 0) return CBlockSubMinute::OnUpdateCmdUI(cmdUI);
  cmdUI->Enable(TRUE);
  cmdUI->SetCheck(check);
  return TRUE;
}
