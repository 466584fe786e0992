#include "panels/status/BlockStatusIcon.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/util/ColorScheme.h"
#include "panels/status/StatusBarHost.h"
#include "platform/ui/Dc.h"
#include "platform/ui/WinApp.h"

namespace {
constexpr UINT kShowAlarmPopup = 0x870F;

struct HitsPayload : CMessagePayload {
  explicit HitsPayload(std::vector<CStatusAlarmHit> h) : hits(std::move(h)) {}
  std::vector<CStatusAlarmHit> hits;
};
}  // namespace

CBlockStatusIcon::CBlockStatusIcon() : CBlockWnd(nullptr) {
  m_nBkMode = kBkParentPaints;
  OnMessage(kMsgState, [this](WPARAM on, LPARAM payload) {
    const auto* hits = reinterpret_cast<const HitsPayload*>(payload);
    SetState(static_cast<BOOL>(on), hits != nullptr ? hits->hits : std::vector<CStatusAlarmHit>{});
    return LRESULT{0};
  });
}

int CBlockStatusIcon::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  m_hPostTarget = GetSafeHwnd();
  return 0;
}

void CBlockStatusIcon::OnDestroy() {
  m_hPostTarget = nullptr;
  CBlockWnd::OnDestroy();
}

void CBlockStatusIcon::PostState(BOOL on, std::vector<CStatusAlarmHit> hits) {
  if (HWND target = m_hPostTarget.load())
    PostMessageOwned(target, kMsgState, on ? 1 : 0, std::make_unique<HitsPayload>(std::move(hits)));
}

void CBlockStatusIcon::SetState(BOOL on, const std::vector<CStatusAlarmHit>& hits) {
  m_bOn = on ? 1 : 0;
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
  if (!on || hits.empty() || AfxGetMainWnd() == nullptr || m_pHost == nullptr) return;
  CWnd* popup = m_pHost->AlarmPopup();
  if (popup == nullptr || popup->GetSafeHwnd() == nullptr || popup->IsWindowVisible()) return;
  const CStatusAlarmHit& latest = hits.back();
  if (latest == m_lastShown) return;
  m_lastShown = latest;
  if (latest.kind == 1) {
    if (std::find(m_popped.begin(), m_popped.end(), latest) != m_popped.end()) return;
    m_popped.push_back(latest);
  }
  CRect icon = m_rcClient;
  ClientToScreen(&icon);
  CRect own;
  popup->GetWindowRect(&own);
  popup->SetWindowPos(nullptr, icon.left - own.Width(), icon.top - own.Height(), 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  popup->ShowWindow(SW_SHOW);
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
