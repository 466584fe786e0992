// L2Record.alm: any bytes read into whole hit records only; what was read writes and reads back
// the same, and a file cut short of its last record keeps the ones before it.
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
  store.ReadRecords(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CAlarmStore store;
  Read(store, data, size);
  CBuffer out;
  store.WriteRecords(out);
  CAlarmStore again;
  Read(again, out.GetData(), out.GetLength());
  if (again.records != store.records) std::abort();
  if (!store.records.empty()) {
    CAlarmStore cut;
    Read(cut, out.GetData(), out.GetLength() - 1);
    if (cut.records.size() != store.records.size() - 1) std::abort();
  }
  return 0;
}
