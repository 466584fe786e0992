#pragma once

#include <cstdint>
#include <memory>

#include "core/util/Locks.h"

// The records of a windowed series at their absolute positions in the server's sequence of the
// day: positions start to end − 1 are held. Writers of the buffer take the lock for writing.
class CTickStore {
 public:
  // Records a store may be asked to hold; a reply announcing more is refused.
  static constexpr std::int64_t kMaxRecords = 4'000'000;

  explicit CTickStore(std::uint32_t recordSize) : m_recordSize(recordSize) {}

  // Makes room for at least `records` records (blocks of 8 KB, zeroed), keeping the held ones.
  // False when that many cannot be held; the old block then stays as it was.
  bool Reserve(std::int64_t records);
  // Copies the record to writePos and advances it; false (nothing stored) outside the buffer.
  // The caller holds the lock for writing.
  bool Append(const void* record);
  // The record at a position, or null outside the buffer.
  const std::uint8_t* At(std::int64_t position) const;
  std::uint8_t* At(std::int64_t position);
  void Clear();

  std::uint32_t RecordSize() const { return m_recordSize; }
  std::int32_t Capacity() const { return capacity; }

  CRWLock lock;
  std::int32_t total = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::int32_t writePos = 0;

 private:
  std::uint32_t m_recordSize;
  std::unique_ptr<std::uint8_t[]> m_buffer;
  std::int32_t capacity = 0;
};
