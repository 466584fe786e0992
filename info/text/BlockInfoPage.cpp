#include "info/text/BlockInfoPage.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/streams/TextHelpers.h"
#include "core/util/ColorScheme.h"
#include "platform/base/Encoding.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Messages.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/fonts/SharedFonts.h"
#include "skin/scrollbar/ScrollCode.h"

namespace {

constexpr int kTextFont = CSharedFonts::kTextFont;
constexpr int kMaxCharsPerLine = 80;

}  // namespace

CBlockInfoPage::CBlockInfoPage(IPanelPageNode* node) : CBlockInfoNet(node) {}

int CBlockInfoPage::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockInfoNet::OnCreate(cs) == -1) return -1;
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, static_cast<UINT>(-1));
  return 0;
}

void CBlockInfoPage::OnDestroy() {
  CBlockInfoNet::OnDestroy();
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.DestroyWindow();
}

BOOL CBlockInfoPage::LoadSkin(BOOL reload) {
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.LoadSkin(reload);
  return CBlockInfoNet::LoadSkin(reload);
}

void CBlockInfoPage::SetItem(const CInfoItem& item) {
  CBlockInfoNet::SetItem(item);
  m_wrapped.clear();
  m_nFirstLine = 0;
}

void CBlockInfoPage::Wrap() {
  const char* bytes = GetTextBytes();
  CleanNewsTextGbk(m_wrapped, bytes != nullptr ? std::string(bytes) : std::string(), m_nCharsPerLine);
}

std::string CBlockInfoPage::Line(int i) const { return GbkToUtf8(m_wrapped[static_cast<std::size_t>(i)]); }

void CBlockInfoPage::OnTextReady() { Wrap(); }

void CBlockInfoPage::OnTextProgress(int chunkOffset) {
  const int before = LineCount();
  Wrap();
  if (m_pTextDialog != nullptr || m_bHidden) return;
  const int after = LineCount();
  const int perPage = std::max<int>(m_nLinesPerPage, 1);
  // A later chunk below a page that is already full, with the page count unchanged, shows
  // nothing new: only the scroll bar follows.
  const bool pageFull = before >= m_nFirstLine + perPage;
  const bool samePages = before > 0 && (before - 1) / perPage == (after - 1) / perPage;
  if (!(chunkOffset != 0 && pageFull && samePages) && GetSafeHwnd() != nullptr) Invalidate(FALSE);
  UpdateScrollBar();
}

void CBlockInfoPage::RequestData() {
  if (!IsLive()) return;
  m_wrapped.clear();
  RequestText();
  UpdateScrollBar();
}

void CBlockInfoPage::RecalcLayout() {
  CSharedFonts& fonts = SharedFonts();
  const int charWidth = std::max(fonts.MainCell().width, 1);
  m_nLineHeight = static_cast<std::int16_t>(fonts.Font(kTextFont)->GetHeight() + 2);
  m_nLinesPerPage =
      static_cast<std::int16_t>(std::max((m_rcDraw.Height() - m_nHeaderHeight) / m_nLineHeight - 1, 2));
  const bool bar = m_nLinesPerPage < LineCount() && m_rcDraw.Width() > kBarWidth;
  if (m_scrollBar.GetSafeHwnd() != nullptr) {
    if (bar)
      m_scrollBar.MoveWindow(m_rcDraw.right - kBarWidth, m_rcDraw.top, kBarWidth, m_rcDraw.Height(), FALSE);
    else
      m_scrollBar.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  }
  const bool rewrap = m_bBarShown != static_cast<BOOL>(bar);
  m_bBarShown = bar;
  const int width = m_rcDraw.Width() - (bar ? kBarWidth : 0);
  const int chars = std::clamp(width / charWidth - 4, 1, kMaxCharsPerLine);
  const bool widthChanged = chars != m_nCharsPerLine;
  m_nCharsPerLine = static_cast<std::int16_t>(chars);
  m_nLeftMargin = static_cast<std::int16_t>(std::max((width - chars * charWidth) / 2, charWidth));
  if ((rewrap || widthChanged) && HasText()) Wrap();
  UpdateScrollBar();
}

int CBlockInfoPage::LastPageStart() const {
  const int perPage = std::max<int>(m_nLinesPerPage, 1);
  const int lines = LineCount();
  return lines > 0 ? perPage * ((lines - 1) / perPage) : 0;
}

void CBlockInfoPage::UpdateScrollBar() {
  const bool bar = m_nLinesPerPage < LineCount() && m_rcDraw.Width() > kBarWidth;
  if (bar != static_cast<bool>(m_bBarShown) && !m_rcDraw.IsRectEmpty()) return RecalcLayout();
  m_nMaxFirstLine = static_cast<std::int16_t>(LastPageStart());
  m_nFirstLine = static_cast<std::int16_t>(std::clamp<int>(m_nFirstLine, 0, m_nMaxFirstLine));
  if (m_scrollBar.GetSafeHwnd() == nullptr) return;
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = m_nMaxFirstLine + m_nLinesPerPage - 1;
  info.nPage = static_cast<UINT>(m_nLinesPerPage);
  info.nPos = m_nFirstLine;
  m_scrollBar.SetScrollInfo(&info, TRUE);
}

std::string CBlockInfoPage::PageHeader() const {
  if (m_wrapped.empty()) return {};
  const int perPage = std::max<int>(m_nLinesPerPage, 1);
  return fmt::format("第{}页/共{}页", m_nFirstLine / perPage + 1, (LineCount() - 1) / perPage + 1);
}

void CBlockInfoPage::OnDraw(CDC* dc) {
  CBlockInfoNet::OnDraw(dc);
  if (m_wrapped.empty()) return;
  const COLORREF* scheme = GetColorScheme();
  CFont* old = dc->SelectObject(SharedFonts().Font(kTextFont));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(scheme[kColorText]);
  const int right = m_rcDraw.right - (m_bBarShown ? kBarWidth : 0) - m_nLeftMargin;
  CRect header(m_rcDraw.left, m_rcDraw.top, right, m_rcDraw.top + m_nLineHeight);
  dc->DrawText(PageHeader(), header, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  const int end = std::min<int>(m_nFirstLine + m_nLinesPerPage, LineCount());
  int y = m_rcDraw.top + m_nHeaderHeight;
  for (int i = m_nFirstLine; i < end; ++i, y += m_nLineHeight) {
    CRect line(m_rcDraw.left + m_nLeftMargin, y, right, y + m_nLineHeight);
    dc->DrawText(Line(i), line, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc->SelectObject(old);
}

void CBlockInfoPage::ScrollTo(int line) {
  line = std::clamp(line, 0, static_cast<int>(m_nMaxFirstLine));
  if (line == m_nFirstLine) return;
  m_nFirstLine = static_cast<std::int16_t>(line);
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.SetScrollPos(line, TRUE);
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

BOOL CBlockInfoPage::OnKeyDown(UINT vk) {
  const int perPage = m_nLinesPerPage;
  const int lines = LineCount();
  switch (vk) {
    case VK_PRIOR: ScrollTo(std::max(m_nFirstLine - perPage, 0)); return TRUE;
    case VK_NEXT: ScrollTo(std::min(m_nFirstLine + perPage, LastPageStart())); return TRUE;
    case VK_HOME: ScrollTo(0); return TRUE;
    case VK_END: ScrollTo(LastPageStart()); return TRUE;
    case VK_UP: ScrollTo(std::max(m_nFirstLine - 1, 0)); return TRUE;
    case VK_DOWN: ScrollTo(std::min(m_nFirstLine + 1, std::max(lines - perPage, 0))); return TRUE;
    default: return CBlockInfoNet::OnKeyDown(vk);
  }
}

BOOL CBlockInfoPage::OnMouseWheel(UINT, short delta, int, int) {
  if (!m_bBarShown) return FALSE;
  ScrollTo(m_nFirstLine - delta / 120);
  return TRUE;
}

void CBlockInfoPage::OnVScroll(UINT code, UINT pos, CWnd* bar) {
  if (const std::optional<int> line = ScrollCodeTarget(code, pos, bar, m_nFirstLine, m_nLinesPerPage, m_nMaxFirstLine))
    ScrollTo(*line);
}
