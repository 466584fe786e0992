/*
 * Polls the shared market clock once a second and repaints only when the hour or minute differs
 * from the one held. OnTimer stores the new time through TakeTime, and OnDraw formats what was
 * stored, after asking the host whether the bell belongs beside it.
 */
#include "panels/status/BlockClock.h"

#include <fmt/format.h>

#include "core/goods/GlobalClock.h"
#include "core/paint/IconList16.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "panels/status/StatusBarHost.h"
#include "skin/fonts/SharedFonts.h"

namespace {
constexpr UINT_PTR kTimerClock = 1;
constexpr int kNumberFont = 7;
constexpr int kBellWidth = 16;
}  // namespace

int CBlockClock::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  SetTimer(kTimerClock, 1000);
  return 0;
}

void CBlockClock::OnDestroy() {
  CBlockWnd::OnDestroy();
  KillTimer(kTimerClock);
}

// Splits the number by decimal digits and drops the seconds: 93015 gives hour 9 and minute 30.
bool CBlockClock::TakeTime(std::uint32_t hhmmss) {
  const auto hour = static_cast<std::int16_t>(hhmmss / 10000);
  const auto minute = static_cast<std::int16_t>(hhmmss / 100 % 100);
  if (hour == m_nHour && minute == m_nMinute) return false;
  m_nHour = hour;
  m_nMinute = minute;
  return true;
}

void CBlockClock::OnTimer(UINT_PTR id) {
  // The visibility test comes first, so a hidden clock keeps its old time and the first tick after
  // it is shown detects the change.
  if (id == kTimerClock && IsWindowVisible() && TakeTime(GetMarketClock().marketTime.load())) {
    Invalidate(FALSE);
    UpdateWindow();
  }
  CBlockWnd::OnTimer(id);
}

void CBlockClock::OnDraw(CDC* dc) {
  // Only the time: the bar's background shows around it.
  if (!IsWindowVisible()) return;
  CRect rect = m_rcDraw;
  m_bBell = m_pHost != nullptr && m_pHost->AlarmScanRunning();
  if (m_bBell) {
    DrawIcon16(dc, kIconBell, rect.left, rect.top + (rect.Height() - kBellWidth) / 2);
    // The time is centred in what remains to the right of the bell.
    rect.left += kBellWidth;
  }
  // Without a market date no time is drawn, but the bell above still is.
  if (GetMarketClock().marketDate.load() == 0) return;
  CFont* old = dc->SelectObject(SharedFonts().Font(kNumberFont));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetColorScheme()[9]);
  dc->DrawText(fmt::format("{:02d}:{:02d}", m_nHour, m_nMinute), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc->SelectObject(old);
}

void CBlockClock::OnLButtonDblClk(UINT, int, int) {
  if (m_pHost != nullptr) m_pHost->ToggleAlarmList();
}
