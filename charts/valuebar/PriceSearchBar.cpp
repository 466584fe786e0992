/*
 * Shows the values of one chart bar in a small floating window. SetBar copies the incoming record
 * into the buffer chosen by its size and asks for a repaint; OnPaint then runs Draw and DrawRows,
 * which decode the buffer chosen by m_nKind at fixed byte offsets. Size and kind are separate
 * choices, so the caller must pass a matching pair: 444 with kind 2, 180 with 3 or 4, 36 with 5,
 * 40 with 13. Hiding the window goes through OnShowWindow, which tells the owner chart unless the
 * hide is part of Resize.
 */
#include "charts/valuebar/PriceSearchBar.h"

#include <cstdio>
#include <cstring>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/valuebar/MyDockContext.h"
#include "core/goods/Goods.h"
#include "core/paint/ValueDraw.h"
#include "core/streams/BinaryUtil.h"
#include "panels/base/BlockWnd.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Image.h"
#include "platform/ui/NewMenu.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr int kSearchChartFont = 2;
constexpr int kSearchTextFont = 3;
constexpr int kLargeFont = 1;
constexpr int kRowsLeft = 13;
constexpr int kRowsTop = 20;
constexpr int kRowsRightMargin = 6;
constexpr int kFloatShares = 505;

// Copies the bytes instead of casting the pointer, since a record may hold a double at an offset
// such as 4 that is not aligned for it. The caller keeps offset plus the size of T within the
// record.
template <typename T>
T At(const std::uint8_t* record, int offset) {
  T v;
  std::memcpy(&v, record + offset, sizeof v);
  return v;
}

// Writes the rows of the bar: a label left in the label font, its value right in the value font.
struct RowWriter {
  CDC* dc;
  CRect row;
  int pitch;
  CFont* labelFont;
  CFont* valueFont;
  // Prices are coloured against this value, and Change measures its percentage from it.
  double reference;
  int divisor;
  int priceFormat;

  CRect Next(const char* label) {
    CRect r = row;
    r.bottom = r.top + pitch;
    row.top += pitch;
    dc->SelectObject(labelFont);
    dc->SetTextColor(chartpaint::Scheme(7));
    dc->DrawText(label, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return r;
  }
  void Text(const char* label, const std::string& text, COLORREF color) {
    const CRect r = Next(label);
    dc->SelectObject(valueFont);
    dc->SetTextColor(color);
    CRect place = r;
    dc->DrawText(text, &place, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  }
  void Price(const char* label, double price) {
    const CRect r = Next(label);
    const int tone = price > reference ? 11 : price < reference ? 13 : 12;
    // The price goes out as a scaled integer: with a divisor of 1000, 12.34 is passed as 12340.
    DrawPriceValue(dc, RoundToInt64(price * divisor), r, chartpaint::Scheme(tone), valueFont, priceFormat, false, false,
                   kRightFormat);
  }
  void Change(const char* label, double price) {
    const CRect r = Next(label);
    // The change is in hundredths of a percent: 10.50 against a reference of 10.00 gives 500,
    // which is 5.00%. A reference of zero or less gives 0 and avoids the division.
    const std::int64_t change = reference > 0 ? RoundToInt64((price / reference - 1) * 10000) : 0;
    // The tone follows the rounded change, so a move too small to show as a percentage gets the
    // neutral colour.
    const int tone = change > 0 ? 11 : change < 0 ? 13 : 12;
    DrawPercentValue(dc, change, r, chartpaint::Scheme(tone), valueFont, valueFont, false, false, kRightFormat);
  }
  void Big(const char* label, double value, int color) {
    const CRect r = Next(label);
    DrawBigNumber(dc, RoundToInt64(value), r, chartpaint::Scheme(color), valueFont, valueFont);
  }
};

// Splits a decimal clock number: 935 gives 9 and 35 and prints as 09:35.
std::string Clock(std::uint32_t hhmm) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u", hhmm / 100 % 100, hhmm % 100);
  return text;
}

}  // namespace

CPriceSearchBar::CPriceSearchBar() = default;

BOOL CPriceSearchBar::CreateBar(CWnd* frame, UINT id) {
  // The size is worked out before the window exists, from the size asked so far and the skin image
  // if LoadSkin has already run; without an image, 100 by 100 is the least.
  const CSize size = CalcFixedLayout(FALSE, TRUE);
  SetBarStyle(CBRS_ALIGN_TOP | CBRS_GRIPPER | CBRS_BORDER_3D | CBRS_FLOAT_MULTI | CBRS_FLYBY | CBRS_TOOLTIPS |
              CBRS_HIDE_INPLACE | CBRS_SIZE_FIXED);
  // Without WS_VISIBLE the bar is created hidden.
  return Create(nullptr, "查价", WS_CHILD, CRect(0, 0, size.cx, size.cy), frame, id);
}

void CPriceSearchBar::EnableDocking(DWORD style) {
  // The context is put in place before the base call so that the base finds this one, whose
  // StartDrag looks at CBRS_SIZE_FIXED.
  if (m_pDockContext == nullptr) m_pDockContext = std::make_unique<CMyDockContext>(this);
  CControlBar::EnableDocking(style);
}

void CPriceSearchBar::LoadSkin() {
  CSkinManager* skin = GetSkinManager();
  // Without a skin manager the image pointers keep their values. Draw calls again on each paint
  // while m_pKLine is null, so a skin that arrives late is still picked up.
  if (skin == nullptr) return;
  m_pHis = skin->GetImage("ValueBar", "PriceSearchHis", "image");
  m_pKLine = skin->GetImage("ValueBar", "PriceSearchK", "image");
  m_pClose = skin->GetImage("ValueBar", "CloseBtn", "image");
}

void CPriceSearchBar::SetOwnerChart(CWnd* chart) { m_hOwner = chart != nullptr ? chart->GetSafeHwnd() : nullptr; }

bool CPriceSearchBar::FollowsChart(const CWnd* chart) const {
  // A null chart does not match, even while no owner is set.
  return chart != nullptr && chart->GetSafeHwnd() == m_hOwner;
}

void CPriceSearchBar::SetCaption(const std::string& caption) {
  m_strCaption = caption;
  if (GetSafeHwnd() != nullptr) {
    SetWindowText(caption);
    Invalidate(FALSE);
  }
}

const CImage* CPriceSearchBar::Background() const {
  // Kinds 2 and 5, the two minute records, share one picture and all other kinds use the other. A
  // missing or empty image comes back as null, so callers have a single case to test.
  const CImage* image = m_nKind == 2 || m_nKind == 5 ? m_pHis : m_pKLine;
  return image != nullptr && !image->IsNull() ? image : nullptr;
}

CSize CPriceSearchBar::GetBackgroundSize() const {
  const CImage* image = Background();
  return image != nullptr ? CSize(image->GetWidth(), image->GetHeight()) : CSize(100, 100);
}

CSize CPriceSearchBar::CalcFixedLayout(BOOL, BOOL) {
  const CSize background = GetBackgroundSize();
  // Each axis is taken by itself: 100 by 100 asked over a background of 160 by 90 gives 160 by
  // 100.
  return CSize(std::max(m_szAsked.cx, background.cx), std::max(m_szAsked.cy, background.cy));
}

void CPriceSearchBar::Resize(int width, int height) {
  // Stored even without a window, so that CreateBar can use it later.
  m_szAsked = CSize(width, height);
  if (GetSafeHwnd() == nullptr) return;
  const CSize size = CalcFixedLayout(FALSE, TRUE);
  CRect window;
  GetWindowRect(&window);
  if (window.Size() == size) return;
  const BOOL shown = IsWindowVisible();
  // Hidden only to be sized: the owner chart is not told.
  m_bResizing = true;
  if (shown) ShowWindow(SW_HIDE);
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The frame lays itself out after the bar has its new size and while the bar is still hidden;
  // the bar then comes back without taking the focus.
  if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent())) frame->RecalcLayout();
  if (shown) ShowWindow(SW_SHOWNOACTIVATE);
  m_bResizing = false;
}

template <std::size_t N>
bool CPriceSearchBar::Keep(std::array<std::uint8_t, N>& kept, const std::uint8_t* record, int size) {
  // A null record, a wrong size or identical bytes leave the buffer as it was and report no
  // change.
  if (record == nullptr || size != static_cast<int>(N) || std::memcmp(kept.data(), record, N) == 0) return false;
  std::memcpy(kept.data(), record, N);
  return true;
}

// The goods pointer is kept and read again at each paint, so it must stay valid until another call
// replaces it.
void CPriceSearchBar::SetBar(int kind, CGoods* goods, double reference, const std::uint8_t* record, int size) {
  // Compared before the members are overwritten below; afterwards the old values would be gone.
  bool changed = kind != m_nKind || goods != m_pGoods || reference != m_dReference;
  const bool newKind = kind != m_nKind;
  m_nKind = kind, m_pGoods = goods, m_dReference = reference;
  switch (size) {
    // The |= form runs Keep even when changed is already true; a short-circuiting || would skip
    // the copy and leave an old record on show.
    case 40: changed |= Keep(m_tick, record, size); break;
    case 444: changed |= Keep(m_minute, record, size); break;
    case 180: changed |= Keep(m_bar, record, size); break;
    case 36: changed |= Keep(m_pastMinute, record, size); break;
    default: break;
  }
  // Another kind may bring a larger or smaller background, so the same asked size is applied
  // again, after m_nKind is set because Background reads it.
  if (newKind) Resize(m_szAsked.cx, m_szAsked.cy);
  if (changed && GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void CPriceSearchBar::OnSize(UINT type, int cx, int cy) {
  CControlBar::OnSize(type, cx, cy);
  const int w = m_pClose != nullptr && !m_pClose->IsNull() ? m_pClose->GetWidth() : 14;
  // The image stacks four button states of equal height, so one state is a quarter of it.
  const int h = m_pClose != nullptr && !m_pClose->IsNull() ? m_pClose->GetHeight() / 4 : 14;
  const int right = cx - GetProfileInt("User", "LineSkipSpace", 3);
  // With a width of 200, a margin of 3 and the 14-pixel fallback, the button spans 183 to 197
  // across and 2 to 16 down.
  m_rcClose = CRect(right - w, 2, right, 2 + h);
}

void CPriceSearchBar::OnPaint() {
  CPaintDC dc(this);
  Draw(&dc);
}

void CPriceSearchBar::Draw(CDC* dc) {
  if (m_pKLine == nullptr) LoadSkin();
  CRect client;
  GetClientRect(&client);
  dc->SetBkMode(TRANSPARENT);
  // The whole client is cleared first: a bar sized larger than its background keeps no rows of an
  // earlier bar beside it.
  dc->FillSolidRect(&client, chartpaint::Scheme(0));
  if (const CImage* image = Background()) image->Draw(dc, 0, 0);
  DrawCloseButton(dc, m_nCloseState);
  // DrawRows dereferences the goods unchecked, so without one the bar shows just its background
  // and button.
  if (m_pGoods == nullptr) return;
  CFont* old = dc->SelectObject(SharedFonts().Font(kSearchTextFont));
  dc->SetTextColor(chartpaint::Scheme(6));
  CRect title(4, 2, m_rcClose.left - 2, kRowsTop - 2);
  dc->DrawText(m_strCaption, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  DrawRows(dc);
  dc->SelectObject(old);
}

void CPriceSearchBar::DrawRows(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  CGoods& goods = *m_pGoods;
  const double floatShares = static_cast<double>(goods.GetFieldValue(kFloatShares));
  RowWriter out{dc,
                CRect(client.left + kRowsLeft, kRowsTop, client.right - kRowsRightMargin, client.bottom),
                21,
                SharedFonts().Font(kSearchTextFont),
                SharedFonts().Font(kSearchChartFont),
                m_dReference,
                goods.GetPriceDivisor(),
                goods.GetPriceFormat()};
  // Serves kinds 2 and 5, which carry the same five values at different offsets. The remainder by
  // 10000 drops any date digits: 2403150935 leaves 935, shown as 09:35.
  const auto intraday = [&](std::uint32_t time, double price, double average, double volume, double amount) {
    out.Text("时间", Clock(time % 10000), chartpaint::Scheme(9));
    out.Price("价格", price);
    out.Price("均价", average);
    out.Change("涨跌幅", price);
    out.Big("成交", volume, 14);
    out.Big("金额", amount, 16);
  };
  const std::uint8_t* r = nullptr;
  switch (m_nKind) {
    case 2:
      r = m_minute.data();
      intraday(At<std::uint32_t>(r, 0), At<double>(r, 8), At<double>(r, 16), At<double>(r, 24), At<double>(r, 32));
      break;
    case 5:
      r = m_pastMinute.data();
      // This record is packed: the doubles start right after the 4-byte time, and the last one
      // read ends at byte 36, the full size of the buffer.
      intraday(At<std::uint32_t>(r, 0), At<double>(r, 4), At<double>(r, 12), At<double>(r, 20), At<double>(r, 28));
      break;
    case 3:
    case 4: {
      r = m_bar.data();
      const std::uint32_t t = At<std::uint32_t>(r, 0);
      char time[32];
      // Kind 4 holds a date, so 20240315 prints as 24/03/15; kind 3 holds day, hour and minute in
      // its low digits, so 2403150935 prints as 15/09:35.
      if (m_nKind == 4)
        std::snprintf(time, sizeof time, "%02u/%02u/%02u", t / 10000 % 100, t / 100 % 100, t % 100);
      else
        std::snprintf(time, sizeof time, "%02u/%02u:%02u", t / 10000 % 100, t / 100 % 100, t % 100);
      out.Text("时间", time, chartpaint::Scheme(9));
      const double close = At<double>(r, 32), volume = At<double>(r, 48);
      out.Price("开盘", At<double>(r, 8));
      out.Price("最高", At<double>(r, 16));
      out.Price("最低", At<double>(r, 24));
      out.Price("收盘", close);
      out.Change("涨跌幅", close);
      out.Big("成交", volume, 14);
      out.Big("金额", At<double>(r, 40), 16);
      if (!goods.IsIndex()) {
        char turnover[32];
        // Volume counts lots here: a lot of 100, a volume of 50,000 and 100,000,000 float shares
        // give 5.00%. Without float shares the row shows 0.00%.
        std::snprintf(turnover, sizeof turnover, "%.02f%%",
                      floatShares > 0 ? goods.GetLotSize() / floatShares * volume * 100 : 0.0);
        out.Text("换手率", turnover, chartpaint::Scheme(12));
      }
      break;
    }
    case 13: {
      r = m_tick.data();
      const std::uint32_t t = At<std::uint32_t>(r, 0);
      char time[32];
      std::snprintf(time, sizeof time, "%02u:%02u:%02u", t / 10000 % 100, t / 100 % 100, t % 100);
      // Must be set before the first row, because Next reads the pitch and the label font as it
      // goes.
      out.pitch = 27;
      out.labelFont = out.valueFont = SharedFonts().Font(kLargeFont);
      const int middle = (client.left + client.right) / 2;
      out.row.right = middle - 4;
      out.Text("时间", time, chartpaint::Scheme(9));
      out.Price("价格", At<double>(r, 8));
      out.Change("涨跌幅", At<double>(r, 8));
      // Starts the second column again at the top: a client 300 wide has its middle at 150, with
      // columns from 13 to 146 and from 154 to 294.
      out.row = CRect(middle + 4, kRowsTop, client.right - kRowsRightMargin, client.bottom);
      out.Big("成交", At<double>(r, 16), 14);
      out.Big("金额", At<double>(r, 24), 16);
      break;
    }
    default: break;
  }
}

void CPriceSearchBar::DrawCloseButton(CDC* dc, int state) {
  m_nCloseState = state;
  if (m_pClose == nullptr || m_pClose->IsNull() || m_rcClose.IsRectEmpty()) return;
  const int h = m_pClose->GetHeight() / 4;
  // The state picks the slice: in an image 64 high, state 2 takes rows 32 to 48.
  m_pClose->TransparentBlt(dc, m_rcClose, CRect(0, state * h, m_pClose->GetWidth(), (state + 1) * h),
                           m_pClose->GetTransparentColor());
}

void CPriceSearchBar::OnMouseMove(UINT, CPoint point) {
  const int state = m_rcClose.PtInRect(point) ? 1 : 0;
  if (state == 1 && !m_bTracking) {
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = GetSafeHwnd();
    m_bTracking = TrackMouseEvent(&track) != FALSE;
  }
  // Painted straight away and just on a change of state, so moves within the button or outside it
  // draw nothing.
  if (state != m_nCloseState) {
    CClientDC dc(this);
    DrawCloseButton(&dc, state);
  }
}

void CPriceSearchBar::OnMouseLeave() {
  m_bTracking = false;
  m_nCloseState = 0;
  Invalidate(FALSE);
}

void CPriceSearchBar::OnLButtonDown(UINT flags, CPoint point) {
  if (m_rcClose.PtInRect(point)) {
    {
      // The inner block releases the device context before HideBar hides the window.
      CClientDC dc(this);
      DrawCloseButton(&dc, 2);
    }
    HideBar();
    return;
  }
  // Elsewhere the press drags the bar by its body.
  CControlBar::OnLButtonDown(flags, point);
}

void CPriceSearchBar::HideBar() {
  // Reset first, so that the button does not look pressed when the bar is shown again.
  m_nCloseState = 0;
  if (GetSafeHwnd() == nullptr) return;
  // Tests the bar's own style bit, since IsWindowVisible would also be false while a parent is
  // hidden. This ShowWindow is what leads to OnShowWindow and the notice to the chart.
  if (GetStyle() & WS_VISIBLE) ShowWindow(SW_HIDE);
  // Its floating frame goes with it.
  if (auto* frame = dynamic_cast<CNewMiniDockFrameWnd*>(GetParent()); frame != nullptr && frame->IsWindowVisible())
    frame->ShowWindow(SW_HIDE);
}

void CPriceSearchBar::OnShowWindow(BOOL show, UINT status) {
  CControlBar::OnShowWindow(show, status);
  // The owner is known by handle alone, so it is checked to be a live window here and to be a
  // CBlockWnd by the cast below.
  if (m_bResizing || show || !IsWindow(m_hOwner)) return;
  if (auto* chart = dynamic_cast<CBlockWnd*>(CWnd::FromHandle(m_hOwner))) chart->OnNotify(UM_VALUEBAR_HIDDEN, 0, 0);
}
