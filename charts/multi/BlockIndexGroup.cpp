// The index carousel's two rows and their slides.
#include "charts/multi/BlockIndexGroup.h"

#include <cstdlib>
#include <utility>

#include "core/boards/Board.h"
#include "platform/ui/Dc.h"

CBlockIndexGroup::CBlockIndexGroup(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = 30;
  // The posted direction goes straight to StartSlide, which starts no timer for values other than
  // the two directions.
  OnMessage(UM_INDEX_SLIDE, [this](WPARAM w, LPARAM) -> LRESULT {
    StartSlide(static_cast<int>(w));
    return 0;
  });
}

int CBlockIndexGroup::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  CBoard board;
  board.className = std::string(kUserBoardClass);
  board.boardName = "常用指数";
  // Owner and parent are set before Create, so they are in place while the row's window is made. A
  // row whose window fails is skipped, and Place later ignores it.
  for (CBlockMultiEx& sub : m_sub) {
    sub.m_pOwnerView = m_pOwnerView;
    sub.m_pParentBlock = this;
    if (!sub.Create(this)) continue;
    sub.ResetContent();
    sub.SetBoard(&board);
    sub.ShowWindow(SW_SHOW);
  }
  m_pFront->m_bBack = 0;
  m_pBack->m_bBack = 1;
  m_pBack->ShowPage(m_nPage);
  return 0;
}

// The paint DC only validates the update region; the group draws nothing of its own.
void CBlockIndexGroup::OnPaint() { CPaintDC dc(this); }

void CBlockIndexGroup::Place(CBlockMultiEx* panel, int x, int width) {
  if (panel->GetSafeHwnd() == nullptr) return;
  panel->SetWindowPos(nullptr, x, m_rcClient.top, width, m_rcClient.Height(), SWP_NOZORDER);
}

// A row is three halves wide while the window shows two, so one half is always spare. With left 0
// and width 400, the front row spans -200 to 400 and the back row is parked from 400 to 1000.
void CBlockIndexGroup::RecalcLayout() {
  if (m_pFront->GetSafeHwnd() == nullptr) return;
  m_nHalf = m_rcClient.Width() / 2;
  const int left = m_rcClient.left;
  Place(m_pFront, left - m_nHalf, 3 * m_nHalf);
  // The back row waits out of sight right of the window, between left + 2 × half and
  // left + 5 × half.
  m_rcPark = CRect(left + 2 * m_nHalf, m_rcClient.top, left + 5 * m_nHalf, m_rcClient.bottom);
  if (m_pBack->GetSafeHwnd() != nullptr)
    m_pBack->SetWindowPos(nullptr, m_rcPark.left, m_rcPark.top, m_rcPark.Width(), m_rcPark.Height(), SWP_NOZORDER);
}

void CBlockIndexGroup::StartSlide(int direction) {
  // A turn is remembered because the front row then has its spare half on the side now wanted, and
  // the step methods slide it instead of the back row.
  if (direction != m_nLastDirection) {
    m_nLastDirection = direction;
    m_bDirectionChanged = 1;
  }
  if (direction != CBlockMultiEx::kDirPrevious && direction != CBlockMultiEx::kDirNext) return;
  m_bFirstTickDone = 0;
  for (CBlockMultiEx& sub : m_sub) sub.m_nDirection = static_cast<std::uint8_t>(direction);
  // The direction doubles as the timer id, so its values must stay equal to kTimerPrevious and
  // kTimerNext.
  SetTimer(static_cast<UINT_PTR>(direction), kTickMs);
}

void CBlockIndexGroup::OnTimer(UINT_PTR id) {
  // Both slides share m_nOffset, so a tick is dropped while the opposite slide is under way.
  if (id == kTimerNext && !m_bBusyPrevious) NextStep();
  if (id == kTimerPrevious && !m_bBusyNext) PreviousStep();
  CBlockWnd::OnTimer(id);
}

// The m_bBack flags must change together with the pointers, and before ShowPage refills the row
// that has just become the back one.
void CBlockIndexGroup::Swap() {
  std::swap(m_pFront, m_pBack);
  m_pBack->m_bBack = 1;
  m_pFront->m_bBack = 0;
}

// One tick moves 5 pixels left. With a half of 200 the slide ends on the 40th tick, when the
// offset reaches -200.
void CBlockIndexGroup::NextStep() {
  m_bBusyNext = 1;
  const int left = m_rcClient.left;
  m_nOffset -= kStep;
  // After a turn the front row alone slides, from left to left - half, uncovering its spare half.
  // The roles stay, and only the back row gets another page.
  if (m_bDirectionChanged) {
    Place(m_pFront, left + m_nOffset, 3 * m_nHalf + 1);
    if (std::abs(m_nOffset) >= m_nHalf) {
      m_pBack->ShowPage(m_nPage - 2);
      m_nPage -= 2;
      m_nOffset = 0;
      m_bDirectionChanged = 0;
      KillTimer(kTimerNext);
      m_bBusyNext = 0;
    }
    return;
  }
  // On the first tick the front row goes to the parking place, and the back row takes over the
  // window from then on.
  if (!m_bFirstTickDone) {
    m_bFirstTickDone = 1;
    if (m_pFront->GetSafeHwnd() != nullptr)
      m_pFront->SetWindowPos(nullptr, m_rcPark.left, m_rcPark.top, m_rcPark.Width(), m_rcPark.Height(), SWP_NOZORDER);
  }
  // The last position is set to left - half, since steps of 5 can pass it: a half of 203 ends at
  // an offset of -205.
  Place(m_pBack, std::abs(m_nOffset) < m_nHalf ? left + m_nOffset : left - m_nHalf, 3 * m_nHalf + 2);
  if (std::abs(m_nOffset) < m_nHalf) return;
  m_nOffset = 0;
  KillTimer(kTimerNext);
  Swap();
  m_nPage += 1;
  m_pBack->ShowPage(m_nPage);
  m_bBusyNext = 0;
}

// The mirror of NextStep, measured from the right edge: with right 400 and a half of 200, the
// moving row goes from -200 to 0, leaving its spare half on the right.
void CBlockIndexGroup::PreviousStep() {
  m_bBusyPrevious = 1;
  const int right = m_rcClient.right;
  m_nOffset += kStep;
  if (m_bDirectionChanged) {
    Place(m_pFront, right + m_nOffset - 3 * m_nHalf, 3 * m_nHalf);
    if (std::abs(m_nOffset) >= m_nHalf) {
      m_pBack->ShowPage(m_nPage + 2);
      m_nPage += 2;
      m_nOffset = 0;
      m_bDirectionChanged = 0;
      KillTimer(kTimerPrevious);
      m_bBusyPrevious = 0;
    }
    return;
  }
  if (!m_bFirstTickDone) {
    m_bFirstTickDone = 1;
    if (m_pFront->GetSafeHwnd() != nullptr)
      m_pFront->SetWindowPos(nullptr, m_rcPark.left, m_rcPark.top, m_rcPark.Width(), m_rcPark.Height(), SWP_NOZORDER);
  }
  Place(m_pBack, right + std::min(m_nOffset, m_nHalf) - 3 * m_nHalf, 3 * m_nHalf);
  if (std::abs(m_nOffset) < m_nHalf) return;
  m_nOffset = 0;
  KillTimer(kTimerPrevious);
  Swap();
  m_nPage -= 1;
  m_pBack->ShowPage(m_nPage);
  m_bBusyPrevious = 0;
}

void CBlockIndexGroup::Refresh() {
  for (CBlockMultiEx& sub : m_sub) sub.Refresh();
}

// The parked row reports its stocks too.
void CBlockIndexGroup::CollectStocks(std::vector<int>& ids) {
  for (CBlockMultiEx& sub : m_sub) sub.CollectStocks(ids);
}

void CBlockIndexGroup::OnQuotesChanged() {
  for (CBlockMultiEx& sub : m_sub) sub.OnQuotesChanged();
}

void CBlockIndexGroup::OnPageActivate() {
  for (CBlockMultiEx& sub : m_sub) sub.OnPageActivate();
}

BOOL CBlockIndexGroup::LoadSkin(BOOL reload) {
  CBlockWnd::LoadSkin(reload);
  for (CBlockMultiEx& sub : m_sub)
    if (sub.GetSafeHwnd() != nullptr) sub.LoadSkin(reload);
  return TRUE;
}
