/*
 * Holds pending requests in a locked deque; both adding and taking happen at the back, while
 * overflow leaves from the front.
 */
#include "net/analysis/DataRequestQueue.h"

void CDataRequestQueue::Push(std::unique_ptr<CDataRequest> request) {
  const CExclusiveLockScope hold(m_lock);
  // The empty test keeps pop_front valid even with a capacity of 0.
  if (!m_requests.empty() && m_requests.size() >= m_capacity) m_requests.pop_front();
  m_requests.push_back(std::move(request));
}

std::unique_ptr<CDataRequest> CDataRequestQueue::TakeNewest() {
  const CExclusiveLockScope hold(m_lock);
  if (m_requests.empty()) return nullptr;
  std::unique_ptr<CDataRequest> newest = std::move(m_requests.back());
  m_requests.pop_back();
  return newest;
}

void CDataRequestQueue::Clear() {
  const CExclusiveLockScope hold(m_lock);
  m_requests.clear();
}

std::size_t CDataRequestQueue::Size() {
  const CExclusiveLockScope hold(m_lock);
  return m_requests.size();
}
