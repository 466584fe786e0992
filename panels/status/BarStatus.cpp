/*
 * Owns the child panels of the status bar and lays them out, feeds them quotes, news and skin
 * changes, and paints the tiled background behind them. SetTickers must come before creation,
 * since OnCreate hands the stored ids to the tickers. From then on a shown ticker holds its own
 * current id, while m_ids remembers those of hidden tickers; SetTickerCount and SaveTickers merge
 * the two.
 */
#include "panels/status/BarStatus.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/paint/DrawHelpers.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"

namespace {
constexpr const char* kStatusSection = "IndexInStatus";
constexpr int kDefaultHeight = 60;
}  // namespace

CBarStatus::CBarStatus() {
  // Registered in the constructor, so the handler is in place before OnCreate makes the children
  // that may send the message.
  OnMessage(UM_PAINT_PARENT_BK, [this](WPARAM w, LPARAM l) { return OnPaintParentBk(w, l); });
}

void CBarStatus::SetTickers(int count, const std::array<int, kTickers>& ids) {
  // A count outside the range becomes 4 rather than the nearest bound, so 1 gives 4 here, whereas
  // SetTickerCount turns 1 into 2.
  m_nCount = count < 2 || count > kTickers ? kTickers : count;
  m_ids = ids;
}

void CBarStatus::SetHost(IStatusBarHost* host) {
  for (CBlockIndexBar& ticker : m_tickers) ticker.SetHost(host);
  m_icon.SetHost(host);
  m_clock.SetHost(host);
}

CSize CBarStatus::CalcFixedLayout(BOOL, BOOL) {
  const bool loaded = m_pBackground != nullptr && !m_pBackground->IsNull();
  return {32767, loaded ? m_pBackground->GetHeight() : kDefaultHeight};
}

BOOL CBarStatus::LoadSkin(BOOL reload) {
  m_pBackground = GetSkinManager()->GetImage("StatusBar", "StatusBarBK", "image");
  m_news.LoadSkin(reload);
  for (CBlockIndexBar& ticker : m_tickers) ticker.LoadSkin(reload);
  return TRUE;
}

int CBarStatus::OnCreate(LPCREATESTRUCT cs) {
  if (CStatusBar::OnCreate(cs) == -1) return -1;
  // Runs before the children exist; the tickers take their image now and skip the repaint because
  // they have no window yet.
  LoadSkin(TRUE);
  m_title.Create(this);
  m_clock.Create(this);
  m_socket.Create(this);
  for (int i = 0; i < kTickers; ++i) {
    m_tickers[i].m_bSeparator = i < kTickers - 1;
    m_tickers[i].Create(this);
  }
  for (CBlockMiniQuote& gauge : m_gauges) gauge.Create(this);
  m_news.Create(this);
  m_icon.Create(this);
  m_gauges[0].SetStock(1, nullptr);
  m_gauges[1].SetStock(1399001, nullptr);
  // Only the first m_nCount tickers receive an id; the remaining ids wait in m_ids until the count
  // grows.
  for (int i = 0; i < m_nCount; ++i) m_tickers[i].SetStock(m_ids[static_cast<std::size_t>(i)], nullptr);
  SetTimer(kTimerNews, 200);
  return 0;
}

void CBarStatus::OnSize(UINT type, int cx, int cy) {
  CStatusBar::OnSize(type, cx, cy);
  CRect r;
  GetClientRect(&r);
  // These windows exist but take no space. The handle tests here and below let a size message pass
  // when a child has not been created yet.
  for (CWnd* hidden : {static_cast<CWnd*>(&m_title), static_cast<CWnd*>(&m_gauges[1]), static_cast<CWnd*>(&m_gauges[0])})
    if (hidden->GetSafeHwnd() != nullptr) hidden->SetWindowPos(nullptr, -1, -1, 0, 0, SWP_NOZORDER);
  m_rcParts = CRect(kPartsLeft, r.top, kPartsRight, r.bottom);
  RecalcParts();
  // The market's time stands right of the news strip, before the alarm icon.
  const int clockLeft = std::max(kPartsRight, static_cast<int>(r.right) - kClockRightInset);
  if (m_clock.GetSafeHwnd() != nullptr) m_clock.SetWindowPos(nullptr, clockLeft, r.top + 10, kClockWidth, 28, SWP_NOZORDER);
  if (m_news.GetSafeHwnd() != nullptr)
    m_news.SetWindowPos(nullptr, kPartsRight, r.top + 10, std::max(0, clockLeft - 4 - kPartsRight), 28, SWP_NOZORDER);
  if (m_socket.GetSafeHwnd() != nullptr)
    m_socket.SetWindowPos(nullptr, r.right - 45, r.bottom - 10, 22, 5, SWP_NOZORDER);
  if (m_icon.GetSafeHwnd() != nullptr) m_icon.SetWindowPos(nullptr, r.right - 75, r.bottom - 17, 20, 14, SWP_NOZORDER);
}

// The span from 11 to 540 gives 529 / 4 = 132 pixels per ticker, so they start at 11, 143, 275 and
// 407, each 131 wide with a one-pixel gap. The split is by kTickers, not by the shown count, so
// the positions stay the same when the count changes.
void CBarStatus::RecalcParts() {
  const int w = m_rcParts.Width() / kTickers;
  for (int i = 0; i < kTickers; ++i) {
    CBlockIndexBar& ticker = m_tickers[i];
    if (ticker.GetSafeHwnd() == nullptr) continue;
    if (m_rcParts.Width() > 0) {
      ticker.m_nBarX = m_rcParts.left + i * w;
      ticker.SetWindowPos(nullptr, ticker.m_nBarX, m_rcParts.top, w - 1, m_rcParts.Height(),
                          SWP_SHOWWINDOW | SWP_NOZORDER);
    } else {
      ticker.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOZORDER);
    }
  }
}

void CBarStatus::InvalidateAll() {
  for (CWnd* part : {static_cast<CWnd*>(&m_title), static_cast<CWnd*>(&m_clock), static_cast<CWnd*>(&m_socket),
                     static_cast<CWnd*>(&m_gauges[0]), static_cast<CWnd*>(&m_gauges[1]), static_cast<CWnd*>(&m_news),
                     static_cast<CWnd*>(&m_icon)})
    if (part->GetSafeHwnd() != nullptr) part->Invalidate(TRUE);
  for (int i = 0; i < m_nCount; ++i)
    if (m_tickers[i].GetSafeHwnd() != nullptr) m_tickers[i].Invalidate(TRUE);
  if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
}

void CBarStatus::SetTickerCount(int count) {
  count = std::clamp(count, 2, kTickers);
  for (int i = 0; i < kTickers; ++i) {
    CBlockIndexBar& ticker = m_tickers[i];
    // Saves the current id before SetStock below can replace it with 0. Going from 4 tickers to 2
    // stores the last two ids, and going back to 4 restores them. m_nCount must still be the old
    // count here, so it is updated only after the loop.
    if (i < m_nCount && ticker.m_nStockId != 0) m_ids[static_cast<std::size_t>(i)] = ticker.m_nStockId;
    ticker.SetStock(i < count ? m_ids[static_cast<std::size_t>(i)] : 0, nullptr);
    ticker.RecalcLayout();
  }
  m_nCount = count;
  RecalcParts();
  InvalidateAll();
}

std::vector<int> CBarStatus::ShownIndexIds() const {
  std::vector<int> ids;
  for (int i = 0; i < m_nCount; ++i)
    if (m_tickers[i].m_nStockId != 0) ids.push_back(m_tickers[i].m_nStockId);
  return ids;
}

void CBarStatus::SaveTickers() const {
  WriteProfileInt(kStatusSection, "Num", m_nCount);
  for (int i = 0; i < kTickers; ++i) {
    const int shown = m_tickers[i].m_nStockId;
    // A hidden ticker holds 0, so its remembered id is written instead. With a count of 2, four
    // index entries are still saved.
    const int id = i < m_nCount && shown != 0 ? shown : m_ids[static_cast<std::size_t>(i)];
    WriteProfileInt(kStatusSection, fmt::format("Index{}", i + 1), id);
  }
}

void CBarStatus::OnInfoPush(const std::string& text, int stockId, int category) {
  m_news.OnInfoPush(text, stockId, category);
}

void CBarStatus::OnQuotesChanged() {
  for (CBlockIndexBar& ticker : m_tickers) ticker.OnQuotesChanged();
  for (CBlockMiniQuote& gauge : m_gauges) gauge.OnQuotesChanged();
}

void CBarStatus::OnSocketNotice(int notice) {
  m_socket.SetState(notice);
  m_news.RequestText();
}

void CBarStatus::OnPaint() {
  CPaintDC dc(this);
  if (!IsWindowVisible() || m_pBackground == nullptr || m_pBackground->IsNull()) return;
  CRect r;
  GetClientRect(&r);
  TileBitmap(&dc, *m_pBackground, r);
}

LRESULT CBarStatus::OnPaintParentBk(WPARAM wParam, LPARAM lParam) {
  auto* dc = reinterpret_cast<CDC*>(wParam);
  const auto* rect = reinterpret_cast<const CRect*>(lParam);
  if (m_pBackground == nullptr || m_pBackground->IsNull() || dc == nullptr || rect == nullptr) return 0;
  // The bar's face is its tiled background: the same tiling, moved to the child's origin.
  CRect r;
  GetClientRect(&r);
  // For a child at (864, 10) the tiling starts at (-864, -10) in the child's own coordinates, so
  // its pattern continues the bar's without a seam.
  r.OffsetRect(-rect->left, -rect->top);
  TileBitmap(dc, *m_pBackground, r);
  return 0;
}

void CBarStatus::OnTimer(UINT_PTR id) {
  if (id == kTimerNews) m_news.Step();
  CStatusBar::OnTimer(id);
}

void CBarStatus::OnDestroy() {
  CStatusBar::OnDestroy();
  KillTimer(kTimerNews);
  // Reads only members, so it does not depend on the child windows still existing.
  SaveTickers();
}
