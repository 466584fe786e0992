/*
 * Keeps fixed-size records in one zeroed block where a record's offset is its absolute position
 * times its size. Growing allocates a new block and copies the held window to the same offsets, so
 * positions stay valid but pointers into the old block do not.
 */
#include "net/series/TickStore.h"

#include <cstring>
#include <new>

namespace {

constexpr std::int64_t kBlock = 8192;

}  // namespace

bool CTickStore::Reserve(std::int64_t records) {
  if (records <= capacity) return true;
  if (records > kMaxRecords) return false;
  // A whole block is added before the division, so an exact fit gains another one: 512 records of
  // 16 bytes take 16384 bytes, giving a capacity of 1024.
  const std::int64_t bytes = (records * m_recordSize + kBlock) / kBlock * kBlock;
  std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes)]());
  if (block == nullptr) return false;
  if (m_buffer != nullptr && 0 <= start && start < end && end <= capacity) {
    std::memcpy(block.get() + std::size_t{m_recordSize} * start, m_buffer.get() + std::size_t{m_recordSize} * start,
                std::size_t{m_recordSize} * (end - start));
  }
  // Only the swap is locked. The caller must not hold this lock when calling.
  lock.LockWrite();
  m_buffer = std::move(block);
  capacity = static_cast<std::int32_t>(bytes / m_recordSize);
  lock.UnlockWrite();
  return true;
}

bool CTickStore::Append(const void* record) {
  std::uint8_t* p = At(writePos);
  if (p == nullptr) return false;
  std::memcpy(p, record, m_recordSize);
  ++writePos;
  return true;
}

const std::uint8_t* CTickStore::At(std::int64_t position) const {
  if (m_buffer == nullptr || position < 0 || position >= capacity) return nullptr;
  return m_buffer.get() + std::size_t{m_recordSize} * static_cast<std::size_t>(position);
}

std::uint8_t* CTickStore::At(std::int64_t position) {
  return const_cast<std::uint8_t*>(static_cast<const CTickStore*>(this)->At(position));
}

void CTickStore::Clear() {
  lock.LockWrite();
  m_buffer.reset();
  capacity = 0;
  total = start = end = writePos = 0;
  lock.UnlockWrite();
}
