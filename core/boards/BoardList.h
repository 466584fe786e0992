#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/boards/Board.h"

// The class name a board created by id gets: 地区板块 for 3xxx, 行业板块 for 2xxx, else 概念板块.
std::string BoardClassForId(std::uint32_t boardId);

// The application's board list, in the order boards were added, under its own lock.
class CBoardList {
 public:
  // The board with that id, or null (linear search under the lock).
  CBoard* BlockFind(std::uint32_t id) const {
    std::lock_guard guard(m_mutex);
    return FindLocked(id);
  }

  // The board with that id, created and appended when missing; searched again under the lock,
  // so two threads asking at once get the same board.
  CBoard* BlockFindOrAdd(std::uint32_t id) {
    std::lock_guard guard(m_mutex);
    if (CBoard* b = FindLocked(id)) return b;
    m_boards.push_back(std::make_unique<CBoard>(id, BoardClassForId(id)));
    return m_boards.back().get();
  }

  // Appends a board made elsewhere; a board with the same id is kept and the new one dropped.
  CBoard* Add(std::unique_ptr<CBoard> board) {
    std::lock_guard guard(m_mutex);
    if (CBoard* b = FindLocked(board->GetId())) return b;
    m_boards.push_back(std::move(board));
    return m_boards.back().get();
  }

  // Calls fn for every board, in list order, under the lock.
  template <typename Fn>
  void ForEach(Fn fn) const {
    std::lock_guard guard(m_mutex);
    for (const auto& b : m_boards) fn(*b);
  }

  std::size_t GetCount() const {
    std::lock_guard guard(m_mutex);
    return m_boards.size();
  }

  // Removes and deletes every board.
  void Clear() {
    std::lock_guard guard(m_mutex);
    m_boards.clear();
  }

 private:
  CBoard* FindLocked(std::uint32_t id) const {
    auto it = std::find_if(m_boards.begin(), m_boards.end(), [id](const auto& b) { return b->GetId() == id; });
    return it != m_boards.end() ? it->get() : nullptr;
  }

  mutable std::recursive_mutex m_mutex;
  std::vector<std::unique_ptr<CBoard>> m_boards;
};

// The application's one board list.
CBoardList& BoardList();
// The board shown as the market-2 pseudo-stock with that security id (2,000,000 + board id), or
// null.
CBoard* BlockFindByGoodsKey(std::uint32_t securityId);
