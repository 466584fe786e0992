#pragma once

#include <cstdint>
#include <shared_mutex>
#include <string>
#include <vector>

class CBuffer;

// One ex-rights event. Values are per 10 shares in millionths.
struct FhspRecord {
  std::uint32_t id = 0;
  std::uint32_t date = 0;  // yyyymmdd
  std::int64_t cash = 0;       // yuan
  std::int64_t bonus = 0;      // shares
  std::int64_t converted = 0;  // shares
  std::int64_t rights = 0;     // shares; with a rights price of 0 the shares an expansion adds
  std::uint32_t rightsPrice = 0;  // thousandths of a yuan
  std::uint32_t trailing[2] = {};

  static constexpr std::uint32_t kStoredSize = 36;
  void Read(CBuffer& buffer, int version);
  void Write(CBuffer& buffer, int version) const;

  // P' = a × P + b in yuan: mode 2 from before the event to after it, mode 1 back; any other
  // mode leaves a and b as they are.
  void GetAdjustFactors(int mode, double& a, double& b) const;
  // "2008/06/20(每十股红利2.5元,送3股)".
  std::string GetText() const;
};

// All ex-rights events, by (id, date) and per stock by date, under a shared lock. Nothing is
// ever removed.
class CFhspTable {
 public:
  // Replaces the event of the same stock and date, or inserts it.
  void Add(const FhspRecord& record);
  // The stock's events in date order; out is left as it is when the stock has none.
  void GetGoodsRecords(std::uint32_t id, std::vector<FhspRecord>& out) const;
  std::size_t GetCount() const;

  void SetStamps(std::uint32_t first, std::uint32_t second);
  std::uint32_t GetStamp(int i) const;

  // L2Data\fhspL2.dat of the shared folder; loading keeps what is held and what a short file
  // gave before its end.
  void Load();
  void Save() const;
  void Load(const std::string& path);
  void Save(const std::string& path) const;
  void Read(CBuffer& buffer);
  void Write(CBuffer& buffer) const;

 private:
  struct GoodsEntry {
    std::uint32_t id;
    std::vector<FhspRecord> records;
  };

  std::vector<FhspRecord> m_all;
  std::vector<GoodsEntry> m_goods;
  std::uint32_t m_stamps[2] = {};
  mutable std::shared_mutex m_mutex;
};

CFhspTable& FhspTable();
