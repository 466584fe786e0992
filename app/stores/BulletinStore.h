#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CBuffer;

// One exchange bulletin.
struct CBulletinRecord {
  std::uint32_t number = 0;
  std::string title;
  std::string source;
  std::string text;
};

// A locked list of bulletins. Read replaces the list with u32 n and n records; Write writes them
// (u32, short string, short string, long string each).
class CBulletinStore {
 public:
  void Read(CBuffer& buffer);
  void Write(CBuffer& buffer) const;
  std::vector<CBulletinRecord> GetRecords() const;
  void SetRecords(std::vector<CBulletinRecord> records);

 private:
  mutable std::mutex m_mutex;
  std::vector<CBulletinRecord> m_records;
};

// The Shanghai and Shenzhen stores and L2Data/Bulletin.dat of the program folder.
class CBulletins {
 public:
  void LoadBulletins();
  void SaveBulletins() const;
  CBulletinStore& Shanghai() { return m_stores[0]; }
  CBulletinStore& Shenzhen() { return m_stores[1]; }

  static std::string FilePath();

 private:
  CBulletinStore m_stores[2];
};
