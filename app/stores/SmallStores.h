#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/util/Locks.h"

// The expert names of StockExperts.txt (shared folder), one per line, empty lines kept.
class CStockExperts {
 public:
  void LoadStockExperts();
  // A copy taken under the shared lock.
  std::vector<std::string> GetNames();

 private:
  CEventRWLock m_lock;
  std::vector<std::string> m_names;
};

// Status kinds of the queue: 1 show the connection tip, 255 hide it, 0 neither.
struct CStatusText {
  std::string text;
  std::uint8_t kind = 0;
};

// Connection status texts that worker threads hand to the main window.
class CStatusTextQueue {
 public:
  // Any thread.
  void PushStatusText(const std::string& text, std::uint8_t kind);
  // Moves every entry out, in order.
  std::vector<CStatusText> TakeAll();

 private:
  CEventRWLock m_lock;
  std::vector<CStatusText> m_entries;
};

// Deletes the quote-list layouts of Self/Interface/Grid/ whose names hold more than two dots.
void CleanGridLayoutFolder();
