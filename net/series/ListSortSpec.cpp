/*
 * Writes and reads a sort spec as version, two 32-bit values and a 16-bit value, in an order both
 * functions must share.
 */
#include "net/series/ListSortSpec.h"

#include "core/streams/Buffer.h"

void WriteSortSpec(CBuffer& buffer, const CListSortSpec& record) {
  buffer.WriteShort(1);
  buffer.WriteInt(record.values[0]);
  buffer.WriteInt(record.values[1]);
  buffer.WriteShort(record.extra);
}

void ReadSortSpec(CBuffer& buffer, CListSortSpec& record) {
  buffer.ReadShort();
  record.values[0] = buffer.ReadInt();
  record.values[1] = buffer.ReadInt();
  record.extra = buffer.ReadShort();
}
