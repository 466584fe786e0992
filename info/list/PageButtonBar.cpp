#include "info/list/PageButtonBar.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"

namespace {

// Normal and highlight colours of the two palettes.
constexpr COLORREF kNormal[2] = {RGB(192, 192, 192), RGB(160, 160, 160)};
constexpr COLORREF kHighlight[2] = {RGB(255, 255, 0), RGB(255, 255, 255)};

}  // namespace

void CPageButtonBar::Build(int count, const CRect& strip, int state, CFont* font) {
  m_buttons.clear();
  count = std::clamp(count, 0, kMaxButtons);
  const int left = strip.left + (strip.Width() - count * kSize) / 2;
  const int top = strip.top + (strip.Height() - kSize) / 2;
  for (int i = 0; i < count; ++i) {
    CPageButton b;
    b.rect = CRect(left + i * kSize, top, left + (i + 1) * kSize, top + kSize);
    b.page = i + 1;
    b.state = state;
    b.font = font;
    b.textColour = kNormal[state != 0];
    m_buttons.push_back(b);
  }
}

int CPageButtonBar::PageAt(CPoint point) const {
  for (const CPageButton& b : m_buttons)
    if (b.rect.PtInRect(point)) return b.page;
  return 0;
}

bool CPageButtonBar::SetHover(CPoint point) {
  const int page = PageAt(point);
  if (page == m_nHover) return false;
  m_nHover = page;
  return true;
}

void CPageButtonBar::Draw(CDC* dc) const {
  for (const CPageButton& b : m_buttons) {
    const bool lit = b.page == m_nCurrent || b.page == m_nHover;
    CFont* old = b.font != nullptr ? dc->SelectObject(b.font) : nullptr;
    dc->SetTextColor(lit ? kHighlight[b.state != 0] : b.textColour);
    dc->DrawText(fmt::format("{}", b.page), b.rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (old != nullptr) dc->SelectObject(old);
  }
}
