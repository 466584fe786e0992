/*
 * Stores dividend and rights records, derives price adjustment factors and text from them, and
 * reads and writes them as a table file. The table keeps each record twice: grouped by security
 * for lookups, and in one list by id and date for counting and writing. Add updates both under one
 * exclusive lock, so they agree; queries share the lock. Loading passes through Add, so records
 * merge with those already present.
 */
#include "core/goods/Dividends.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

#include "core/goods/Folders.h"
#include "core/goods/TableFile.h"
#include "core/streams/Buffer.h"
#include "core/streams/TextHelpers.h"

namespace {

// Replaces the element of an equal key or inserts it in order.
template <typename T, typename Less>
void PutSorted(std::vector<T>& items, const T& item, Less less) {
  auto it = std::lower_bound(items.begin(), items.end(), item, less);
  // The search returns the first element not less than the item; if the item is not less either,
  // the keys are equal.
  if (it != items.end() && !less(item, *it)) {
    *it = item;
  } else {
    items.insert(it, item);
  }
}

}  // namespace

void FhspRecord::Read(CBuffer& b, int) {
  // Read into a local, so an exception midway leaves this record as it was.
  FhspRecord r;
  r.id = b.ReadInt();
  r.date = b.ReadInt();
  r.cash = b.ReadCompact().GetValue();
  r.bonus = b.ReadCompact().GetValue();
  r.converted = b.ReadCompact().GetValue();
  r.rights = b.ReadCompact().GetValue();
  r.rightsPrice = b.ReadInt();
  r.trailing[0] = b.ReadInt();
  r.trailing[1] = b.ReadInt();
  *this = r;
}

void FhspRecord::Write(CBuffer& b, int) const {
  // The order must match Read.
  b.WriteInt(id);
  b.WriteInt(date);
  b.WriteCompact(CompactNumber(cash));
  b.WriteCompact(CompactNumber(bonus));
  b.WriteCompact(CompactNumber(converted));
  b.WriteCompact(CompactNumber(rights));
  b.WriteInt(rightsPrice);
  b.WriteInt(trailing[0]);
  b.WriteInt(trailing[1]);
}

// Taken as price × a + b, the two modes undo each other. Cash 5,000,000 and bonus 10,000,000 per
// ten shares are 0.5 and 1 per share, so t = 2. Mode 2 gives a = 0.5, b = -0.25 and turns 10 into
// 4.75; mode 1 gives a = 2, b = 0.5 and turns 4.75 back into 10. Any other mode leaves a and b
// untouched.
void FhspRecord::GetAdjustFactors(int mode, double& a, double& b) const {
  if (mode != 1 && mode != 2) return;
  // Amounts are millionths per ten shares, hence 1e-7 for one share.
  const double perShare = 1e-7f;
  const double thousandth = 0.001f;
  double c = cash > 0 ? static_cast<double>(cash) * perShare : 0;
  double d = bonus <= 0 && converted <= 0 ? 0 : static_cast<double>(bonus + converted) * perShare;
  double r = 0;
  double p = 0;
  if (rights > 0) {
    // Without a price the figure counts the shares held afterwards, so the original share comes
    // off: 12,000,000 is 1.2 per share and adds 0.2.
    r = static_cast<double>(rights) * perShare - (rightsPrice == 0 ? 1 : 0);
    p = rightsPrice * thousandth;
  }
  double t = 1 + d + r;
  if (mode == 2) {
    a = 1 / t;
    b = (p * r - c) / t;
  } else {
    a = t;
    b = c - p * r;
  }
}

std::string FhspRecord::GetText() const {
  std::vector<std::string> parts;
  if (cash > 0) parts.push_back("红利" + FormatScaledInt64(cash, 1000000) + "元");
  if (bonus > 0) parts.push_back("送" + FormatScaledInt64(bonus, 1000000) + "股");
  if (converted > 0) parts.push_back("转" + FormatScaledInt64(converted, 1000000) + "股");
  if (rights > 0) {
    if (rightsPrice > 0) {
      parts.push_back("配" + FormatScaledInt64(rights, 1000000) + "股,配股价" + FormatScaledInt64(rightsPrice, 1000) + "元");
    } else {
      parts.push_back("扩" + FormatScaledInt64(rights, 1000000) + "股");
    }
  }
  // Non-positive amounts add no part, so a record without positive ones shows just the date and an
  // empty bracket text.
  return fmt::format("{:04d}/{:02d}/{:02d}(每十股{})", date / 10000, date / 100 % 100, date % 100,
                     fmt::join(parts, ","));
}

void CFhspTable::Add(const FhspRecord& record) {
  auto byDate = [](const FhspRecord& x, const FhspRecord& y) { return x.date < y.date; };
  auto byIdDate = [](const FhspRecord& x, const FhspRecord& y) {
    return x.id != y.id ? x.id < y.id : x.date < y.date;
  };
  std::unique_lock lock(m_mutex);
  auto it = std::lower_bound(m_goods.begin(), m_goods.end(), record.id,
                             [](const GoodsEntry& e, std::uint32_t id) { return e.id < id; });
  // Inserting at the search position keeps securities sorted by id, which later searches need.
  if (it == m_goods.end() || it->id != record.id) it = m_goods.insert(it, GoodsEntry{record.id, {}});
  PutSorted(it->records, record, byDate);
  PutSorted(m_all, record, byIdDate);
}

void CFhspTable::GetGoodsRecords(std::uint32_t id, std::vector<FhspRecord>& out) const {
  std::shared_lock lock(m_mutex);
  auto it = std::lower_bound(m_goods.begin(), m_goods.end(), id,
                             [](const GoodsEntry& e, std::uint32_t key) { return e.id < key; });
  // Copies under the lock, so the caller holds nothing of the table. For an unknown security out
  // keeps its old content.
  if (it != m_goods.end() && it->id == id) out = it->records;
}

std::size_t CFhspTable::GetCount() const {
  std::shared_lock lock(m_mutex);
  return m_all.size();
}

void CFhspTable::SetStamps(std::uint32_t first, std::uint32_t second) {
  std::unique_lock lock(m_mutex);
  m_stamps[0] = first;
  m_stamps[1] = second;
}

std::uint32_t CFhspTable::GetStamp(int i) const {
  std::shared_lock lock(m_mutex);
  return m_stamps[i];
}

void CFhspTable::Read(CBuffer& b) {
  try {
    int version = b.ReadShort();
    std::uint32_t first = b.ReadInt();
    std::uint32_t second = b.ReadInt();
    // SetStamps and Add each take the mutex, so Read must not hold it; other threads can see a
    // partly loaded table.
    SetStamps(first, second);
    for (std::uint32_t n = b.ReadInt(); n > 0; --n) {
      FhspRecord r;
      r.Read(b, version);
      Add(r);
    }
  } catch (const CStreamError& e) {
    // Data that ends early is accepted, and the records added so far stay; other stream errors go
    // on to the caller.
    if (!e.IsShortData()) throw;
  }
}

void CFhspTable::Write(CBuffer& b) const {
  // Held to the end so the count written matches the records that follow.
  std::shared_lock lock(m_mutex);
  b.WriteShort(1);
  b.WriteInt(m_stamps[0]);
  b.WriteInt(m_stamps[1]);
  b.WriteInt(static_cast<std::uint32_t>(m_all.size()));
  for (const FhspRecord& r : m_all) r.Write(b, 1);
}

void CFhspTable::Load(const std::string& path) { LoadTableFile(*this, path); }
void CFhspTable::Save(const std::string& path) const { SaveTableFile(*this, path); }

void CFhspTable::Load() { Load(SharedFile("L2Data\\fhspL2.dat")); }
void CFhspTable::Save() const { Save(SharedFile("L2Data\\fhspL2.dat")); }

CFhspTable& FhspTable() {
  // Built on the first call; the language makes that initialisation thread-safe.
  static CFhspTable table;
  return table;
}
