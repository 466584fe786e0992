/*
 * Keeps share-capital rows in two sorted levels, goods ids and then dates, so that a lookup can
 * search by id and walk back through the dates. Load passes the file to Read, which feeds each
 * complete row to Insert, and Insert keeps both orders that Lookup relies on. The edt row readers
 * at the end consume fields strictly in stored order.
 */
#include "core/goods/ShareCapital.h"

#include <algorithm>
#include <cstring>

#include "core/goods/Folders.h"
#include "core/goods/TableFile.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"

namespace {

double ReadDouble(CBuffer& b) {
  std::uint8_t bytes[8];
  b.Read(bytes, 8);
  std::uint64_t bits = 0;
  // Builds the bits from the last byte down, so the stored little-endian order holds on any host.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[i];
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

}  // namespace

void CGuBenTable::Load() { LoadTableFile(*this, SharedFile("edt\\GuBen.edt")); }

void CGuBenTable::Read(CBuffer& b) {
  m_entries.clear();
  try {
    b.ReadShort();  // version
    for (std::uint32_t n = b.ReadInt(); n > 0; --n) {
      // A row is read whole before it is kept, so a cut row leaves nothing behind.
      b.ReadShort();
      const std::uint32_t id = b.ReadInt();
      GuBenRecord r;
      r.date = b.ReadInt();
      for (double& f : r.figures) f = ReadDouble(b);
      Insert(id, r);
    }
  } catch (const CStreamError& e) {
    // Running out of data is a normal end and keeps the rows inserted so far; other stream errors
    // go on to the caller.
    if (!e.IsShortData()) throw;
  }
}

void CGuBenTable::Insert(std::uint32_t id, const GuBenRecord& r) {
  auto entry = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                                [](const Entry& e, std::uint32_t key) { return e.id < key; });
  // Inserting at the lower bound keeps the ids ascending and unique, whatever the row order in the
  // file.
  if (entry == m_entries.end() || entry->id != id) entry = m_entries.insert(entry, Entry{id, {}});
  auto& list = entry->records;
  auto at = std::lower_bound(list.begin(), list.end(), r.date,
                             [](const GuBenRecord& x, std::uint32_t date) { return x.date < date; });
  if (at != list.end() && at->date == r.date) return;  // the first row of a date stays
  list.insert(at, r);
}

// Walks from the newest record back and takes the first one not after the date: with records of
// 20100101 and 20120101, the date 20110630 finds the first. When nothing fits, out is left
// untouched.
int CGuBenTable::Lookup(std::uint32_t goodsId, std::uint32_t date, GuBenRecord& out) const {
  auto entry = std::lower_bound(m_entries.begin(), m_entries.end(), goodsId,
                                [](const Entry& e, std::uint32_t key) { return e.id < key; });
  if (entry == m_entries.end() || entry->id != goodsId) return 0;
  for (auto it = entry->records.rbegin(); it != entry->records.rend(); ++it) {
    if (it->date > date) continue;
    out = *it;
    // Changes the caller's copy; the stored record keeps its own figure.
    out.figures[1] = out.figures[2];
    return 1;
  }
  return 0;
}

CGuBenTable& GuBenTable() {
  static CGuBenTable table;
  return table;
}

void EdtTextPairRec::Read(CBuffer& b) {
  b.ReadShort();
  id = b.ReadInt();
  b.ReadString(text1);
  b.ReadString(text2);
}

void EdtFundRec::Read(CBuffer& b) {
  b.ReadShort();
  id = b.ReadInt();
  b.ReadString(text1);
  b.ReadString(text2);
  value = b.ReadInt();
}
