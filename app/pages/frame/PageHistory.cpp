/*
 * Holds the visited pages in a vector with an index to the current one. Add, Step and SetCurrent
 * move that index and then call UpdateButtons, so the back and forward buttons follow it.
 */
#include "app/pages/frame/PageHistory.h"

#include <algorithm>

#include "platform/ui/NewMenuBar.h"

CPageHistory& PageHistory() {
  static CPageHistory history;
  return history;
}

int CPageHistory::Add(const std::string& path, int key, const int* stocks, const CBoard* board) {
  if (m_nCurrent == 0 && m_entries.size() > 1) m_entries.resize(1);
  CPageHistoryEntry entry;
  entry.pagePath = path;
  entry.securityKey = key;
  entry.firstStock = stocks != nullptr ? stocks[0] : 0;
  if (board != nullptr) entry.board = *board;
  // With five entries and index 2 current, entries 3 and 4 are dropped and the new page becomes
  // entry 3.
  if (static_cast<std::size_t>(m_nCurrent) + 1 < m_entries.size()) m_entries.resize(m_nCurrent + 1);
  m_entries.push_back(std::move(entry));
  m_nCurrent = static_cast<int>(m_entries.size()) - 1;
  UpdateButtons();
  return 1;
}

bool CPageHistory::Step(int delta, std::string& path, int& key, int& firstStock, CBoard& board) {
  // Must come before the clamp, whose upper bound would be -1 on an empty list.
  if (m_entries.empty()) return false;
  // At either end the index stays put and the call still succeeds, handing out the same entry
  // again.
  m_nCurrent = std::clamp(m_nCurrent + delta, 0, static_cast<int>(m_entries.size()) - 1);
  const CPageHistoryEntry& entry = m_entries[m_nCurrent];
  path = entry.pagePath;
  key = entry.securityKey;
  firstStock = entry.firstStock;
  board = entry.board;
  UpdateButtons();
  return true;
}

bool CPageHistory::Back(std::string& path, int& key, int& firstStock, CBoard& board) {
  return Step(-1, path, key, firstStock, board);
}

bool CPageHistory::Forward(std::string& path, int& key, int& firstStock, CBoard& board) {
  return Step(1, path, key, firstStock, board);
}

void CPageHistory::SetCurrent(int index) {
  m_nCurrent = index;
  UpdateButtons();
}

// Only stores the pointer; the buttons take their state at the next UpdateButtons.
int CPageHistory::SetMenuBar(CNewMenuBar* bar) {
  m_pMenuBar = bar;
  return 1;
}

void CPageHistory::UpdateButtons() {
  if (m_pMenuBar == nullptr || m_pMenuBar->GetSafeHwnd() == nullptr) return;
  const int count = static_cast<int>(m_entries.size());
  // With three entries and index 1 current, both buttons are enabled; with a single entry, neither
  // is.
  m_pMenuBar->SetBtnStatus(kHistoryBackButton, m_nCurrent > 0 ? kButtonEnabled : kButtonDisabled);
  m_pMenuBar->SetBtnStatus(kHistoryForwardButton,
                           count > 0 && m_nCurrent < count - 1 ? kButtonEnabled : kButtonDisabled);
}
