// L2Sys.alm: any bytes read into whole conditions only, each carrying a whole indicator
// condition; what was read writes and reads back the same, and a file cut short of its last
// condition keeps the ones before it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/streams/Buffer.h"
#include "watch/alarms/AlarmStore.h"

namespace {

void Read(CAlarmStore& store, const std::uint8_t* data, std::size_t size) {
  CBuffer b;
  b.readMode = true;
  b.Write(data, static_cast<std::uint32_t>(size));
  store.ReadConditions(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CAlarmStore store;
  Read(store, data, size);
  CBuffer out;
  store.WriteConditions(out);
  CAlarmStore again;
  Read(again, out.GetData(), out.GetLength());
  if (again.conditions.size() != store.conditions.size()) std::abort();
  CBuffer twice;
  again.WriteConditions(twice);
  if (twice.GetLength() != out.GetLength() || std::memcmp(twice.GetData(), out.GetData(), out.GetLength()) != 0)
    std::abort();
  if (!store.conditions.empty()) {
    CAlarmStore cut;
    Read(cut, out.GetData(), out.GetLength() - 1);
    if (cut.conditions.size() != store.conditions.size() - 1) std::abort();
  }
  for (const CAlarmCondition& c : store.conditions) (void)c.GetKindName();
  return 0;
}
