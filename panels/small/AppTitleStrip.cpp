/*
 * Draws the title resource, or a fixed text when it is not found, centred over the panel's base
 * drawing.
 */
#include "panels/small/AppTitleStrip.h"

#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Resources.h"

namespace {
constexpr UINT kIdsAppTitle = 61206;

CFont* NameFont() {
  // Built on the first call and shared by later paints, so callers deselect it but must not delete
  // it.
  static CFont* font = [] {
    auto* f = new CFont;
    f->CreatePointFont(120, "宋体");
    return f;
  }();
  return font;
}
}  // namespace

void CAppTitleStrip::OnDraw(CDC* dc) {
  CBlockWnd::OnDraw(dc);
  bool found = false;
  std::string title = LoadResourceString(kIdsAppTitle, &found);
  if (!found) title = "TavrinPilotrade";
  CFont* old = dc->SelectObject(NameFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetColorScheme()[3]);
  dc->DrawText(title, &m_rcDraw, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc->SelectObject(old);
}
