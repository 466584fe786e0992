#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

// One entry of the server's list of new listings, as the download carries it.
struct NewListingRecord {
  std::uint32_t id = 0;
  std::uint32_t value = 0;
};

// The application's list of new listings, replaced whole by the download, under its own lock.
class CNewListings {
 public:
  void Replace(std::vector<NewListingRecord> records) {
    std::lock_guard guard(m_mutex);
    m_records = std::move(records);
  }
  std::vector<NewListingRecord> Copy() const {
    std::lock_guard guard(m_mutex);
    return m_records;
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<NewListingRecord> m_records;
};

CNewListings& NewListings();
