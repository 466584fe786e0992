#include "panels/titlebar/BlockStockDotTitle.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/DrawHelpers.h"
#include "core/paint/FieldCell.h"
#include "core/streams/Buffer.h"
#include "core/util/ColorScheme.h"
#include "panels/frame/StockPanelShell.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Profile.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/controls/Button.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr int kDotTitleSmallFont = 5;
constexpr int kTitleNameFont = 19;
constexpr unsigned kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr int kF10Page = 666;
constexpr int kDiagnosisPage = 9100;

constexpr const char* kTexts[6] = {"日K", "体检", "F10", "+自选", "", ""};
constexpr const char* kImages[6] = {"BtnLeft", "BtnMid", "BtnMid", "BtnRight", "GoPrevGoods", "GoNextGoods"};

bool IsDiagnosisPage(int page) { return page / 1000 == 9; }

}  // namespace

CBlockStockDotTitle::CBlockStockDotTitle(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = 47;
  m_nFollowFlags = 1;
  m_nBkMode = kBkOwnerPaints;
  for (UINT id = kCmdTitleDayK; id <= kCmdTitleNext; ++id) OnCommandId(id, [this, id] { OnButton(id); });
  OnMessage(UM_WATCHLIST_REMOVE, [this](WPARAM, LPARAM) -> LRESULT {
    OnWatchListRemove();
    return 0;
  });
}

CBlockStockDotTitle::~CBlockStockDotTitle() {
  for (CHoverButton& button : m_buttons)
    if (button.GetSafeHwnd() != nullptr) button.DestroyWindow();
}

int CBlockStockDotTitle::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  const COLORREF* scheme = GetColorScheme();
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    CHoverButton& button = m_buttons[i];
    button.Create(kTexts[i], WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(), this, kCmdTitleDayK + static_cast<UINT>(i));
    button.SetBtnText(kTexts[i], scheme[57], scheme[49], scheme[49]);
    button.SetBtnFont(SharedFonts().Font(kDotTitleSmallFont));
  }
  m_buttons[1].BandingGroup(nullptr, FALSE);
  m_buttons[2].BandingGroup(&m_buttons[1], FALSE);
  LoadSkin(FALSE);
  if (m_pOwnerView != nullptr) {
    const int page = m_pOwnerView->GetPageNumber();
    if (page == kF10Page)
      m_buttons[2].SetBtnCheck(TRUE);
    else if (IsDiagnosisPage(page))
      m_buttons[1].SetBtnCheck(TRUE);
  }
  return 0;
}

BOOL CBlockStockDotTitle::LoadSkin(BOOL reload) {
  CSkinManager* skin = GetSkinManager();
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    CImage* image = skin->GetImage("BlockStockDotTitle", kImages[i], "image");
    if (image != nullptr && !image->IsNull() && m_buttons[i].GetSafeHwnd() != nullptr) m_buttons[i].LoadBitmap(image);
  }
  return CBlockWnd::LoadSkin(reload);
}

void CBlockStockDotTitle::RecalcLayout() {
  if (m_buttons[0].GetSafeHwnd() == nullptr) return;
  const CRect& r = m_rcDraw;
  int widths = 0;
  for (std::size_t i = 0; i < 4; ++i) widths += m_buttons[i].GetBtnWidth();
  int x = r.right - widths - 5;
  const int height = m_buttons[0].GetBtnHeight();
  for (std::size_t i = 0; i < 4; ++i) {
    const int w = m_buttons[i].GetBtnWidth();
    m_buttons[i].MoveWindow(x, r.top + 8, w, height);
    x += w;
  }
  const int w4 = m_buttons[4].GetBtnWidth();
  m_buttons[4].MoveWindow(r.left + 10, r.top + (r.Height() - m_buttons[4].GetBtnHeight()) / 2, w4,
                          m_buttons[4].GetBtnHeight());
  m_buttons[5].MoveWindow(r.left + w4 + 145, r.top + (r.Height() - m_buttons[5].GetBtnHeight()) / 2,
                          m_buttons[5].GetBtnWidth(), m_buttons[5].GetBtnHeight());
}

CStockTitleMetrics CBlockStockDotTitle::Metrics(const CRect& rect, int cy, int prevButtonWidth) {
  CStockTitleMetrics m{};
  m.H = std::max(20, cy);
  m.y0 = rect.top + (rect.Height() - cy) / 2;
  m.y1 = m.y0 + m.H;
  m.x0 = rect.left + prevButtonWidth + 16;
  m.B = rect.top + 10 + m.H;
  return m;
}

void CBlockStockDotTitle::DrawQuoteItem(CDC* dc, int x, int y, int right, int bottom, const char* label, int fieldId) {
  // A row whose bottom lies above its top is centred between the two.
  const int top = std::min(y, bottom);
  const int low = std::max(y, bottom);
  CFont* old = dc->SelectObject(SharedFonts().Font(kDotTitleSmallFont));
  const int labelWidth = dc->GetTextExtent(label).cx;
  dc->SetTextColor(GetColorScheme()[3]);
  CRect labelRect(x, top, x + labelWidth, low);
  dc->DrawText(label, &labelRect, DT_VCENTER | DT_SINGLELINE);
  dc->SelectObject(old);
  CFieldCell cell;
  cell.id = static_cast<std::uint32_t>(m_nStockId);
  cell.fieldId = static_cast<std::int16_t>(fieldId);
  cell.fontKind = 2;
  cell.textFormat = kCellFormat;
  cell.SetRect(x + labelWidth, top, right, low);
  cell.DrawField(dc, false, true);
}

void CBlockStockDotTitle::OnDraw(CDC* dc) {
  CBlockWnd::OnDraw(dc);
  if (m_pGoods == nullptr) return;
  dc->SetBkMode(TRANSPARENT);
  CFont* old = dc->SelectObject(SharedFonts().Font(kTitleNameFont));
  const int cy = dc->GetTextExtent(m_pGoods->GetName()).cy;
  dc->SelectObject(old);
  const CRect& r = m_rcDraw;
  const int w4 = m_buttons[4].GetSafeHwnd() != nullptr ? m_buttons[4].GetBtnWidth() : 0;
  const int w5 = m_buttons[5].GetSafeHwnd() != nullptr ? m_buttons[5].GetBtnWidth() : 0;
  const CStockTitleMetrics m = Metrics(r, cy, w4);
  const int p = m.x0 + 140 + w5;
  struct Cell {
    CRect rect;
    int fieldId;
    int fontKind;
    bool cellFormat;
  };
  const Cell cells[] = {
      {CRect(m.x0, m.y0, m.x0 + 70, m.y1), -1, 1, true},
      {CRect(m.x0 + 70, m.y0, m.x0 + 120, m.y1), -2, 2, true},
      {CRect(p, m.y0, p + 65, m.y1), 4, 1, false},
      {CRect(p + 75, m.y0 - 8, p + 130, m.y1 - 8), -120, 2, false},
      {CRect(p + 75, m.y0 + 8, p + 130, m.y1 + 8), -140, 2, false},
  };
  for (const Cell& c : cells) {
    CFieldCell cell;
    cell.id = static_cast<std::uint32_t>(m_nStockId);
    cell.fieldId = static_cast<std::int16_t>(c.fieldId);
    cell.fontKind = c.fontKind;
    cell.textFormat = kCellFormat;
    cell.SetRect(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
    cell.DrawField(dc, false, c.cellFormat);
  }
  const int q = m.x0 + 320;
  struct Item {
    int row;
    const char* label;
    int fieldId;
    int from, to;
  };
  static constexpr Item kItems[] = {
      {10, "开盘: ", 1, 0, 90},       {10, "最高: ", 2, 90, 180},    {10, "总手: ", 500, 180, 270},
      {10, "均价: ", -101, 270, 360}, {65, "昨收: ", 0, 0, 90},      {65, "最低: ", 3, 90, 180},
      {65, "换手: ", -162, 180, 270}, {65, "金额: ", 501, 270, 360}, {65, "净流: ", -165, 360, 510},
  };
  for (const Item& item : kItems)
    DrawQuoteItem(dc, q + item.from, r.top + item.row, q + item.to, m.B, item.label, item.fieldId);
  const int u = GetProfileInt("User", "LineSkipSpace", 3);
  const COLORREF* scheme = GetColorScheme();
  DrawEdgeLine(dc, CRect(r.left + u, r.top, r.right - u, r.bottom - 1), scheme[50], scheme[51], 1);
}

BOOL CBlockStockDotTitle::SetStock(int stockId, const CBoard* board) {
  CBlockWnd::SetStock(stockId, board);
  const SecurityId id = static_cast<SecurityId>(stockId);
  SetWatchText(InWatchList(id));
  if (m_buttons[1].GetSafeHwnd() != nullptr) m_buttons[1].EnableWindow(IsAShareId(id));
  if (m_buttons[2].GetSafeHwnd() != nullptr) m_buttons[2].EnableWindow(IsNotSectorBoardId(id));
  m_pGoods = GoodsFind(id);
  return TRUE;
}

void CBlockStockDotTitle::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  if (BoardsChangedNotice(message, wParam)) SetWatchText(InWatchList(static_cast<std::uint32_t>(m_nStockId)));
  CBlockWnd::OnNotify(message, wParam, lParam);
}

void CBlockStockDotTitle::SetWatchText(bool inList) {
  const COLORREF* scheme = GetColorScheme();
  SetWatchButtonText(m_buttons[3], inList, scheme[57], scheme[49]);
}

void CBlockStockDotTitle::OnQuotesChanged() {
  if (m_pGoods == nullptr || m_pGoods->changedFlag == 0 || GetSafeHwnd() == nullptr) return;
  Invalidate();
  UpdateWindow();
}

BOOL CBlockStockDotTitle::BuildContextMenu(CMenu* menu, int x, int y) {
  if (g_bLayoutEdit) menu->AppendMenu(MF_STRING, kCmdTitleMiddleCaption, "中间按钮显示");
  return CBlockWnd::BuildContextMenu(menu, x, y);
}

BOOL CBlockStockDotTitle::OnUpdateCmdUI(CCmdUI* cmdUI) {
  if (cmdUI->m_nID == kCmdTitleMiddleCaption) {
    cmdUI->Enable(TRUE);
    return TRUE;
  }
  return CBlockWnd::OnUpdateCmdUI(cmdUI);
}

BOOL CBlockStockDotTitle::OnMenuCommand(UINT id, int arg) {
  if (id != kCmdTitleMiddleCaption) return CBlockWnd::OnMenuCommand(id, arg);
  std::string text = "微评";
  if (StockPanelShell().EditLine(this, "设置中间按钮显示名称", "请输入按钮显示名称", text)) m_strMiddleCaption = text;
  return TRUE;
}

void CBlockStockDotTitle::PostToView(UINT vk) {
  CWnd* view = m_pOwnerView != nullptr ? m_pOwnerView->GetViewWnd() : nullptr;
  if (view != nullptr) view->PostMessage(WM_KEYDOWN, vk, 0);
}

void CBlockStockDotTitle::OnButton(UINT id) {
  const int page = m_pOwnerView != nullptr ? m_pOwnerView->GetPageNumber() : 0;
  switch (id) {
    case kCmdTitleDayK: {
      const std::string path =
          ProgramFile(fmt::format("L2Charts\\{}\\{}.CHT", GetChartFolder(static_cast<SecurityId>(m_nStockId)), 455));
      StockPanelShell().OpenPage(path, m_nStockId, &m_board, true);
      break;
    }
    case kCmdTitleDiagnosis:
      if (IsDiagnosisPage(page)) return;
      m_buttons[1].SetBtnCheck(TRUE);
      StockPanelShell().PostToMainWindow(UM_OPEN_STOCK_PAGE, kDiagnosisPage, m_nStockId);
      break;
    case kCmdTitleF10:
      if (page == kF10Page) return;
      m_buttons[2].SetBtnCheck(TRUE);
      PostToView(VK_F10);
      break;
    case kCmdTitleWatch: ShowWatchListTip(); break;
    case kCmdTitlePrev: PostToView(VK_PRIOR); break;
    case kCmdTitleNext: PostToView(VK_NEXT); break;
    default: break;
  }
}

void CBlockStockDotTitle::ShowWatchListTip() {
  if (OfferWatchList(static_cast<std::uint32_t>(m_nStockId), m_buttons[3], this)) SetWatchText(true);
}

void CBlockStockDotTitle::OnWatchListRemove() {
  if (StockPanelShell().WatchListAddRemove(static_cast<std::uint32_t>(m_nStockId), true) != 0) SetWatchText(false);
}

int CBlockStockDotTitle::LoadState(CBuffer& buffer, int key) {
  if (CBlockWnd::LoadState(buffer, key) != 0) return -1;
  try {
    const std::uint16_t version = buffer.ReadShort();
    if (version >= 1) buffer.ReadString(m_strMiddleCaption);
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -1;
  }
  return 0;
}

void CBlockStockDotTitle::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  buffer.WriteShort(1);
  buffer.WriteString(m_strMiddleCaption);
}
