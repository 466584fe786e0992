// A host file's bytes read in whichever record form their length names, and written back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/hosts/HostFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<CHostEntry> entries = ReadHostRecords(bytes, 1);
  if (entries.size() * kHostRecordOld > size) __builtin_trap();
  if (HostRecordBytes(entries).size() != entries.size() * kHostRecord) __builtin_trap();
  return 0;
}
