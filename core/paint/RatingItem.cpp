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

void CRatingItem::SetScore(std::int32_t score) { score_ = std::max(score, 0); }

void CRatingItem::Layout(int left, int top, int right, int bottom, bool highlight, int category) {
  item_ = bar_ = caption_ = CRect(left, top, right, bottom);
  bar_.bottom = top + (bottom - top) * 7 / 10;
  caption_.top = bottom - 2 * GetCellFonts().GetTextHeight() - 2;
  highlight_ = highlight;
  if (category >= 0 && category < 6) {
    upper_ = kCaptions[category][0];
    lower_ = kCaptions[category][1];
  }
}

void CRatingItem::Draw(CDC* dc) {
  const int h = (bar_.bottom - bar_.top) * score_ / 1000;
  const COLORREF from = highlight_ ? RGB(255, 140, 45) : RGB(0, 133, 255);
  const COLORREF to = highlight_ ? RGB(148, 0, 25) : RGB(0, 59, 114);
  if (h > 0) DrawGradientRect(dc, from, to, bar_.left + 1, bar_.bottom - 1 - h, bar_.right - 1, bar_.bottom - 1, 1);
  const int textHeight = GetCellFonts().GetTextHeight();
  CFontFamily fonts = GetCellFonts().GetFamily(0, false);
  dc->SetBkMode(TRANSPARENT);
  CFont* old = dc->SelectObject(fonts.digit);
  dc->SetTextColor(highlight_ ? GetColorScheme()[3] : RGB(0, 196, 255));
  const CRect scoreRect(bar_.left, bar_.bottom - h - textHeight - 5, bar_.right, bar_.bottom - h - 5);
  dc->DrawText(fmt::format("{}.{}", score_ / 100, score_ % 100 / 10), scoreRect, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
  dc->SelectObject(fonts.text);
  dc->DrawText(upper_, caption_, DT_CENTER | DT_TOP | DT_SINGLELINE);
  dc->DrawText(lower_, caption_, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
  dc->SelectObject(old);
}
