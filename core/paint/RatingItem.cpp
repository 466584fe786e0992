/*
 * Draws a vertical score bar with the score above it and a two-line caption below. Layout and
 * SetScore store the state that Draw reads, so both belong before the first Draw.
 */
#include "core/paint/RatingItem.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/paint/CellFonts.h"
#include "core/paint/DrawHelpers.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"

namespace {

constexpr const char* kCaptions[6][2] = {
    {"个股", "走势"}, {"板块", "走势"}, {"公司", "运营"}, {"行业", "背景"}, {"消息", "测评"}, {"机构", "动向"},
};

}  // namespace

void CRatingItem::SetScore(std::int32_t score) { m_score = std::max(score, 0); }

void CRatingItem::Layout(int left, int top, int right, int bottom, bool highlight, int category) {
  m_item = m_bar = m_caption = CRect(left, top, right, bottom);
  // The bar takes the upper seven tenths: an item 200 high gets a bar of 140.
  m_bar.bottom = top + (bottom - top) * 7 / 10;
  // Leaves room for two text lines and 2 pixels, measured from the bottom.
  m_caption.top = bottom - 2 * GetCellFonts().GetTextHeight() - 2;
  m_highlight = highlight;
  if (category >= 0 && category < 6) {
    m_upper = kCaptions[category][0];
    m_lower = kCaptions[category][1];
  }
}

void CRatingItem::Draw(CDC* dc) {
  // The score is in thousandths of the bar height: 750 on a bar of 140 fills 105 pixels.
  const int h = (m_bar.bottom - m_bar.top) * m_score / 1000;
  const COLORREF from = m_highlight ? RGB(255, 140, 45) : RGB(0, 133, 255);
  const COLORREF to = m_highlight ? RGB(148, 0, 25) : RGB(0, 59, 114);
  if (h > 0) DrawGradientRect(dc, from, to, m_bar.left + 1, m_bar.bottom - 1 - h, m_bar.right - 1, m_bar.bottom - 1, 1);
  const int textHeight = GetCellFonts().GetTextHeight();
  CFontFamily fonts = GetCellFonts().GetFamily(0, false);
  dc->SetBkMode(TRANSPARENT);
  CFont* old = dc->SelectObject(fonts.digit);
  dc->SetTextColor(m_highlight ? GetColorScheme()[3] : RGB(0, 196, 255));
  // The number rides 5 pixels above the fill, so it moves up with the score.
  const CRect scoreRect(m_bar.left, m_bar.bottom - h - textHeight - 5, m_bar.right, m_bar.bottom - h - 5);
  // Shows tenths without rounding: 755 reads "7.5".
  dc->DrawText(fmt::format("{}.{}", m_score / 100, m_score % 100 / 10), scoreRect, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
  dc->SelectObject(fonts.text);
  dc->DrawText(m_upper, m_caption, DT_CENTER | DT_TOP | DT_SINGLELINE);
  dc->DrawText(m_lower, m_caption, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
  dc->SelectObject(old);
}
