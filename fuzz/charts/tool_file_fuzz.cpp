// The reader of a chart's drawn-tool file over two tool classes whose records read counted
// points and a text; a short, foreign or damaged file never crashes and keeps whole tools only.
#include <cstddef>
#include <cstdint>

#include "charts/DrawTool.h"
#include "core/streams/Buffer.h"

namespace {

class PointsTool : public CDrawTool {
 public:
  explicit PointsTool(std::string name) : m_name(std::move(name)) {}
  std::string GetName() const override { return m_name; }
  void Read(CBuffer& b) override {
    const std::uint16_t n = b.ReadShort();
    for (int i = 0; i < n; ++i) {
      m_ptStart.x = static_cast<int>(b.ReadInt());
      m_ptStart.y = static_cast<int>(b.ReadInt());
    }
    b.ReadString(m_text);
  }
  void Write(CBuffer& b) const override {
    b.WriteShort(1);
    b.WriteInt(static_cast<std::uint32_t>(m_ptStart.x));
    b.WriteInt(static_cast<std::uint32_t>(m_ptStart.y));
    b.WriteString(m_text);
  }

 private:
  std::string m_name;
  std::string m_text;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    for (const char* name : {"LineTool", "TextTool"})
      RegisterDrawTool(name, [name] { return std::make_unique<PointsTool>(name); });
    return true;
  }();
  (void)registered;
  CBuffer b;
  b.readMode = true;
  b.Write(data, static_cast<uint32_t>(size));
  std::vector<std::unique_ptr<CDrawTool>> tools;
  ReadDrawTools(b, tools, nullptr);
  CBuffer out;
  for (const auto& tool : tools) tool->Write(out);
  return 0;
}
