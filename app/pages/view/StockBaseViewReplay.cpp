// The page's replay clock, driven by the replay dialog.
#include <algorithm>

#include "app/pages/view/StockBaseView.h"

namespace {
// Clock digits cannot be added directly, so steps are taken in seconds: 113000 becomes 41400.
int ToSeconds(int hhmmss) { return hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100; }
int ToHhmmss(int seconds) { return seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60; }
}  // namespace

void CStockBaseView::SetScrollStep() {
  // Positions 1 to 10 give 30 to 300, any other gives 10.
  m_nReplayStep = m_nReplaySpeedPos >= 1 && m_nReplaySpeedPos <= 10 ? 30 * m_nReplaySpeedPos : 10;
}

// Skips the midday break in the direction of the step: 112500 plus 600 seconds is 113500 and
// becomes 130000, while 130500 minus 600 is 125500 and becomes 113000.
void CStockBaseView::StepReplayTime(int seconds) {
  int time = ToHhmmss(std::max(0, ToSeconds(m_nReplayTime) + seconds));
  if (time < kReplayStart)
    time = kReplayStart;
  else if (time >= kReplayMorningEnd && time < kReplayAfternoonStart)
    time = seconds <= 0 ? kReplayMorningEnd : kReplayAfternoonStart;
  else if (time > kReplayEnd)
    time = kReplayEnd;
  m_nReplayTime = time;
}

void CStockBaseView::ApplyReplayTime() {
  if (m_bReplayMode && m_pPage != nullptr) m_pPage->SetReplayTime(m_nReplayTime);
}

// Stops the clock in either case; replay mode itself ends only when leave is true.
void CStockBaseView::ResetPageFlags(bool leave) {
  m_bReplayRunning = 0;
  if (!leave || !m_bReplayMode) return;
  m_bReplayMode = 0;
  if (m_pPage != nullptr) m_pPage->LeaveReplay();
}

LRESULT CStockBaseView::OnReplay(WPARAM wParam) {
  switch (wParam) {
    case 0:
      if (m_bReplayRunning) {
        // Pausing keeps replay mode on, so the page stays at the replay time.
        m_bReplayRunning = 0;
        break;
      }
      m_bReplayRunning = 1;
      m_bReplayMode = 1;
      if (m_pPage != nullptr) m_pPage->EnterReplay();
      break;
    case 1: m_nReplayTime = kReplayStart; break;
    case 2: StepReplayTime(-600); break;
    case 3: StepReplayTime(600); break;
    default: m_nReplayTime = kReplayEnd; break;
  }
  // Outside replay mode this does nothing, but the new time is kept for the next start.
  ApplyReplayTime();
  return 0;
}
