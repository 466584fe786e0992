#pragma once

#include <array>
#include <cstdint>
#include <shared_mutex>
#include <string>
#include <vector>

#include "core/streams/CompactNumber.h"

class CBuffer;

// Fundamentals field vocabulary: indexes 0..37, and 101 名称, 102 代码, 103 报告日期.
constexpr int kJbmValueCount = 38;
constexpr int kJbmName = 101;
constexpr int kJbmCode = 102;
constexpr int kJbmReportDate = 103;

std::string GetJbmFieldName(int index);
std::string GetJbmFieldUnit(int index);
int GetJbmFieldWidth(int index);
int GetJbmFieldIndex(const std::string& name);

// One stock's latest report figures (168 bytes, the same layout in memory and in the file).
struct CJbmRecord {
  enum Index {
    kTotalShares = 0,
    kAShares = 3,
    kBShares = 4,
    kReservePerShare = 15,
    kEarningsPerShare = 29,
    kAdjustedNetAssets = 31,
  };

  std::uint32_t id = 0;
  std::uint32_t date = 0;
  std::array<std::uint32_t, kJbmValueCount> values{};  // CompactNumber words
  std::uint32_t trailing[2] = {};

  void GetValue(CompactNumber& out, int index) const;
  std::int64_t GetInt64(int index) const;
  double GetDouble(int index) const;
  void SetInt64(int index, std::int64_t value) { values[index] = CompactNumber(value).GetWord(); }

  void Write(CBuffer& buffer) const;
  void Read(CBuffer& buffer);
};
static_assert(sizeof(CJbmRecord) == 168);

// The fundamentals of all stocks, sorted by id, under a shared lock (downloads write while
// worker threads read).
class CJbmTable {
 public:
  // Inserts in id order; −1 when the id is present.
  int InsertSorted(const CJbmRecord& record);
  // Replaces the record of the same id, or inserts it.
  void Put(const CJbmRecord& record);
  // The stock's record, or a zero record.
  void Lookup(std::uint32_t id, CJbmRecord& out) const;
  bool Contains(std::uint32_t id) const;
  std::size_t GetCount() const;
  std::vector<CJbmRecord> Snapshot() const;

  void SetStamps(std::uint32_t first, std::uint32_t second);
  std::uint32_t GetStamp(int i) const;

  // L2Data\jbmL2.dat of the shared folder. Loading keeps the records already held and what a
  // short file gave before its end.
  void Load();
  void Save() const;
  void Load(const std::string& path);
  void Save(const std::string& path) const;
  void Read(CBuffer& buffer);
  void Write(CBuffer& buffer) const;

 private:
  int FindLocked(std::uint32_t id) const;
  int InsertLocked(const CJbmRecord& record);

  mutable std::shared_mutex m_mutex;
  std::vector<CJbmRecord> m_records;
  std::uint32_t m_stamps[2] = {};
};

CJbmTable& JbmTable();
