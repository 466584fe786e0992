/*
 * Maintains a sorted list of custom indices in memory and mirrors it to a tagged file. The set
 * does the ordering and rejects duplicates, while the list class adds the lock, file handling and
 * lookups. Loading notes whether the file carried another tag, and saving uses that note to decide
 * if the file must be moved away first. The lock is taken and released by hand, so an early exit
 * has to release it itself.
 */
#include "app/stores/CustomIndexList.h"

#include <stdexcept>

#include "app/stores/StoreFile.h"
#include "core/streams/StreamError.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"

// Tests both ends of the range before halving it, so a code outside the range is placed at once.
// With codes 10, 20, 30 and a new 25, the ends do not match, mid is 20 and lo becomes 2; the next
// pass finds 25 < 30 and inserts at position 2.
int CCustomIndexSet::Insert(const CCustomIndex& index) {
  if (m_items.empty()) {
    m_items.push_back(index);
    return 0;
  }
  const std::uint32_t code = index.code;
  int lo = 0;
  int hi = static_cast<int>(m_items.size()) - 1;
  while (lo <= hi) {
    if (code == m_items[lo].code) return -1;
    if (code < m_items[lo].code) {
      m_items.insert(m_items.begin() + lo, index);
      return lo;
    }
    if (code == m_items[hi].code) return -1;
    if (code > m_items[hi].code) {
      m_items.insert(m_items.begin() + hi + 1, index);
      return hi + 1;
    }
    const int mid = (lo + hi) / 2;
    if (code == m_items[mid].code) return -1;
    if (code > m_items[mid].code) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  // Only reached when lo passed hi between the ends: the slot is lo.
  m_items.insert(m_items.begin() + lo, index);
  return lo;
}

std::string CCustomIndexList::FilePath() { return NativePath(JoinPath(GetProgramFolder(), "L2Data/SelfIndex.zt")); }

void CCustomIndexList::LoadCustomIndices() {
  m_lock.LockExclusive();
  // The list and the flag are reset before the file is opened, so a missing file leaves an empty
  // list and no foreign mark.
  m_set.Items().clear();
  m_foreignFile = false;
  CBuffer buffer;
  LoadStoreFile(buffer, FilePath());
  if (buffer.GetSize() > 0) {
    try {
      std::string tag;
      buffer.ReadString(tag);
      if (tag != kFileTag) {
        m_foreignFile = true;
      } else {
        const std::uint16_t count = buffer.ReadShort();
        for (std::uint16_t i = 0; i < count; ++i) {
          CCustomIndex index;
          index.Read(buffer);
          // Insert sorts again and drops repeated codes, so the order in the file does not matter
          // and the list can end up shorter than count.
          m_set.Insert(index);
        }
      }
    } catch (const CStreamError&) {
      // A short file keeps the indices read so far.
    }
  }
  m_lock.UnlockExclusive();
}

void CCustomIndexList::SaveCustomIndices() {
  m_lock.LockShared();
  try {
    const std::string path = FilePath();
    if (m_foreignFile && FileExists(path)) {
      for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + "." + std::to_string(n) + ".bak";
        // The first free number is used, so earlier backups stay. Only one move is tried: if it
        // fails, the flag stays set and the write below is skipped.
        if (!FileExists(aside)) {
          if (MoveFile(path, aside)) m_foreignFile = false;
          break;
        }
      }
    }
    // A foreign file that cannot be set aside is not overwritten.
    if (!m_foreignFile) {
      CBuffer buffer;
      buffer.Reserve(4096);
      buffer.WriteString(kFileTag);
      buffer.WriteShort(static_cast<std::uint16_t>(m_set.Items().size()));
      for (const CCustomIndex& index : m_set.Items()) index.Write(buffer);
      CreateFolder(JoinPath(GetProgramFolder(), "L2Data"));
      buffer.SaveFile(path);
    }
  } catch (const std::exception&) {
    // Nothing is reported; the old file stays.
  }
  m_lock.UnlockShared();
}

std::uint16_t CCustomIndexList::GetCustomIndexCount() {
  m_lock.LockShared();
  const auto n = static_cast<std::uint16_t>(m_set.Items().size());
  m_lock.UnlockShared();
  return n;
}

// Returns 1 or 0. The code is compared as unsigned, so -1 matches only an index with code
// 4294967295.
int CCustomIndexList::IsCustomIndexKey(std::int32_t code) {
  m_lock.LockShared();
  int found = 0;
  for (const CCustomIndex& index : m_set.Items())
    if (index.code == static_cast<std::uint32_t>(code)) found = 1;
  m_lock.UnlockShared();
  return found;
}

int CCustomIndexList::AddCustomIndex(CCustomIndex index) {
  m_lock.LockExclusive();
  const int pos = m_set.Insert(index);
  m_lock.UnlockExclusive();
  return pos;
}

CCustomIndex CCustomIndexList::RemoveCustomIndex(std::int16_t pos) {
  m_lock.LockExclusive();
  auto& items = m_set.Items();
  if (pos < 0 || static_cast<std::size_t>(pos) >= items.size()) {
    // The lock has no scope guard here, so it must be released before the throw or later callers
    // would block.
    m_lock.UnlockExclusive();
    throw std::invalid_argument("custom index position");
  }
  // The copy is taken first because erase destroys the element or moves its successors over it.
  CCustomIndex removed = items[static_cast<std::size_t>(pos)];
  items.erase(items.begin() + pos);
  m_lock.UnlockExclusive();
  return removed;
}

void CCustomIndexList::AttachCustomIndexGoods() {
  m_lock.LockShared();
  for (CCustomIndex& index : m_set.Items()) index.GetGoods(0);
  m_lock.UnlockShared();
}
