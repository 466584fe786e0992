#include "net/hosts/HostList.h"

#include <fstream>
#include <iterator>

#include "net/hosts/HostFile.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Path.h"

namespace {

constexpr char kSystemFile[] = "L2Host.dat";
constexpr char kUserFile[] = "Self\\L2Host.dat";

std::string HostPath(std::string_view folder, const char* name) { return NativePath(JoinPath(folder, name)); }

}  // namespace

void CHostList::LoadHosts(std::string_view shareFolder) {
  LoadFile(HostPath(shareFolder, kSystemFile), 1);
  LoadFile(HostPath(shareFolder, kUserFile), 0);
}

void CHostList::LoadFile(const std::string& path, std::uint8_t system) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (CHostEntry& e : ReadHostRecords(bytes, system))
    if (FindHost(e.address) == 0) m_entries.push_back(std::move(e));
}

bool CHostList::SaveSystemHosts(std::string_view shareFolder) const {
  return SaveFile(HostPath(shareFolder, kSystemFile), 1);
}

bool CHostList::SaveUserHosts(std::string_view shareFolder) const {
  const std::string path = HostPath(shareFolder, kUserFile);
  CreateFolder(NativePath(JoinPath(shareFolder, "Self")));
  return SaveFile(path, 0);
}

bool CHostList::SaveFile(const std::string& path, std::uint8_t system) const {
  std::vector<CHostEntry> own;
  for (const CHostEntry& e : m_entries)
    if (e.system == system) own.push_back(e);
  return SaveFileAtomically(path, HostRecordBytes(own));
}

int CHostList::FindHost(std::string_view address) {
  m_lock.LockShared();
  int found = 0;
  for (const CHostEntry& e : m_entries) {
    if (e.address == address) {
      found = e.system == 1 ? 1 : 2;
      break;
    }
  }
  m_lock.UnlockShared();
  return found;
}

std::vector<CHostEntry> CHostList::Copy() {
  m_lock.LockShared();
  std::vector<CHostEntry> copy = m_entries;
  m_lock.UnlockShared();
  return copy;
}

void CHostList::Replace(std::vector<CHostEntry> entries) {
  m_lock.LockExclusive();
  m_entries = std::move(entries);
  m_lock.UnlockExclusive();
}

CHostList& AppHostList() {
  static CHostList list;
  return list;
}
