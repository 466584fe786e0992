#pragma once

#include <cstddef>
#include <deque>
#include <memory>

#include "core/util/Locks.h"
#include "net/analysis/DataRequest.h"

// The pending analysis-data requests, served newest first: a push to a full queue deletes the
// oldest. Every access holds the lock exclusively, only for the push or the pop itself.
class CDataRequestQueue {
 public:
  explicit CDataRequestQueue(std::size_t capacity = 20) : m_capacity(capacity) {}

  void Push(std::unique_ptr<CDataRequest> request);
  // The newest request, taken out of the queue; null when none waits.
  std::unique_ptr<CDataRequest> TakeNewest();
  void Clear();
  std::size_t Size();

 private:
  CEventRWLock m_lock;
  std::deque<std::unique_ptr<CDataRequest>> m_requests;
  std::size_t m_capacity;
};
