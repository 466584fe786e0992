#include "net/protocol/RequestList.h"

#include <algorithm>

namespace {

// Deletes the matching requests; they leave the list first, so that a destructor that looks at
// the list sees it whole.
template <typename Predicate>
void RemoveIf(std::vector<std::unique_ptr<CRequest>>& items, Predicate match) {
  auto keep = std::stable_partition(items.begin(), items.end(), [&](const auto& r) { return !match(*r); });
  std::vector<std::unique_ptr<CRequest>> removed;
  std::move(keep, items.end(), std::back_inserter(removed));
  items.erase(keep, items.end());
}

}  // namespace

bool CRequestList::Append(CRequest* request) {
  if (request == nullptr || Contains(request)) return false;
  m_items.emplace_back(request);
  return true;
}

bool CRequestList::InsertFront(CRequest* request) {
  if (request == nullptr || Contains(request)) return false;
  m_items.emplace_back(request);
  std::rotate(m_items.begin(), m_items.end() - 1, m_items.end());
  return true;
}

bool CRequestList::Contains(const CRequest* request) const {
  return std::any_of(m_items.begin(), m_items.end(), [request](const auto& r) { return r.get() == request; });
}

CRequest* CRequestList::FindById(std::uint32_t requestId) const {
  for (const auto& r : m_items)
    if (r->header.requestId == requestId) return r.get();
  return nullptr;
}

void CRequestList::PurgeFinished() {
  RemoveIf(m_items, [](const CRequest& r) { return r.state == kRequestFinished; });
}

void CRequestList::RemoveById(std::uint32_t requestId) {
  RemoveIf(m_items, [requestId](const CRequest& r) { return r.header.requestId == requestId; });
}

std::unique_ptr<CRequest> CRequestList::Take(CRequest* request) {
  auto it = std::find_if(m_items.begin(), m_items.end(), [request](const auto& r) { return r.get() == request; });
  if (it == m_items.end()) return nullptr;
  std::unique_ptr<CRequest> taken = std::move(*it);
  m_items.erase(it);
  return taken;
}

void CRequestList::Clear() {
  std::vector<std::unique_ptr<CRequest>> all = std::move(m_items);
  m_items.clear();
}
