#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/util/Locks.h"
#include "net/hosts/HostEntry.h"

// The application's list of quote hosts: the system hosts of L2Host.dat, then the user hosts of
// Self\L2Host.dat, both in the shared folder; no two entries share an address. Readers (probe
// threads, the dialogs taking their copy) hold the lock shared, writers exclusively.
class CHostList {
 public:
  // Fills the empty list from both files under the folder; silent about missing, short or
  // foreign files. Runs before any thread that uses the list.
  void LoadHosts(std::string_view shareFolder);
  // Rewrite L2Host.dat with the system entries / Self\L2Host.dat with the user entries, in list
  // order; false when the file could not be written.
  bool SaveSystemHosts(std::string_view shareFolder) const;
  bool SaveUserHosts(std::string_view shareFolder) const;
  // 0 when no entry has the address (exact comparison), 1 when a system entry has it, 2 when a
  // user entry has it. Takes the lock shared.
  int FindHost(std::string_view address);

  // The entries under the shared lock / the list replaced under the exclusive lock.
  std::vector<CHostEntry> Copy();
  void Replace(std::vector<CHostEntry> entries);

  CEventRWLock& Lock() { return m_lock; }
  // Unlocked: for the holder of the lock.
  std::vector<CHostEntry>& Entries() { return m_entries; }

 private:
  void LoadFile(const std::string& path, std::uint8_t system);
  bool SaveFile(const std::string& path, std::uint8_t system) const;

  std::vector<CHostEntry> m_entries;
  CEventRWLock m_lock;
};

// The application's host list.
CHostList& AppHostList();
