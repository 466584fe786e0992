#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

// A request to the partner's watch-list synchronisation.
struct CWatchListSyncRequest {
  std::uint8_t kind = 0;  // 1 download the partner's list and apply it, 2 add one, 3 remove one, 4 add a list, 5 remove a list
  std::vector<std::uint32_t> ids;
};

inline constexpr std::uint8_t kSyncDownload = 1;
inline constexpr std::uint8_t kSyncAddOne = 2;
inline constexpr std::uint8_t kSyncRemoveOne = 3;
inline constexpr std::uint8_t kSyncAddList = 4;
inline constexpr std::uint8_t kSyncRemoveList = 5;

// The synchronisation worker as the watch-list operations see it. Requests queue under a lock,
// so one that arrives while the worker runs never overwrites the one before; the worker drains
// the queue.
class IWatchListSync {
 public:
  virtual ~IWatchListSync() = default;
  // Queues the request and starts the worker when it is not running.
  virtual void Request(CWatchListSyncRequest request) = 0;
};

// The queue a worker drains.
class CWatchListSyncQueue {
 public:
  void Push(CWatchListSyncRequest request) {
    std::lock_guard guard(m_lock);
    m_requests.push_back(std::move(request));
  }
  // False when the queue is empty.
  bool Pop(CWatchListSyncRequest& out) {
    std::lock_guard guard(m_lock);
    if (m_requests.empty()) return false;
    out = std::move(m_requests.front());
    m_requests.pop_front();
    return true;
  }

 private:
  std::mutex m_lock;
  std::deque<CWatchListSyncRequest> m_requests;
};
