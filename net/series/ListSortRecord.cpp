/*
 * Stores and reloads a list panel's sort record; both functions must keep the same field order,
 * and the version is read but not checked.
 */
#include "net/series/ListSortRecord.h"

#include "core/streams/Buffer.h"

void WriteSortSpec(CBuffer& buffer, const CListSortRecord& record) {
  buffer.WriteShort(1);
  buffer.WriteInt(record.values[0]);
  buffer.WriteInt(record.values[1]);
  buffer.WriteShort(record.extra);
}

void ReadSortSpec(CBuffer& buffer, CListSortRecord& record) {
  buffer.ReadShort();
  record.values[0] = buffer.ReadInt();
  record.values[1] = buffer.ReadInt();
  record.extra = buffer.ReadShort();
}
