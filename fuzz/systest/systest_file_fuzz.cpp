// A system-test file (Test\*.TST, Test\*.OPT, Self\default.test) with the formula streams inside
// it: any bytes read without a crash; what was read writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/streams/Buffer.h"
#include "systest/test/SysTest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CBuffer b;
  b.Write(data, static_cast<uint32_t>(size));
  CSysTest test;
  test.ReadTest(b);
  if (test.m_nRunCount > CSysTest::kMaxRuns + 1) std::abort();
  CBuffer out;
  test.WriteTest(out);
  CSysTest again;
  again.ReadTest(out);
  if (again.m_arrStockIds != test.m_arrStockIds || again.m_arrResults.size() != test.m_arrResults.size() ||
      again.m_arrTransactions.items.size() != test.m_arrTransactions.items.size() ||
      again.m_arrRuns.size() != test.m_arrRuns.size())
    std::abort();
  return 0;
}
