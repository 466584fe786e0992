// The reader of a chart's drawn-tool file over the real tool classes: a short, foreign or damaged
// file never crashes, and what it reads writes back whole.
#include <cstddef>
#include <cstdint>

#include "charts/tools/DrawTool.h"
#include "charts/tools/ToolCatalogue.h"
#include "core/streams/Buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterChartDrawTools();
    return true;
  }();
  (void)registered;
  CBuffer b;
  b.readMode = true;
  b.Write(data, static_cast<uint32_t>(size));
  std::vector<std::unique_ptr<CDrawTool>> tools;
  ReadDrawTools(b, tools, nullptr);
  CBuffer out;
  for (const auto& tool : tools) {
    out.WriteString(tool->GetName());
    tool->Write(out);
  }
  return 0;
}
