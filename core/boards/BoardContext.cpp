/*
 * Holds the state of one shared board and stock selection and steps through its navigation list.
 * SetBoard, SetCurrent and Step each take the context's lock, while IndexOf and LoadIds take none
 * and run under the caller's. A change of board or stock raises changeCounter, and SetBoard also
 * sets refresh.
 */
#include "core/boards/BoardContext.h"

#include <algorithm>
#include <mutex>

#include "core/boards/Board.h"

void CBoardContext::SetBoard(std::uint32_t id, const CBoard* board) {
  std::lock_guard guard(lock);
  refresh = 1;
  current = id;
  // A null board keeps the previous sort, mask and names; the ids are still reloaded for those
  // names.
  if (board != nullptr) {
    sortField = board->sortField;
    sortDirection = board->sortDirection;
    categoryMask = board->categoryMask;
    className = board->className;
    boardName = board->boardName;
  }
  LoadIds();
  ++changeCounter;
}

void CBoardContext::SetCurrent(std::uint32_t id) {
  std::lock_guard guard(lock);
  if (id == current) return;
  current = id;
  ++changeCounter;
}

std::uint32_t CBoardContext::Next(std::uint32_t id) { return Step(id, 1); }

std::uint32_t CBoardContext::Prev(std::uint32_t id) { return Step(id, -1); }

std::uint32_t CBoardContext::Step(std::uint32_t id, int direction) {
  std::lock_guard guard(lock);
  const int i = IndexOf(id);
  if (i < 0) return 0;
  const int n = static_cast<int>(navigation.size());
  // Adding n keeps the remainder from going negative: from position 0 of 5, a step of -1 gives (0
  // - 1 + 5) % 5 = 4. An empty list has already returned at the IndexOf test, so n is at least 1.
  return navigation[static_cast<std::size_t>((i + direction + n) % n)];
}

int CBoardContext::IndexOf(std::uint32_t id) const {
  const auto it = std::find(navigation.begin(), navigation.end(), id);
  return it == navigation.end() ? -1 : static_cast<int>(it - navigation.begin());
}

void CBoardContext::LoadIds() {
  if (GetClassKind() != 0) return;
  ids = ReadBoardFileIds(className, boardName);
}

int CBoardContext::GetClassKind() const { return GetBoardClassKind(className); }

CBoardContext& BoardContext() {
  static CBoardContext context;
  return context;
}

CCriticalSection& NavigationLock() {
  static CCriticalSection navigationLock;
  return navigationLock;
}
