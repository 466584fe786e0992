#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "net/protocol/Request.h"

// The pending requests of one connection, in order; the list owns them.
class CRequestList {
 public:
  // Takes the request unless it is already listed; false when it was.
  bool Append(CRequest* request);
  bool InsertFront(CRequest* request);
  bool Contains(const CRequest* request) const;
  // The first request with the id, or null.
  CRequest* FindById(std::uint32_t requestId) const;
  // Deletes the requests in state 5.
  void PurgeFinished();
  // Deletes every request with the id.
  void RemoveById(std::uint32_t requestId);
  // Gives up ownership of the request (null when it is not listed).
  std::unique_ptr<CRequest> Take(CRequest* request);
  void Clear();

  std::size_t Size() const { return m_items.size(); }
  CRequest* At(std::size_t i) const { return m_items[i].get(); }

 private:
  std::vector<std::unique_ptr<CRequest>> m_items;
};
