#include "formula/FuncArray.h"

#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "core/util/SortedInsert.h"

int CFuncArray::Find(const CFunc& entry) const {
  int lo = 0, hi = GetSize() - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const CFunc& at = m_items[static_cast<std::size_t>(mid)];
    if (at == entry) return mid;
    if (m_nOrder != 0 ? at < entry : at > entry)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return -1;
}

int CFuncArray::InsertSorted(const CFunc& entry) {
  return InsertSortedUnique(
      m_items, entry, m_nOrder, [](const CFunc& a, const CFunc& b) { return a < b; },
      [](const CFunc& a, const CFunc& b) { return a == b; });
}

void ReadFuncCatalogue(CBuffer& buffer, CFuncArray& out) {
  try {
    const auto count = static_cast<int16_t>(buffer.ReadShort());
    for (int16_t i = 0; i < count; ++i) {
      CFunc entry;
      entry.Read(buffer);
      out.InsertSorted(entry);
    }
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
  }
}

void LoadFuncCatalogue(const std::string& path, CFuncArray& out) {
  CBuffer buffer;
  buffer.SetMinSize(4096, true);
  buffer.readMode = true;
  buffer.LoadFile(path);
  ReadFuncCatalogue(buffer, out);
}
