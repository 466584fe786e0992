#include "info/text/BlockTextView.h"

#include <algorithm>

#include <QString>

#include "core/streams/TextHelpers.h"
#include "core/util/ColorScheme.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/Messages.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"
#include "skin/scrollbar/ScrollCode.h"

namespace {

constexpr int kTextTitleFont = 13;
constexpr int kTextListFont = CSharedFonts::kTextFont;
constexpr int kColorTitleBack = 46;
constexpr int kColorTextBack = 47;

// The cell of "我" in the font.
int CharHeight(CFont* font) { return font != nullptr ? font->GetHeight() : 0; }
int CharWidth(CFont* font) { return font != nullptr ? std::max(font->GetTextWidth(QStringLiteral("我")), 1) : 1; }

}  // namespace

CBlockTextView::CBlockTextView(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = 40;
  const COLORREF* scheme = GetColorScheme();
  m_pTitleFont = SharedFonts().Font(kTextTitleFont);
  m_pBodyFont = SharedFonts().Font(kTextListFont);
  m_crTitle = scheme[kColorText];
  m_crTitleBack = scheme[kColorTitleBack];
  m_crBody = scheme[kColorText];
  m_crBack = scheme[kColorTextBack];
}

CBlockTextView::~CBlockTextView() = default;

int CBlockTextView::LineSkip() const { return GetProfileInt("User", "LineSkipSpace", 3); }

int CBlockTextView::OnCreate(LPCREATESTRUCT cs) {
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, static_cast<UINT>(-1));
  m_bBarShown = TRUE;
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  Wrap();
  return 0;
}

void CBlockTextView::OnDestroy() {
  CBlockWnd::OnDestroy();
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.DestroyWindow();
}

BOOL CBlockTextView::LoadSkin(BOOL reload) {
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.LoadSkin(reload);
  return CBlockWnd::LoadSkin(reload);
}

// Setters

void CBlockTextView::SetTitle(const std::string& title, CFont* font, const COLORREF& colour,
                              const COLORREF& backColour, UINT format) {
  m_strTitle = title;
  if (font != nullptr) m_pTitleFont = font;
  m_crTitle = colour;
  m_crTitleBack = backColour;
  m_nTitleFormat = format;
  m_bShowGroupImages = FALSE;
  RecalcLayout();
}

void CBlockTextView::SetText(const std::string& text, CFont* font, const COLORREF& colour, const COLORREF& backColour,
                             BOOL breakAtNewline) {
  m_strText = text;
  if (font != nullptr) m_pBodyFont = font;
  m_crBody = colour;
  m_crBack = backColour;
  m_bBreakAtNewline = breakAtNewline;
  m_bShowGroupImages = FALSE;
  RecalcLayout();
}

void CBlockTextView::SetLines(const std::vector<CTextLine>& lines, CFont* bodyFont, const COLORREF& bodyColour,
                              CFont* noteFont, const COLORREF& noteColour, const COLORREF& backColour,
                              BOOL showGroupImages) {
  m_groups.clear();
  m_groupLines.clear();
  if (bodyFont != nullptr) m_pBodyFont = bodyFont;
  m_crBody = bodyColour;
  m_pNoteFont = noteFont;
  m_crNote = noteColour;
  m_crBack = backColour;
  m_bShowGroupImages = showGroupImages;
  if (lines.empty()) return;
  for (std::size_t i = 0; i < lines.size(); ++i) m_groups[static_cast<int>(i)] = lines[i];
  RecalcLayout();
}

void CBlockTextView::SetTitleColours(const COLORREF& colour, const COLORREF& backColour) {
  m_crTitle = colour;
  m_crTitleBack = backColour;
}

void CBlockTextView::SetBodyColours(const COLORREF& colour, const COLORREF& backColour) {
  m_crBody = colour;
  m_crBack = backColour;
}

void CBlockTextView::SetBodyColoursEx(const COLORREF& colour, const COLORREF& noteColour, const COLORREF& backColour) {
  m_crBody = colour;
  m_crNote = noteColour;
  m_crBack = backColour;
}

void CBlockTextView::SetListMode(int mode, int noteWidth) {
  m_nListMode = static_cast<std::uint8_t>(mode);
  m_nNoteWidth = noteWidth;
}

void CBlockTextView::SetPadding(int spacing, int left, int right, int top, int bottom) {
  m_nSpacing = spacing;
  m_nInsetLeft = left;
  m_nInsetRight = right;
  m_nInsetTop = top;
  m_nInsetBottom = bottom;
}

void CBlockTextView::SetLineImage(CImage* image) { m_pLineImage = image; }

void CBlockTextView::SetTitleImage(CImage* image) {
  if (ImageLoaded(image)) m_pTitleImage = image;
}

void CBlockTextView::SetExtraColumn(BOOL on, int width, const COLORREF& colour, CFont* font) {
  m_bLabelColumn = on;
  m_nLabelWidth = width;
  m_crLabel = colour;
  m_pLabelFont = font;
}

void CBlockTextView::SetExtraColumnColour(const COLORREF& colour) { m_crLabel = colour; }

// Layout

int CBlockTextView::LineCount() const {
  if (m_nListMode == 0) return static_cast<int>(m_lines.size());
  int n = 0;
  for (const auto& [key, lines] : m_groupLines) n += static_cast<int>(lines.size());
  return n;
}

int CBlockTextView::LinePitch() const { return CharHeight(m_pBodyFont) + 2 * m_nSpacing; }

void CBlockTextView::SetBodyBox() {
  m_rcBody = CRect(m_rcDraw.left + m_nInsetLeft, m_rcDraw.top, m_rcDraw.right - m_nInsetRight,
                   m_rcDraw.bottom - m_nInsetBottom);
  if (m_nListMode == 0 && ImageLoaded(m_pLineImage)) m_rcBody.left += m_pLineImage->GetWidth() + 4 * LineSkip();
  m_rcFill = m_rcDraw;
}

void CBlockTextView::RecalcLayout() {
  SetBodyBox();
  Wrap();
  Layout();
}

void CBlockTextView::Wrap() {
  if (m_rcDraw.Width() < 2 * m_nSpacing) return;
  const int charWidth = CharWidth(m_pBodyFont);
  if (m_nListMode == 0) {
    m_lines.clear();
    const int width = (m_rcBody.right + kBarWidth - 8 * m_nSpacing - m_rcBody.left) / charWidth * 2 - 1;
    WrapText(m_strText, m_lines, width, kMaxLines, m_bBreakAtNewline != 0);
    // The wrapper opens one line more when it stops at the limit.
    if (m_lines.size() > kMaxLines) m_lines.resize(kMaxLines);
    return;
  }
  m_groupLines.clear();
  if (m_groups.empty()) return;
  int w = m_rcBody.right - 8 * m_nSpacing - m_nNoteWidth - kBarWidth - m_rcBody.left;
  const CTextLine& first = m_groups.begin()->second;
  if (m_bShowGroupImages && ImageLoaded(first.image)) w -= first.image->GetWidth();
  if (m_bLabelColumn) w -= m_nLabelWidth;
  w /= charWidth;
  for (const auto& [key, group] : m_groups) {
    std::vector<std::string>& lines = m_groupLines[key];
    WrapText(group.text, lines, 2 * w, kMaxLines, m_bBreakAtNewline != 0);
    if (lines.size() > kMaxLines) lines.resize(kMaxLines);
  }
}

void CBlockTextView::Layout() {
  m_nTitleHeight = m_strTitle.empty() ? 0 : 2 * m_nSpacing + CharHeight(m_pTitleFont);
  const int pitch = std::max(LinePitch(), 1);
  m_nVisibleLines = std::max((m_rcBody.bottom - TitleBottom()) / pitch, 0);
  const bool bar = LineCount() > m_nVisibleLines && kBarWidth < m_rcDraw.Width();
  if (bar) {
    if (m_scrollBar.GetSafeHwnd() != nullptr)
      m_scrollBar.MoveWindow(m_rcDraw.right - kBarWidth, TitleBottom(), kBarWidth, m_rcBody.bottom - TitleBottom(),
                             FALSE);
    m_rcBody.right -= kBarWidth;
    m_rcFill.right -= kBarWidth;
  } else if (m_scrollBar.GetSafeHwnd() != nullptr) {
    m_scrollBar.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  }
  m_bBarShown = bar;
  m_nTop = 0;
  UpdateScroll();
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void CBlockTextView::UpdateScroll() {
  const int count = LineCount();
  m_nMaxTop = count > m_nVisibleLines ? count - m_nVisibleLines : 0;
  m_nTop = std::min(m_nTop, m_nMaxTop);
  if (m_scrollBar.GetSafeHwnd() == nullptr) return;
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = m_nMaxTop;
  info.nPage = static_cast<UINT>(m_nVisibleLines);
  info.nPos = m_nTop;
  m_scrollBar.SetScrollInfo(&info, TRUE);
}

// Drawing

void CBlockTextView::OnDraw(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  const bool ownBackground = m_nBkMode != kBkOwnerPaints && m_nBkMode != kBkParentPaints;
  if (ownBackground) dc->FillSolidRect(&m_rcFill, m_crBack);
  if (!m_strTitle.empty()) {
    CRect band(m_rcDraw.left, m_rcDraw.top, m_rcDraw.right, TitleBottom());
    if (ownBackground) dc->FillSolidRect(&band, m_crTitleBack);
    if (ImageLoaded(m_pTitleImage)) {
      const int w = m_pTitleImage->GetWidth(), h = m_pTitleImage->GetHeight();
      const int y = band.top + (band.Height() - h) / 2;
      m_pTitleImage->TransparentBlt(dc, CRect(band.left, y, band.left + w, y + h), CRect(0, 0, w, h),
                                    GetSkinManager()->GetTransparentColor());
      band.left += w + 4 * LineSkip();
    }
    CFont* old = dc->SelectObject(m_pTitleFont);
    dc->SetTextColor(m_crTitle);
    dc->DrawText(m_strTitle, band, m_nTitleFormat | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc->SelectObject(old);
  }
  if (m_nListMode == 0)
    DrawPlain(dc);
  else
    DrawGroups(dc);
}

void CBlockTextView::DrawPlain(CDC* dc) {
  const int pitch = LinePitch();
  CFont* old = dc->SelectObject(m_pBodyFont);
  dc->SetTextColor(m_crBody);
  const int count = static_cast<int>(m_lines.size());
  for (int i = m_nTop, row = 0; i < m_nTop + m_nVisibleLines && i < count; ++i, ++row) {
    const CRect line(m_rcBody.left, TitleBottom() + row * pitch, m_rcBody.right, TitleBottom() + (row + 1) * pitch);
    if (i == 0 && ImageLoaded(m_pLineImage)) {
      const int w = m_pLineImage->GetWidth(), h = m_pLineImage->GetHeight();
      const int x = m_rcBody.left - (w + 4 * LineSkip());
      const int y = line.top + (pitch - h) / 2;
      m_pLineImage->TransparentBlt(dc, CRect(x, y, x + w, y + h), CRect(0, 0, w, h),
                                   GetSkinManager()->GetTransparentColor());
    }
    dc->DrawText(m_lines[static_cast<std::size_t>(i)], line, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  dc->SelectObject(old);
}

void CBlockTextView::DrawGroups(CDC* dc) {
  const int pitch = LinePitch();
  const int u = LineSkip();
  CFont* old = dc->SelectObject(m_pBodyFont);
  int index = 0, row = 0;
  for (const auto& [key, lines] : m_groupLines) {
    const auto found = m_groups.find(key);
    if (found == m_groups.end()) continue;
    const CTextLine& group = found->second;
    const int n = static_cast<int>(lines.size());
    for (int j = 0; j < n; ++j, ++index) {
      if (index < m_nTop) continue;
      if (row >= m_nVisibleLines) break;
      const int top = TitleBottom() + row++ * pitch;
      int x = m_rcBody.left;
      if (m_bShowGroupImages && ImageLoaded(group.image)) {
        const int w = group.image->GetWidth(), h = group.image->GetHeight();
        if (j == 0) {
          const int y = top + (pitch - h) / 2;
          group.image->TransparentBlt(dc, CRect(x, y, x + w, y + h), CRect(0, 0, w, h),
                                      GetSkinManager()->GetTransparentColor());
        }
        x += w + 2;
      }
      if (m_bLabelColumn) {
        if (j == 0) {
          const int labelLeft = x + 2 * u;
          CFont* previous = dc->SelectObject(m_pLabelFont != nullptr ? m_pLabelFont : m_pBodyFont);
          dc->SetTextColor(m_crLabel);
          dc->DrawText(group.label, CRect(labelLeft, top, labelLeft + m_nLabelWidth, top + pitch),
                       DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
          dc->SelectObject(previous);
        }
        x += m_nLabelWidth + 2;
      }
      const CRect text(x, top, m_rcBody.right, top + pitch);
      dc->SetTextColor(m_crBody);
      dc->DrawText(lines[static_cast<std::size_t>(j)], text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      if (j == n - 1 && !group.note.empty()) {
        CFont* previous = dc->SelectObject(m_pNoteFont != nullptr ? m_pNoteFont : m_pBodyFont);
        dc->SetTextColor(m_crNote);
        dc->DrawText(group.note, text, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        dc->SelectObject(previous);
      }
    }
    if (row >= m_nVisibleLines) break;
  }
  dc->SelectObject(old);
}

// Scrolling

void CBlockTextView::OnVScroll(UINT code, UINT pos, CWnd* bar) {
  const std::optional<int> target = ScrollCodeTarget(code, pos, bar, m_nTop, m_nVisibleLines, m_nMaxTop);
  if (!target) return;
  const int top = std::clamp(*target, 0, m_nMaxTop);
  if (top == m_nTop) return;
  m_nTop = top;
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.SetScrollPos(m_nTop, TRUE);
  if (GetSafeHwnd() != nullptr) {
    CRect area(m_rcDraw.left, m_rcDraw.top, m_rcFill.right, m_rcBody.bottom);
    InvalidateRect(&area, FALSE);
    UpdateWindow();
  }
}

BOOL CBlockTextView::OnMouseWheel(UINT, short delta, int, int) {
  if (!m_bBarShown) return FALSE;
  OnVScroll(SB_THUMBTRACK, static_cast<UINT>(std::max(m_nTop - delta / 120, 0)), nullptr);
  return TRUE;
}
