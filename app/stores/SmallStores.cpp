/*
 * Holds a list of names read from a text file and a queue of status texts, both behind locks, and
 * deletes surplus layout files from a folder.
 */
#include "app/stores/SmallStores.h"

#include <algorithm>
#include <fstream>

#include "platform/base/Encoding.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"

void CStockExperts::LoadStockExperts() {
  std::ifstream in(NativePath(JoinPath(GetSharedFolder(), "StockExperts.txt")), std::ios::binary);
  if (!in) return;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The lock is taken per line, so a reader may see a partly loaded list.
    m_lock.LockExclusive();
    m_names.push_back(GbkToUtf8(line));
    m_lock.UnlockExclusive();
  }
}

std::vector<std::string> CStockExperts::GetNames() {
  m_lock.LockShared();
  std::vector<std::string> copy = m_names;
  m_lock.UnlockShared();
  return copy;
}

void CStatusTextQueue::PushStatusText(const std::string& text, std::uint8_t kind) {
  m_lock.LockExclusive();
  m_entries.push_back({text, kind});
  m_lock.UnlockExclusive();
}

std::vector<CStatusText> CStatusTextQueue::TakeAll() {
  m_lock.LockExclusive();
  std::vector<CStatusText> taken = std::move(m_entries);
  // A moved-from vector has no guaranteed content, so it is cleared before the next push.
  m_entries.clear();
  m_lock.UnlockExclusive();
  return taken;
}

void CleanGridLayoutFolder() {
  const std::string folder = JoinPath(GetProgramFolder(), "Self/Interface/Grid/");
  for (const FileEntry& e : ListFiles(JoinPath(folder, "*.gfs"))) {
    if (e.isFolder) continue;
    // The dot of the extension counts too: a.b.gfs has two dots and stays, a.b.c.gfs has three and
    // is deleted.
    if (std::count(e.name.begin(), e.name.end(), '.') > 2) DeleteFile(JoinPath(folder, e.name));
  }
}
