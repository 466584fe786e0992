/*
 * Paints a push button from its state and turns mouse messages into a click sent to the parent.
 * The mouse handlers only set m_hover and m_pressed and invalidate; OnPaint derives the look from
 * these, the check and the enabled state. Grouped buttons share one list of raw pointers, which
 * each button must leave before it goes away.
 */
#include "platform/ui/HoverButton.h"

#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"

CHoverButton::CHoverButton() = default;
CHoverButton::~CHoverButton() {
  if (m_group) std::erase(*m_group, this);
}

BOOL CHoverButton::Create(const std::string& text, DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  m_text = text;
  return CWnd::Create(nullptr, text, style | WS_CHILD, rect, parent, id);
}

BOOL CHoverButton::LoadBitmap(const CImage* image) {
  if (image == nullptr || image->IsNull()) return FALSE;
  m_image = std::make_unique<CImage>(*image);
  Invalidate();
  return TRUE;
}

void CHoverButton::SetBtnText(const std::string& text, COLORREF normal, COLORREF hover, COLORREF pressed) {
  m_text = text;
  m_colors[0] = normal;
  m_colors[1] = hover;
  m_colors[2] = pressed;
  Invalidate();
}

void CHoverButton::SetBtnFont(CFont* font) {
  m_font = font;
  Invalidate();
}

void CHoverButton::BandingGroup(CHoverButton* other, BOOL checked) {
  // Leaving the old group first keeps the button from being listed twice when it joins the same
  // group again.
  if (m_group) std::erase(*m_group, this);
  m_group = other != nullptr && other->m_group ? other->m_group : std::make_shared<Group>();
  // A partner without a group is put into the new one as well, so the two exclude each other from
  // now on.
  if (other != nullptr && !other->m_group) {
    other->m_group = m_group;
    m_group->push_back(other);
  }
  m_group->push_back(this);
  if (checked) SetBtnCheck(TRUE);
}

void CHoverButton::SetBtnCheck(BOOL checked) {
  // Only checking clears the others; unchecking can leave a group with no checked button.
  if (checked && m_group)
    for (CHoverButton* b : *m_group)
      if (b != this && b->m_checked) {
        b->m_checked = FALSE;
        b->Invalidate();
      }
  m_checked = checked;
  Invalidate();
}

int CHoverButton::GetBtnWidth() const {
  if (!m_image) return 0;
  const int w = m_image->GetWidth();
  // Four looks are assumed when the width divides by 4 and each part is at least as wide as high:
  // 320 x 24 gives 80, while 90 x 24 stays one image of 90.
  return w >= 4 * m_image->GetHeight() && w % 4 == 0 ? w / 4 : w;
}

int CHoverButton::GetBtnHeight() const { return m_image ? m_image->GetHeight() : 0; }

void CHoverButton::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const bool enabled = IsWindowEnabled() != FALSE;
  // Disabled wins over pressed or checked, and these win over hover.
  const int look = !enabled ? 3 : (m_pressed || m_checked) ? 2 : m_hover ? 1 : 0;
  if (m_image) {
    const int w = GetBtnWidth();
    const int parts = m_image->GetWidth() / std::max(1, w);
    const int part = parts >= 4 ? look : 0;
    m_image->Draw(&dc, rc, CRect(part * w, 0, part * w + w, m_image->GetHeight()));
  } else {
    dc.FillSolidRect(&rc, look == 2 ? RGB(60, 60, 80) : look == 1 ? RGB(50, 50, 60) : RGB(30, 30, 36));
    dc.Draw3dRect(&rc, RGB(90, 90, 100), RGB(10, 10, 10));
  }
  if (!m_text.empty()) {
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(!enabled ? RGB(128, 128, 128) : m_colors[std::min(look, 2)]);
    CFont* old = m_font != nullptr ? dc.SelectObject(m_font) : nullptr;
    dc.DrawText(m_text, &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    if (old != nullptr) dc.SelectObject(old);
  }
}

void CHoverButton::OnMouseMove(UINT, CPoint) {
  // Leaving is tracked once per entry; OnMouseLeave clears the flag, so the next entry asks again.
  if (m_hover) return;
  m_hover = true;
  TrackMouseLeave(m_hWnd);
  Invalidate();
}

void CHoverButton::OnMouseLeave() {
  m_hover = false;
  m_pressed = false;
  Invalidate();
}

void CHoverButton::OnLButtonDown(UINT, CPoint) {
  m_pressed = true;
  // Capture brings the release here even when the mouse has moved off the button.
  SetCapture();
  Invalidate();
}

void CHoverButton::OnLButtonUp(UINT, CPoint point) {
  const bool wasPressed = m_pressed;
  m_pressed = false;
  if (GetCapture() == this) ReleaseCapture();
  Invalidate();
  CRect rc;
  GetClientRect(&rc);
  // A click needs the press to have begun here and the release to fall inside.
  if (!wasPressed || !rc.PtInRect(point)) return;
  // The check is set before the message, so the parent's handler already reads the new state.
  if (m_group) SetBtnCheck(TRUE);
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), BN_CLICKED),
                        reinterpret_cast<LPARAM>(m_hWnd));
}

void CHoverButton::OnDestroy() {
  if (m_group) std::erase(*m_group, this);
  m_group.reset();
  CWnd::OnDestroy();
}
