/*
 * Manages the storage block behind CBuffer and the string and file forms built on its reads and
 * writes. Reserve grows the block and Compact shrinks it; both end in Replace, which moves the
 * content, so a pointer from GetData may be stale after a write or a removing read. Strings are
 * converted to GBK before they are counted and written, and back to UTF-8 when read.
 */
#include "core/streams/Buffer.h"

#include <unistd.h>

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "core/streams/BinaryUtil.h"
#include "core/streams/Coder.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"

namespace {

// The growth granule: the page size added to itself until it reaches 8192 bytes.
uint32_t Granule() {
  // Computed once: 4096-byte pages give 8192, while 16384-byte pages stay at 16384.
  static const uint32_t granule = [] {
    const long page = sysconf(_SC_PAGESIZE);
    const uint32_t step = page > 0 ? static_cast<uint32_t>(page) : 4096;
    uint32_t g = step;
    while (g < 8192) g += step;
    return g;
  }();
  return granule;
}

uint8_t* CommitBlock(uint32_t size) {
  void* p = VirtualAllocZeroed(size);
  if (p == nullptr) throw std::bad_alloc();
  return static_cast<uint8_t*>(p);
}

void ReleaseBlock(uint8_t* block, uint32_t size) { VirtualFreeBlock(block, size); }

}  // namespace

CBuffer::CBuffer() { Granule(); }

CBuffer::~CBuffer() { ReleaseBlock(m_data, m_capacity); }

// The default member initialisers run first, so the assignment starts from an empty object.
CBuffer::CBuffer(CBuffer&& other) noexcept { *this = std::move(other); }

CBuffer& CBuffer::operator=(CBuffer&& other) noexcept {
  if (this != &other) {
    ReleaseBlock(m_data, m_capacity);
    m_data = std::exchange(other.m_data, nullptr);
    m_length = std::exchange(other.m_length, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_minCapacity = std::exchange(other.m_minCapacity, 0);
    m_keepCapacity = std::exchange(other.m_keepCapacity, false);
    readMode = std::exchange(other.readMode, false);
    m_readPos = std::exchange(other.m_readPos, 0);
  }
  return *this;
}

// Needs size to be at least m_length. The new block is obtained before the old one is released, so
// a failed allocation leaves the content in place.
void CBuffer::Replace(uint32_t size) {
  uint8_t* block = CommitBlock(size);
  if (m_length != 0) std::memcpy(block, m_data, m_length);
  ReleaseBlock(m_data, m_capacity);
  m_data = block;
  m_capacity = size;
}

uint32_t CBuffer::Reserve(uint32_t n) {
  if (n <= m_capacity) return 0;
  // 64-bit, so that doubling cannot wrap. From 8192, a request for 20000 gives 32768.
  uint64_t size = std::max(m_capacity, Granule());
  while (size < n) size *= 2;
  if (size > UINT32_MAX) throw std::bad_alloc();
  Replace(static_cast<uint32_t>(size));
  return m_capacity;
}

void CBuffer::Grow(uint64_t n) {
  if (n > UINT32_MAX) throw std::bad_alloc();
  Reserve(static_cast<uint32_t>(n));
}

uint32_t CBuffer::Compact(uint32_t n) {
  // A target below m_length would cut off stored bytes, so it is refused.
  if (m_keepCapacity || m_capacity <= m_minCapacity || n < m_length) return 0;
  const uint32_t target = std::max(n, m_minCapacity);
  // A zero target would keep the halving loop running forever. An emptied buffer without a minimum
  // therefore keeps its block.
  if (target == 0) return 0;
  // Halves while the result still holds the target: 65536 with a target of 10000 stops at 16384.
  uint32_t size = m_capacity;
  while (size >= 2 * static_cast<uint64_t>(target)) size /= 2;
  if (size == m_capacity) return 0;
  Replace(size);
  return size;
}

uint32_t CBuffer::SetMinSize(uint32_t n, bool keep) {
  m_keepCapacity = keep;
  const uint32_t result = Reserve(n);
  // The floor is the capacity really reached, not n: asking a new buffer for 10000 with an
  // 8192-byte granule sets 16384.
  m_minCapacity = m_capacity;
  return result;
}

// The caller has checked n against m_length. The ranges may overlap, hence memmove.
void CBuffer::TakeFront(void* destination, uint32_t n) {
  std::memcpy(destination, m_data, n);
  std::memmove(m_data, m_data + n, m_length - n);
  m_length -= n;
}

void CBuffer::SkipFront(uint32_t n) {
  if (n > m_length) throw CStreamError(kStreamShortRead);
  // Also keeps a null block away from memmove.
  if (n == 0) return;
  std::memmove(m_data, m_data + n, m_length - n);
  m_length -= n;
}

// Unlike Skip, asking for too much is no error: n is cut to what is stored, and the return value
// tells how much went.
uint32_t CBuffer::RemoveHead(uint32_t n) {
  n = std::min(n, m_length);
  if (n != 0) {
    std::memmove(m_data, m_data + n, m_length - n);
    m_length -= n;
    // The cursor keeps pointing at the same byte, or at the new start.
    m_readPos = m_readPos > n ? m_readPos - n : 0;
  }
  Compact(m_length);
  return n;
}

uint32_t CBuffer::RemoveTail(uint32_t n) {
  n = std::min(n, m_length);
  m_length -= n;
  m_readPos = std::min(m_readPos, m_length);
  Compact(m_length);
  return n;
}

void CBuffer::Clear() {
  m_length = 0;
  m_readPos = 0;
  Compact(0);
}

uint32_t CBuffer::WriteString(std::string_view text) {
  const std::string gbk = Utf8ToGbk(text);
  const uint16_t count = static_cast<uint16_t>(gbk.size());
  WriteShort(count);
  Write(gbk.data(), count);
  return count + 2u;
}

uint32_t CBuffer::WriteLongString(std::string_view text) {
  const std::string gbk = Utf8ToGbk(text);
  const uint32_t count = static_cast<uint32_t>(gbk.size());
  WriteInt(count);
  Write(gbk.data(), count);
  return count + 4u;
}

// The text is converted before Skip, because in removal mode Skip shifts the bytes that p points
// at. Skip takes the full count even when a zero byte ended the text early.
void CBuffer::TakeString(std::string& text, uint32_t count) {
  if (count > GetSize()) throw CStreamError(kStreamShortRead);
  const char* p = reinterpret_cast<const char*>(m_data + (readMode ? m_readPos : 0));
  const std::string_view bytes(p, strnlen(p, count));
  text = GbkToUtf8(bytes);
  Skip(count);
  CompactAfterRead();
}

uint32_t CBuffer::ReadString(std::string& text) {
  text.clear();
  const uint16_t count = ReadShort();
  if (count != 0) TakeString(text, count);
  return count + 2u;
}

uint32_t CBuffer::ReadLongString(std::string& text) {
  text.clear();
  const uint32_t count = ReadInt();
  if (count != 0) TakeString(text, count);
  return count + 4u;
}

uint32_t CBuffer::WriteEncryptedString(std::string_view text, std::string_view key) {
  // The longest text whose padded size fits the 16-bit count: 65527 pads to 65528, but 65528 would
  // pad to 65536.
  constexpr std::size_t kMaxText = 65527;
  std::string gbk = Utf8ToGbk(text);
  if (gbk.size() > kMaxText) {
    // The 16-bit count cannot hold more: cut at a character boundary.
    std::size_t cut = 0;
    // Walks from the start, since a byte's role in a two-byte character depends on those before
    // it.
    while (cut < gbk.size()) {
      const std::size_t step = IsGbkLeadByte(static_cast<unsigned char>(gbk[cut])) ? 2 : 1;
      if (cut + step > kMaxText) break;
      cut += step;
    }
    gbk.resize(cut);
  }
  if (gbk.empty()) {
    WriteShort(0);
    return 2;
  }
  // A key shorter than 8 bytes is filled up with zeros.
  uint8_t keyBlock[8] = {};
  const std::string gbkKey = Utf8ToGbk(key);
  std::memcpy(keyBlock, gbkKey.data(), std::min<std::size_t>(8, gbkKey.size()));
  // 13 bytes become 16 and 16 become 24, so at least one zero byte follows the text.
  const std::size_t padded = (gbk.size() / 8 + 1) * 8;
  std::vector<uint8_t> plain(padded, 0);
  std::memcpy(plain.data(), gbk.data(), gbk.size());
  std::vector<uint8_t> cipher(padded);
  for (std::size_t i = 0; i < padded; i += 8) {
    CDESCoder::EnCodeDES(plain.data() + i, keyBlock, cipher.data() + i, 1);
  }
  WriteShort(static_cast<uint16_t>(padded));
  Write(cipher.data(), static_cast<uint32_t>(padded));
  return static_cast<uint32_t>(padded) + 2;
}

void CBuffer::LoadFile(const std::string& path) {
  std::string content;
  // The subtraction tests the combined length without 32-bit overflow.
  if (!ReadWholeFile(path, &content) || content.size() > UINT32_MAX - m_length) return;
  Write(content.data(), static_cast<uint32_t>(content.size()));
}

bool CBuffer::SaveFile(const std::string& path) const {
  if (m_data == nullptr || m_length == 0) return false;
  return SaveFileAtomically(path, std::string_view(reinterpret_cast<const char*>(m_data), m_length));
}
