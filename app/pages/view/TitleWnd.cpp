/*
 * Paints one centred line of text on the scheme's background colour. The text is kept in the
 * object, so it can be set before the window exists and shows at the first paint.
 */
#include "app/pages/view/TitleWnd.h"

#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"

namespace {
constexpr UINT kTitleId = 0xFFFF;
constexpr int kColorBackground = 0;
constexpr int kColorSystemText = 3;
}  // namespace

BOOL CTitleWnd::Create(CWnd* parent) {
  return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(), parent, kTitleId);
}

void CTitleWnd::SetTitle(const std::string& text) {
  m_strTitle = text;
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void CTitleWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const COLORREF* scheme = GetColorScheme();
  dc.FillSolidRect(&client, scheme[kColorBackground]);
  // A strip of height 4 or less gets its background but no text.
  if (client.Height() <= 4) return;
  dc.SetBkColor(scheme[kColorBackground]);
  dc.SetTextColor(scheme[kColorSystemText]);
  if (CFont* font = GetFont()) dc.SelectObject(font);
  dc.DrawText(m_strTitle, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
