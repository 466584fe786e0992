#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys/CriticalSection.h"

class CBoard;

// The application's navigation context: the board and the stock list from which the user last
// moved with Page Up and Page Down, for the next and previous stock and for the key-list exchange
// with the server. Stocks are security ids.
class CBoardContext {
 public:
  CBoardContext() = default;
  virtual ~CBoardContext() = default;
  CBoardContext(const CBoardContext&) = delete;
  CBoardContext& operator=(const CBoardContext&) = delete;

  // Takes the board's sort, mask and names with the stock as the current one, reloads the ids of
  // a user board and counts a change; the navigation list stays.
  void SetBoard(std::uint32_t id, const CBoard* board);
  // A different current stock counts a change.
  void SetCurrent(std::uint32_t id);
  // The entry after / before the id in the navigation list, wrapping around; 0 when the list is
  // empty or does not hold the id.
  std::uint32_t Next(std::uint32_t id);
  std::uint32_t Prev(std::uint32_t id);
  // The id's position in the navigation list, -1 when absent; the caller holds the lock.
  int IndexOf(std::uint32_t id) const;
  // The board file's ids, for a user class only; a missing or broken file leaves none.
  void LoadIds();
  int GetClassKind() const;

  CCriticalSection lock;
  std::int16_t sortField = -1;
  std::uint8_t sortDirection = 0;
  std::uint32_t categoryMask = 0;
  std::string className;
  std::string boardName;
  std::vector<std::uint32_t> ids;         // a user board's file ids
  std::uint32_t current = 0;              // 0 when none
  std::vector<std::uint32_t> navigation;  // in the order of the server's ranking
  std::int32_t changeCounter = 0;
  std::int32_t replyCounter = 0;          // counter of the last key-list reply
  std::int32_t refresh = 0;               // the next key-list request sends the board definition
  std::int32_t pageTreeWord = 0;

 private:
  std::uint32_t Step(std::uint32_t id, int direction);
};

// The one context of the application.
CBoardContext& BoardContext();
// Held by the views while they move through the context and by the key-list request writer while
// it reads it.
CCriticalSection& NavigationLock();
