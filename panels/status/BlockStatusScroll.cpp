#include "panels/status/BlockStatusScroll.h"

#include <algorithm>

#include "core/streams/Buffer.h"
#include "core/util/ColorScheme.h"
#include "core/util/ShellHelpers.h"
#include "panels/status/StatusNews.h"
#include "platform/base/Encoding.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {
constexpr int kScrollListFont = 3;
constexpr int kScrollSmallFont = 5;

int WidthOf(const CImage* image) { return image != nullptr && !image->IsNull() ? image->GetWidth() : 0; }
}  // namespace

CBlockStatusScroll::CBlockStatusScroll() : CBlockWnd(nullptr) {}

void CBlockStatusScroll::WriteFocusRequest(CBuffer& out, int stockId) {
  out.WriteInt(10);
  out.WriteInt(static_cast<std::uint32_t>(stockId));
  out.WriteShort(kFocusNews);
  out.WriteShort(5);
  out.WriteShort(0);
}

void CBlockStatusScroll::WriteAddressRequest(CBuffer& out, const std::string& link) {
  const std::string address = UrlEncode(Utf8ToGbk(link.substr(0, link.find('#'))));
  out.WriteInt(static_cast<std::uint32_t>(4 + 2 + 2 + address.size()));
  out.WriteInt(0);
  out.WriteShort(kNewsByAddress);
  out.WriteString(address);
}

BOOL CBlockStatusScroll::LoadSkin(BOOL reload) {
  CSkinManager* skin = GetSkinManager();
  m_pLeftCap = skin->GetImage("StatusBar", "BlockScrollL", "image");
  m_pMiddle = skin->GetImage("StatusBar", "BlockScrollM", "image");
  m_pRightCap = skin->GetImage("StatusBar", "BlockScrollR", "image");
  return CBlockWnd::LoadSkin(reload);
}

BOOL CBlockStatusScroll::OnSetCursor(CWnd*, UINT, UINT) {
  SetCursor(LoadStandardCursor(IDC_HAND));
  return TRUE;
}

void CBlockStatusScroll::RequestText() {
  m_items.clear();
  CBuffer request;
  WriteFocusRequest(request, m_nStockId);
  StatusNewsSource().QueueRequest(request);
  LayoutItems();
}

void CBlockStatusScroll::Refresh() {
  RequestText();
  LayoutItems();
  if (GetSafeHwnd() == nullptr) return;
  Invalidate(FALSE);
  UpdateWindow();
}

void CBlockStatusScroll::RecalcLayout() {
  CBlockWnd::RecalcLayout();
  if (!m_rcClient.IsRectEmpty()) LayoutItems();
}

void CBlockStatusScroll::LayoutWidths(const std::vector<int>& widths, int stripWidth) {
  m_starts.clear();
  m_ends.clear();
  int c = stripWidth / 2;
  for (int w : widths) {
    m_starts.push_back(static_cast<std::uint16_t>(c));
    c += w;
    m_ends.push_back(static_cast<std::uint16_t>(c));
    c += kGap;
  }
  m_nCycle = std::max(c, stripWidth);
  if (m_nOffset > m_nCycle) m_nOffset = 0;
}

void CBlockStatusScroll::LayoutItems() {
  std::vector<int> widths;
  if (GetSafeHwnd() != nullptr && !m_items.empty()) {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(SharedFonts().Font(kScrollListFont));
    for (const NewsItem& item : m_items) widths.push_back(dc.GetTextExtent(item.title).cx);
    dc.SelectObject(old);
  } else {
    widths.assign(m_items.size(), 0);
  }
  LayoutWidths(widths, m_rcClient.Width());
}

void CBlockStatusScroll::Step() {
  if (!m_bScrolling || m_nPause.load() > 0) return;
  m_nOffset += kStep;
  if (m_nOffset >= m_nCycle) m_nOffset -= m_nCycle;
  if (GetSafeHwnd() == nullptr) return;
  Invalidate(FALSE);
  UpdateWindow();
}

void CBlockStatusScroll::OnDraw(CDC* dc) {
  if (!IsWindowVisible()) return;
  CBlockWnd::OnDraw(dc);
  const CRect& r = m_rcDraw;
  const int leftW = WidthOf(m_pLeftCap);
  const int rightW = WidthOf(m_pRightCap);
  if (m_pMiddle != nullptr && !m_pMiddle->IsNull())
    m_pMiddle->StretchBlt(dc, CRect(r.left + leftW, r.top, r.right - rightW, r.bottom),
                          CRect(0, 0, m_pMiddle->GetWidth(), r.Height()));

  CFont* old = dc->SelectObject(SharedFonts().Font(kScrollSmallFont));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetColorScheme()[6]);
  const int width = r.Width();
  auto drawAt = [&](std::size_t i, int a) {
    CRect text(m_starts[i] - a, r.top, r.right, r.bottom);
    dc->DrawText(m_items[i].title, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  };
  const std::size_t n = std::min(m_items.size(), m_starts.size());
  int filled = 0;
  bool first = true;
  std::size_t i = 0;
  int a = m_nOffset;
  for (; i < n && filled < width; ++i) {
    if (m_ends[i] + 16 <= a) continue;
    drawAt(i, a);
    filled += first ? m_ends[i] - a + kGap : m_ends[i] - m_starts[i] + kGap;
    first = false;
  }
  if (i == n && filled < width) {
    a = m_nOffset - m_nCycle;
    first = true;
    for (std::size_t j = 0; j < n && filled < width; ++j) {
      drawAt(j, a);
      filled += m_ends[j] - m_starts[j] + kGap + (first ? width / 2 : 0);
      first = false;
    }
  }
  dc->SelectObject(old);

  if (leftW > 0) m_pLeftCap->StretchBlt(dc, CRect(0, 0, leftW, r.Height()), CRect(0, 0, leftW, r.Height()));
  if (rightW > 0)
    m_pRightCap->StretchBlt(dc, CRect(r.right - rightW, 0, r.right, r.Height()), CRect(0, 0, rightW, r.Height()));
}

int CBlockStatusScroll::HitItem(int x) const {
  int p = x + m_nOffset - m_rcClient.left;
  if (m_nCycle > 0 && p >= m_nCycle) p -= m_nCycle;
  const std::size_t n = std::min(m_items.size(), m_starts.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (p < m_starts[i]) return -1;
    if (p < m_ends[i]) return static_cast<int>(i);
  }
  return -1;
}

void CBlockStatusScroll::OnLButtonUp(UINT, int x, int) {
  const int hit = HitItem(x);
  if (hit < 0) return;
  CBuffer request;
  WriteAddressRequest(request, m_items[static_cast<std::size_t>(hit)].link);
  StatusNewsSource().QueueRequest(request);
}

void CBlockStatusScroll::OnInfoPush(const std::string& text, int, int category) {
  if (category != kFocusNews && category != kNewsByAddress) return;
  const CNewsList list = StatusNewsSource().ReadNewsList(text);
  if (category == kFocusNews) {
    const std::size_t n = std::min(list.titles.size(), list.links.size());
    for (std::size_t i = 0; i < n; ++i) m_items.push_back({0, list.titles[i], list.links[i], 0, 0});
    LayoutItems();
    return;
  }
  const std::size_t n = std::min(list.titles.size(), list.contents.size());
  StatusNewsSource().ShowText(n > 0 ? list.titles[n - 1] : std::string(), n > 0 ? list.contents[n - 1] : std::string());
}
