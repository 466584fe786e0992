#include "net/series/ListSortSpec.h"

#include "core/streams/Buffer.h"

void WriteSortSpec(CBuffer& buffer, const CListSortSpec& spec) {
  buffer.WriteShort(1);
  buffer.WriteInt(spec.values[0]);
  buffer.WriteInt(spec.values[1]);
  buffer.WriteShort(spec.extra);
}

void ReadSortSpec(CBuffer& buffer, CListSortSpec& spec) {
  buffer.ReadShort();
  spec.values[0] = buffer.ReadInt();
  spec.values[1] = buffer.ReadInt();
  spec.extra = buffer.ReadShort();
}
