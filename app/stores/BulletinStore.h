#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/Locks.h"

class CBuffer;

// One exchange bulletin: id hhmmss × 1000 + n, the code text (kept, not shown), headline and text.
struct CBulletinRecord {
  std::uint32_t id = 0;
  std::string code;
  std::string title;
  std::string text;
};

// The bulletins of one exchange under a readers-writer lock. heldCount is the number of records
// after the last load or append (0 after a clear): what the announcement panel tells the server
// it holds. In a stream a store is u32 n and n records (u32 id, short string code, short string
// title, long string text).
class CBulletinStore {
 public:
  // Replaces the records once all n are read; a short stream throws and leaves the store as it was.
  void Read(CBuffer& buffer);
  void Write(CBuffer& buffer) const;
  void Clear();
  void Append(const std::vector<CBulletinRecord>& records);
  // A copy of every record.
  void GetAll(std::vector<CBulletinRecord>& out) const;
  std::int32_t GetHeldCount() const { return m_heldCount; }

 private:
  mutable CRWLock m_lock;
  std::int32_t m_heldCount = 0;
  std::vector<CBulletinRecord> m_records;
};

// The Shanghai and Shenzhen stores and L2Data/Bulletin.dat of the program folder (u16 version 1,
// the Shanghai store, the Shenzhen store).
class CBulletins {
 public:
  // A cut file keeps the stores read whole before the cut.
  void LoadBulletins();
  void SaveBulletins() const;
  CBulletinStore& Shanghai() { return m_stores[0]; }
  CBulletinStore& Shenzhen() { return m_stores[1]; }

  static std::string FilePath();

 private:
  CBulletinStore m_stores[2];
};
