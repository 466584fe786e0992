#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/boards/Board.h"

class CNewMenuBar;

// Menu-bar buttons that go back and forward through the pages.
inline constexpr unsigned kHistoryBackButton = 58009;
inline constexpr unsigned kHistoryForwardButton = 58008;
// Button states of the menu bar.
inline constexpr int kButtonEnabled = 16;
inline constexpr int kButtonDisabled = 8;

// One page opened with a history entry.
struct CPageHistoryEntry {
  std::string pagePath;
  std::int32_t securityKey = 0;
  std::int32_t firstStock = 0;  // 0 when the page was opened without a stock list
  CBoard board;                 // empty class and name when opened without a board
};

// The program-wide list of visited pages behind the back and forward buttons. Opening a page
// drops everything after the current entry; the new page becomes the last and current one.
class CPageHistory {
 public:
  int Add(const std::string& path, int key, const int* stocks, const CBoard* board);
  // The entry before (after) the current one, which becomes current; the first (last) entry
  // stays current at the ends. False on an empty history, which opens nothing.
  bool Back(std::string& path, int& key, int& firstStock, CBoard& board);
  bool Forward(std::string& path, int& key, int& firstStock, CBoard& board);
  void SetCurrent(int index);
  int SetMenuBar(CNewMenuBar* bar);
  void UpdateButtons();

  int GetCurrent() const { return m_nCurrent; }
  const std::vector<CPageHistoryEntry>& GetEntries() const { return m_entries; }

 private:
  bool Step(int delta, std::string& path, int& key, int& firstStock, CBoard& board);

  std::int32_t m_nCurrent = 0;
  std::vector<CPageHistoryEntry> m_entries;
  CNewMenuBar* m_pMenuBar = nullptr;
};

CPageHistory& PageHistory();
