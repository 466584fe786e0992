#include "panels/status/BlockStatusIcon.h"

#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "platform/ui/WinApp.h"

namespace {
constexpr UINT kShowAlarmPopup = 0x870F;
}  // namespace

CBlockStatusIcon::CBlockStatusIcon() : CBlockWnd(nullptr) {
  m_nBkMode = kBkParentPaints;
  OnMessage(kMsgState, [this](WPARAM on, LPARAM) {
    SetState(static_cast<BOOL>(on));
    return LRESULT{0};
  });
}

void CBlockStatusIcon::PostState(BOOL on) {
  if (GetSafeHwnd() != nullptr) PostMessage(kMsgState, on ? 1 : 0);
}

void CBlockStatusIcon::SetState(BOOL on) {
  m_bOn = on ? 1 : 0;
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void CBlockStatusIcon::OnDraw(CDC* dc) {
  // A small bell, grey when quiet and in the rise colour when an alarm is pending.
  const CPoint c = m_rcDraw.CenterPoint();
  const int x = c.x - 9;
  const int y = c.y - 9;
  const COLORREF color = m_bOn ? GetColorScheme()[11] : RGB(128, 128, 128);
  CPen pen(PS_SOLID, 1, color);
  CBrush brush(color);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  dc->Ellipse(x + 4, y + 3, x + 14, y + 13);
  dc->Rectangle(x + 4, y + 8, x + 14, y + 13);
  dc->Rectangle(x + 2, y + 12, x + 16, y + 14);
  dc->Ellipse(x + 7, y + 13, x + 11, y + 17);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void CBlockStatusIcon::OnLButtonDblClk(UINT, int, int) {
  if (!m_bOn) return;
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(kShowAlarmPopup);
}
