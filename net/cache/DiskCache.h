#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/sys/CriticalSection.h"

// A keyed record store on disk: a 1 MB header with a directory of keys, then 8 KB pages, each
// key's records of one fixed size chained through its pages. Runs are read whole, replaced whole
// or extended at their end; nothing is deleted but by Clear.
//
// Writes keep what a reader finds intact when the writer dies half-way: a replacement is written
// into a chain the entry does not point at (the chain its previous replacement left) and the
// 48-byte entry is switched last; an append writes only after the run's end; the header's page
// counters reach the disk before a new page is linked, so no page is ever handed out twice.
//
// Counts read from the file are checked in 64 bits against the file size and the chain before
// anything is sized by them; a run that fails them loads as empty and is left in the file.
class CDiskCache {
 public:
  static constexpr std::uint32_t kPageSize = 8192;
  static constexpr std::uint32_t kHeaderSize = 1048576;
  static constexpr std::uint32_t kHeaderPages = kHeaderSize / kPageSize;
  static constexpr std::uint32_t kDirectoryOffset = 256;
  static constexpr std::uint32_t kEntrySize = 48;
  static constexpr std::uint32_t kMaxKeys = (kHeaderSize - kDirectoryOffset) / kEntrySize;
  static constexpr std::uint32_t kGrowPages = 64;

  explicit CDiskCache(std::uint16_t recordSize);
  ~CDiskCache();
  CDiskCache(const CDiskCache&) = delete;
  CDiskCache& operator=(const CDiskCache&) = delete;

  void SetPath(std::string path) { m_path = std::move(path); }
  const std::string& GetPath() const { return m_path; }
  std::uint16_t GetRecordSize() const { return m_recordSize; }
  std::uint32_t GetRecordsPerPage() const { return m_perPage; }
  CCriticalSection& GetLock() { return m_lock; }

  // Opens the file at the path, or creates an empty store there when it is missing or shorter
  // than the header. 0, or −1.
  int Open();
  // Drops every key and page: the file becomes a bare header.
  int Clear();
  // The directory slot of the key: 0, or −1 when unknown or the file cannot be opened.
  int Find(std::uint32_t key, int& slot);
  // Replaces (append false) or extends the key's run; 0, or −1 (the run is then as it was).
  int WriteRun(std::uint32_t key, const void* records, std::uint32_t count, std::uint32_t userValue, bool append);
  // The key's run as bytes (count × record size): 0, or −1 with out empty and userValue 0.
  int LoadBytes(std::uint32_t key, std::vector<std::uint8_t>& out, std::uint32_t& userValue);
  // The same into the storage sink(count) gives for count records (sink(0) after a failure).
  int LoadRun(std::uint32_t key, const std::function<std::uint8_t*(std::uint32_t)>& sink, std::uint32_t& userValue);
  void Close();

  // The header fields, as held.
  std::uint32_t GetPageCapacity() const { return Word(36); }
  std::uint32_t GetPagesInUse() const { return Word(40); }
  std::uint32_t GetEntryCount() const { return Word(44); }

  struct Entry {
    std::uint32_t key = 0;
    std::uint32_t count = 0;
    std::uint32_t firstPage = 0;
    std::uint32_t currentPage = 0;
    std::uint32_t lastPage = 0;
    std::uint32_t userValue = 0;
    // The chain a replacement is written into before the entry is switched to it.
    std::uint32_t spareFirst = 0;
    std::uint32_t spareLast = 0;
  };
  // The directory entry of a slot, as held.
  Entry GetEntry(int slot) const;

 private:
  struct Chain {
    std::uint32_t first = 0, current = 0, last = 0;
  };

  std::uint32_t Word(std::uint32_t offset) const;
  void SetWord(std::uint32_t offset, std::uint32_t value);
  void SetEntry(int slot, const Entry& entry);
  void ResetHeader();
  bool EnsureOpen();
  bool FileLength(std::uint64_t& length) const;
  bool ReadAt(std::uint64_t offset, void* data, std::size_t size) const;
  bool WriteAt(std::uint64_t offset, const void* data, std::size_t size) const;
  bool PageInFile(std::uint32_t page, std::uint64_t length) const;
  bool WriteHeaderStart();
  // One new page, the header's counters written before it is handed out; 0 on failure.
  std::uint32_t AllocPage(std::uint64_t& length);
  // Writes count records into the chain from page start at position; the chain's current and
  // last pages follow what was written.
  bool WriteChain(Chain& chain, std::uint32_t start, std::uint32_t position, const std::uint8_t* data,
                  std::uint32_t count, std::uint64_t& length);
  // Reads the entry's count records into out, the file being length bytes long.
  bool ReadRun(const Entry& entry, std::uint64_t length, std::uint8_t* out, std::uint32_t count);
  int FindLocked(std::uint32_t key) const;

  CCriticalSection m_lock;
  std::uint16_t m_recordSize;
  std::uint32_t m_perPage;
  std::vector<std::uint8_t> m_header;
  std::vector<std::pair<std::uint32_t, std::uint16_t>> m_index;  // by key, ascending
  std::string m_path;
  int m_fd = -1;
  // The file's pages as read; null where the file could not be viewed so.
  const std::uint8_t* m_map = nullptr;
};

// How a record type lies in a cache file; trivially copyable types are stored as they are.
template <class Record>
struct CacheRecordLayout {
  static_assert(std::is_trivially_copyable_v<Record>);
  static constexpr std::uint16_t kSize = sizeof(Record);
  static constexpr bool kAsInMemory = true;
  static void Store(const Record& r, std::uint8_t* out) { std::memcpy(out, &r, sizeof(Record)); }
  static void Load(const std::uint8_t* in, Record& r) { std::memcpy(&r, in, sizeof(Record)); }
};

// A store of one record type.
template <class Record>
class CRecordCache : public CDiskCache {
 public:
  using Layout = CacheRecordLayout<Record>;
  CRecordCache() : CDiskCache(Layout::kSize) {}

  // The key's run: 0, or −1 with records empty and userValue 0.
  int Load(std::uint32_t key, std::vector<Record>& records, std::uint32_t& userValue) {
    records.clear();
    if constexpr (Layout::kAsInMemory) {
      // Stored as they lie in memory: read straight into the array.
      return LoadRun(
          key,
          [&records](std::uint32_t count) {
            records.resize(count);
            return reinterpret_cast<std::uint8_t*>(records.data());
          },
          userValue);
    }
    std::vector<std::uint8_t> bytes;
    if (LoadBytes(key, bytes, userValue) != 0) return -1;
    const std::size_t n = bytes.size() / Layout::kSize;
    records.resize(n);
    for (std::size_t i = 0; i < n; ++i) Layout::Load(bytes.data() + i * Layout::kSize, records[i]);
    return 0;
  }

  int WriteRun(std::uint32_t key, const Record* records, std::size_t count, std::uint32_t userValue, bool append) {
    if (count > 0xFFFFFFFFu / Layout::kSize) return -1;
    std::vector<std::uint8_t> bytes(count * Layout::kSize);
    for (std::size_t i = 0; i < count; ++i) Layout::Store(records[i], bytes.data() + i * Layout::kSize);
    return CDiskCache::WriteRun(key, bytes.data(), static_cast<std::uint32_t>(count), userValue, append);
  }
};
