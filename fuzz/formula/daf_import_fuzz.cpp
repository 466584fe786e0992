// A formula file to import (*.DAF): any bytes, through the file, read into a temporary library
// whose formulas carry the user's number or a registered one, and written and read back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formula/ImportedFormulas.h"
#include "formula/IndLibrary.h"

namespace {

std::string TempPath(const char* name) { return "/tmp/quotarium_daf_fuzz_" + std::to_string(getpid()) + name; }

bool Write(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string in = TempPath(".daf"), out = TempPath("_out.daf");
  if (!Write(in, data, size)) return 0;
  CIndLibrary imported;
  LoadImportedFormulas(in, imported);
  for (int i = 0; i < imported.m_arrInd.GetSize(); ++i) {
    const CStockInd& f = imported.m_arrInd.GetAt(i);
    if (f.m_nIndID != kUserFormulaNumber && f.m_nIndID < kFirstRegisteredNumber) std::abort();
    (void)f.GetText();
  }
  if (!imported.SaveDaf(out, 0, imported.m_strText)) return 0;
  CIndLibrary again;
  again.LoadDaf(out);
  if (again.m_arrInd.GetSize() != imported.m_arrInd.GetSize() || again.m_strPassword != imported.m_strPassword)
    std::abort();
  std::remove(in.c_str());
  std::remove(out.c_str());
  return 0;
}
