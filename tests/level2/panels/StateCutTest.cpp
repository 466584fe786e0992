// Every Level-2 panel's settings record, as the panel saves it, cut at every length: the panel
// refuses what is cut and reads nothing past the cut; the whole record loads.
#include <vector>

#include "core/streams/Buffer.h"
#include "level2/base/Level2SubPanels.h"
#include "panels/frame/SubPanelRegistry.h"
#include "tests/level2/support/L2PanelFixture.h"

namespace quotarium::test {
namespace {

class StateCuts : public L2PanelTest {};

TEST_F(StateCuts, EveryRegisteredPanelRefusesItsRecordCutAnywhere) {
  RegisterLevel2SubPanels();
  int panels = 0;
  for (int subType = 100; subType < 200; ++subType) {
    std::unique_ptr<CBlockWnd> panel = CreateSubBlock(subType);
    if (panel == nullptr) continue;
    ++panels;
    panel->m_nStockId = static_cast<int>(share->id);
    CBuffer saved;
    panel->SaveState(saved, 0);
    const std::vector<unsigned char> bytes(saved.GetData(), saved.GetData() + saved.GetSize());
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
      CBuffer part;
      part.Write(bytes.data(), static_cast<std::uint32_t>(cut));
      std::unique_ptr<CBlockWnd> loaded = CreateSubBlock(subType);
      EXPECT_EQ(loaded->LoadState(part, 0), -1) << subType << " cut at " << cut << " of " << bytes.size();
    }
    CBuffer whole;
    whole.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    std::unique_ptr<CBlockWnd> loaded = CreateSubBlock(subType);
    EXPECT_EQ(loaded->LoadState(whole, 0), 0) << subType;
    EXPECT_EQ(whole.GetSize(), 0u) << subType;
  }
  EXPECT_GE(panels, 8);
}

}  // namespace
}  // namespace quotarium::test
