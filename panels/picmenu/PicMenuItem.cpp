/*
 * Draws one item of a picture menu: the picture row for its state, then its caption or, in host
 * text mode, a message asking the host for the text. RowToDraw picks the row, which also decides
 * the text colour. The picture size comes from the strip's LoadSkin and the rectangle from its
 * SetRect, so both must have run before Draw can place anything.
 */
#include "panels/picmenu/PicMenuItem.h"

#include <algorithm>

#include "core/util/ColorScheme.h"
#include "panels/picmenu/PicMenu.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/Wnd.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

CPicMenuItem::CPicMenuItem(std::string group, std::string key)
    : m_strGroup(std::move(group)), m_strKey(std::move(key)) {}

int CPicMenuItem::RowToDraw(BOOL current) const {
  if (current || m_nState == kPressed) return 2;
  return m_nState == kHot ? 1 : 0;
}

bool CPicMenuItem::HasChoice(int key, int value) const {
  const auto it = m_choices.find(key);
  return it != m_choices.end() && std::find(it->second.begin(), it->second.end(), value) != it->second.end();
}

void CPicMenuItem::Draw(CDC* dc, BOOL current) {
  const COLORREF* scheme = GetColorScheme();
  const int row = RowToDraw(current);
  dc->SetTextColor(row == 2 ? scheme[49] : scheme[57]);
  if (m_pImage != nullptr && !m_pImage->IsNull()) {
    m_pImage->TransparentBlt(dc, CRect(m_rect.left, m_rect.top, m_rect.left + m_nImageWidth, m_rect.top + m_nRowHeight),
                             CRect(0, row * m_nRowHeight, m_nImageWidth, (row + 1) * m_nRowHeight),
                             GetSharedTransparentColor());
  }
  dc->SetBkMode(TRANSPARENT);
  // Text colour and background mode are already set on dc when the host gets it.
  if (m_nTextMode != 0) {
    CWnd* host = m_pOwner != nullptr ? m_pOwner->GetHost() : nullptr;
    if (host != nullptr)
      host->SendMessage(MsgPicMenuItemText, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(this));
    return;
  }
  CFont* old = dc->SelectObject(SharedFonts().Font(CSharedFonts::kSmallFont));
  CRect text = m_rect;
  dc->DrawText(m_strCaption, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(old);
}
