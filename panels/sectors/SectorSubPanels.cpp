#include "panels/sectors/SectorSubPanels.h"

#include <memory>

#include "panels/frame/SubPanelRegistry.h"
#include "panels/industry/BlockIndustryRank.h"
#include "panels/rank/BlockSectorSum.h"
#include "panels/sectors/BlockGridColumns.h"

namespace {
template <typename T>
void RegisterSectorPanel() {
  RegisterSubPanel(T::kType, [] { return std::unique_ptr<CBlockWnd>(new T(nullptr)); });
}
}  // namespace

void RegisterSectorSubPanels() {
  RegisterSectorPanel<CBlockIndustryRank>();
  RegisterSectorPanel<CBlockGridColumns>();
  RegisterSectorPanel<CBlockLink>();
  RegisterSectorPanel<CBlockSectorSum>();
}
