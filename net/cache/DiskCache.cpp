#include "net/cache/DiskCache.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <mutex>

static_assert(std::endian::native == std::endian::little, "the cache files are little-endian");

namespace {

constexpr char kTag[] = "KV_DataFile";
// Page numbers stay below 2^32 bytes of file.
constexpr std::uint32_t kMaxPages = 0x80000;
// The reading view spans every page a store can have, so that growth never moves it.
constexpr std::size_t kMapBytes = std::size_t{kMaxPages} * CDiskCache::kPageSize;

}  // namespace

CDiskCache::CDiskCache(std::uint16_t recordSize)
    : m_recordSize(recordSize), m_perPage((kPageSize - 4) / recordSize), m_header(kHeaderSize, 0) {}

CDiskCache::~CDiskCache() { Close(); }

std::uint32_t CDiskCache::Word(std::uint32_t offset) const {
  std::uint32_t v;
  std::memcpy(&v, m_header.data() + offset, 4);
  return v;
}

void CDiskCache::SetWord(std::uint32_t offset, std::uint32_t value) { std::memcpy(m_header.data() + offset, &value, 4); }

CDiskCache::Entry CDiskCache::GetEntry(int slot) const {
  const std::uint32_t at = kDirectoryOffset + kEntrySize * static_cast<std::uint32_t>(slot);
  return {Word(at), Word(at + 4), Word(at + 8), Word(at + 12), Word(at + 16), Word(at + 20), Word(at + 24), Word(at + 28)};
}

void CDiskCache::SetEntry(int slot, const Entry& e) {
  const std::uint32_t at = kDirectoryOffset + kEntrySize * static_cast<std::uint32_t>(slot);
  const std::uint32_t words[8] = {e.key, e.count, e.firstPage, e.currentPage, e.lastPage, e.userValue, e.spareFirst, e.spareLast};
  std::memset(m_header.data() + at, 0, kEntrySize);
  std::memcpy(m_header.data() + at, words, sizeof words);
}

void CDiskCache::ResetHeader() {
  std::fill(m_header.begin(), m_header.end(), std::uint8_t{0});
  std::memcpy(m_header.data(), kTag, sizeof kTag);
  SetWord(32, 1);
  SetWord(36, kHeaderPages);
  SetWord(40, kHeaderPages);
}

bool CDiskCache::FileLength(std::uint64_t& length) const {
  struct stat st {};
  if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return false;
  length = static_cast<std::uint64_t>(st.st_size);
  return true;
}

bool CDiskCache::ReadAt(std::uint64_t offset, void* data, std::size_t size) const {
  auto* p = static_cast<std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::pread(m_fd, p, size, static_cast<off_t>(offset));
    if (n <= 0) return false;
    p += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool CDiskCache::WriteAt(std::uint64_t offset, const void* data, std::size_t size) const {
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::pwrite(m_fd, p, size, static_cast<off_t>(offset));
    if (n <= 0) return false;
    p += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool CDiskCache::PageInFile(std::uint32_t page, std::uint64_t length) const {
  return page >= kHeaderPages && std::uint64_t{page} * kPageSize + kPageSize <= length;
}

void CDiskCache::Close() {
  std::lock_guard guard(m_lock);
  if (m_map != nullptr) ::munmap(const_cast<std::uint8_t*>(m_map), kMapBytes);
  m_map = nullptr;
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

int CDiskCache::Open() {
  std::lock_guard guard(m_lock);
  Close();
  m_index.clear();
  std::fill(m_header.begin(), m_header.end(), std::uint8_t{0});
  if (m_path.empty()) return -1;
  m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (m_fd < 0) return -1;
  if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
    Close();
    return -1;
  }
  // Runs are read through a view of the file: a read past its end is never made (every page is
  // checked against the file's length first), and the file only shrinks under the lock, in Open
  // and Clear. Where no view can be made, runs are read through the file.
  void* view = ::mmap(nullptr, kMapBytes, PROT_READ, MAP_SHARED, m_fd, 0);
  m_map = view != MAP_FAILED ? static_cast<const std::uint8_t*>(view) : nullptr;
  std::uint64_t length = 0;
  if (!FileLength(length)) {
    Close();
    return -1;
  }
  if (length < kHeaderSize || !ReadAt(0, m_header.data(), kHeaderSize)) {
    ResetHeader();
    if (::ftruncate(m_fd, 0) != 0 || !WriteAt(0, m_header.data(), kHeaderSize)) {
      Close();
      return -1;
    }
    return 0;
  }
  // A damaged header must not hand out pages that chains hold, nor grow the file without end.
  const std::uint32_t count = std::min(Word(44), kMaxKeys);
  SetWord(44, count);
  const auto filePages = static_cast<std::uint32_t>(std::min<std::uint64_t>(length / kPageSize, kMaxPages));
  std::uint32_t inUse = std::clamp(Word(40), kHeaderPages, std::max(filePages, kHeaderPages));
  for (std::uint32_t slot = 0; slot < count; ++slot) {
    const Entry e = GetEntry(static_cast<int>(slot));
    for (std::uint32_t page : {e.firstPage, e.currentPage, e.lastPage, e.spareFirst, e.spareLast}) {
      if (page < filePages) inUse = std::max(inUse, page + 1);
    }
    auto at = std::lower_bound(m_index.begin(), m_index.end(), e.key,
                               [](const auto& item, std::uint32_t key) { return item.first < key; });
    if (at == m_index.end() || at->first != e.key) m_index.insert(at, {e.key, static_cast<std::uint16_t>(slot)});
  }
  SetWord(40, inUse);
  SetWord(36, std::max(std::min(Word(36), filePages), inUse));
  return 0;
}

bool CDiskCache::EnsureOpen() { return m_fd >= 0 || (Open() == 0 && m_fd >= 0); }

int CDiskCache::Clear() {
  std::lock_guard guard(m_lock);
  if (!EnsureOpen()) return -1;
  m_index.clear();
  ResetHeader();
  // The bare header first: a writer stopped between the two steps leaves a valid empty store.
  return WriteAt(0, m_header.data(), kHeaderSize) && ::ftruncate(m_fd, kHeaderSize) == 0 ? 0 : -1;
}

int CDiskCache::FindLocked(std::uint32_t key) const {
  auto at = std::lower_bound(m_index.begin(), m_index.end(), key,
                             [](const auto& item, std::uint32_t k) { return item.first < k; });
  return at != m_index.end() && at->first == key ? at->second : -1;
}

int CDiskCache::Find(std::uint32_t key, int& slot) {
  std::lock_guard guard(m_lock);
  slot = -1;
  if (!EnsureOpen()) return -1;
  slot = FindLocked(key);
  return slot >= 0 ? 0 : -1;
}

bool CDiskCache::WriteHeaderStart() { return WriteAt(0, m_header.data(), kDirectoryOffset); }

std::uint32_t CDiskCache::AllocPage(std::uint64_t& length) {
  const std::uint32_t page = Word(40);
  std::uint32_t capacity = Word(36);
  if (page >= capacity) {
    if (capacity + kGrowPages > kMaxPages) return 0;
    capacity += kGrowPages;
  }
  const std::uint64_t wanted = std::uint64_t{capacity} * kPageSize;
  if (length < wanted) {
    if (::ftruncate(m_fd, static_cast<off_t>(wanted)) != 0) return 0;
    length = wanted;
  }
  SetWord(36, capacity);
  SetWord(40, page + 1);
  return WriteHeaderStart() ? page : 0;
}

bool CDiskCache::WriteChain(Chain& chain, std::uint32_t start, std::uint32_t position, const std::uint8_t* data,
                            std::uint32_t count, std::uint64_t& length) {
  // The page after p in the chain; 0 at its end, and where a damaged link leaves the chain.
  auto successor = [&](std::uint32_t p, std::uint32_t& next) {
    next = 0;
    if (p >= chain.last) return true;
    if (!ReadAt(std::uint64_t{p} * kPageSize, &next, 4)) return false;
    if (next <= p || next > chain.last) next = 0;
    return true;
  };
  std::uint32_t page = start;
  std::uint32_t next = 0;
  if (count > 0 && !successor(page, next)) return false;
  std::uint32_t remaining = count;
  while (remaining > 0) {
    if (page == 0 || !PageInFile(page, length) || position >= m_perPage) return false;
    bool fresh = false;
    if (next == 0) {
      next = AllocPage(length);
      if (next == 0 || !WriteAt(std::uint64_t{page} * kPageSize, &next, 4)) return false;
      chain.last = next;
      fresh = true;
    }
    chain.current = page;
    const std::uint32_t room = m_perPage - position;
    const std::uint32_t n = std::min(remaining, room);
    if (!WriteAt(std::uint64_t{page} * kPageSize + 4 + std::uint64_t{position} * m_recordSize, data,
                 std::size_t{n} * m_recordSize)) {
      return false;
    }
    data += std::size_t{n} * m_recordSize;
    remaining -= n;
    if (remaining == 0 && n == room) chain.current = next;
    page = next;
    position = 0;
    if (remaining > 0) {
      if (fresh) {
        next = 0;
      } else if (!successor(page, next)) {
        return false;
      }
    }
  }
  return true;
}

int CDiskCache::WriteRun(std::uint32_t key, const void* records, std::uint32_t count, std::uint32_t userValue,
                         bool append) {
  std::lock_guard guard(m_lock);
  if (!EnsureOpen() || (records == nullptr && count > 0)) return -1;
  int slot = FindLocked(key);
  const bool isNew = slot < 0;
  if (isNew) {
    if (Word(44) >= kMaxKeys) return -1;
    slot = static_cast<int>(Word(44));
  }
  const Entry old = isNew ? Entry{} : GetEntry(slot);
  std::uint64_t length = 0;
  if (!FileLength(length)) return -1;
  const auto* data = static_cast<const std::uint8_t*>(records);
  Entry e = old;
  if (append && old.count > 0) {
    if (std::uint64_t{old.count} + count > 0xFFFFFFFFu) return -1;
    Chain chain{old.firstPage, old.currentPage, old.lastPage};
    if (!WriteChain(chain, old.currentPage, old.count % m_perPage, data, count, length)) return -1;
    e.currentPage = chain.current;
    e.lastPage = chain.last;
    e.count = old.count + count;
  } else {
    // An empty run is written in place; a held run stays until the entry points at its
    // replacement, written into the spare chain.
    const bool inPlace = old.count == 0;
    Chain chain = inPlace ? Chain{old.firstPage, old.firstPage, old.lastPage}
                          : Chain{old.spareFirst, old.spareFirst, old.spareLast};
    if (chain.first == 0 || !PageInFile(chain.first, length) || chain.last < chain.first) {
      chain.first = chain.current = chain.last = AllocPage(length);
      if (chain.first == 0) return -1;
    }
    if (!WriteChain(chain, chain.first, 0, data, count, length)) return -1;
    e.firstPage = chain.first;
    e.currentPage = chain.current;
    e.lastPage = chain.last;
    if (!inPlace) {
      e.spareFirst = old.firstPage;
      e.spareLast = old.lastPage;
    }
    e.count = count;
  }
  e.key = key;
  e.userValue = userValue;
  SetEntry(slot, e);
  const std::uint32_t at = kDirectoryOffset + kEntrySize * static_cast<std::uint32_t>(slot);
  if (!WriteAt(at, m_header.data() + at, kEntrySize)) {
    SetEntry(slot, old);
    return -1;
  }
  if (isNew) {
    SetWord(44, Word(44) + 1);
    auto pos = std::lower_bound(m_index.begin(), m_index.end(), key,
                                [](const auto& item, std::uint32_t k) { return item.first < k; });
    m_index.insert(pos, {key, static_cast<std::uint16_t>(slot)});
    if (!WriteHeaderStart()) return -1;
  }
  return 0;
}

bool CDiskCache::ReadRun(const Entry& entry, std::uint64_t length, std::uint8_t* out, std::uint32_t count) {
  if (count == 0) return true;
  if (out == nullptr) return false;
  std::vector<std::uint8_t> single;
  std::uint32_t page = entry.firstPage;
  std::uint32_t previous = 0;
  std::uint32_t remaining = count;
  while (remaining > 0 && page != 0) {
    // Chains run to higher pages only, so a damaged link cannot loop; the last page of a chain
    // never holds records.
    if (page <= previous || page == entry.lastPage || !PageInFile(page, length)) return false;
    const std::uint32_t n = std::min(m_perPage, remaining);
    const std::uint8_t* p = nullptr;
    if (m_map != nullptr && page < kMaxPages) {
      p = m_map + std::size_t{page} * kPageSize;
    } else {
      single.resize(kPageSize);
      if (!ReadAt(std::uint64_t{page} * kPageSize, single.data(), 4 + std::size_t{n} * m_recordSize)) return false;
      p = single.data();
    }
    std::uint32_t link = 0;
    std::memcpy(&link, p, 4);
    std::memcpy(out, p + 4, std::size_t{n} * m_recordSize);
    out += std::size_t{n} * m_recordSize;
    remaining -= n;
    previous = page;
    page = link;
  }
  return remaining == 0;
}

int CDiskCache::LoadRun(std::uint32_t key, const std::function<std::uint8_t*(std::uint32_t)>& sink,
                        std::uint32_t& userValue) {
  std::lock_guard guard(m_lock);
  userValue = 0;
  if (!EnsureOpen()) return -1;
  const int slot = FindLocked(key);
  if (slot < 0) return -1;
  const Entry e = GetEntry(slot);
  std::uint64_t length = 0;
  if (!FileLength(length)) return -1;
  // The count must fit the data pages the file has before it sizes anything.
  const std::uint64_t dataPages = length / kPageSize > kHeaderPages ? length / kPageSize - kHeaderPages : 0;
  if (std::uint64_t{e.count} > dataPages * m_perPage) return -1;
  if (!ReadRun(e, length, sink(e.count), e.count)) {
    sink(0);
    return -1;
  }
  userValue = e.userValue;
  return 0;
}

int CDiskCache::LoadBytes(std::uint32_t key, std::vector<std::uint8_t>& out, std::uint32_t& userValue) {
  out.clear();
  return LoadRun(
      key,
      [this, &out](std::uint32_t count) {
        out.resize(std::size_t{count} * m_recordSize);
        return out.data();
      },
      userValue);
}
