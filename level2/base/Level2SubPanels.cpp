/*
 * Ties each Level-2 panel class to its sub-type number, so the panel frame can make a panel
 * knowing only the number. Registration stores factories and creates no panel.
 */
#include "level2/base/Level2SubPanels.h"

#include <memory>

#include "level2/book/BlockFiveLevel.h"
#include "level2/cancel/BlockCancel.h"
#include "level2/commentary/BlockJiePan.h"
#include "level2/book/BlockOrderByOrder.h"
#include "level2/book/BlockPriceTable.h"
#include "level2/queue/BlockOrderQueue.h"
#include "level2/stats/BlockTickSizeStat.h"
#include "level2/stats/BlockTickStat.h"
#include "level2/ticks/BlockBargain.h"
#include "level2/ticks/BlockTickList.h"
#include "level2/ticks/BlockTickList2.h"
#include "panels/frame/SubPanelRegistry.h"
#include "level2/chip/BlockChip.h"
#include "level2/ladder/BlockDepthMatrix.h"
#include "level2/ladder/BlockQueueMatrix.h"

namespace {

// T must derive from CBlockWnd and be constructible from a null node. The lambda captures nothing,
// since T is fixed at compile time, and each call hands a new panel to the caller.
template <typename T>
void Register(int subType) {
  RegisterSubPanel(subType, [] { return std::unique_ptr<CBlockWnd>(new T(nullptr)); });
}

}  // namespace

void RegisterLevel2SubPanels() {
  Register<CBlockBargain>(101);
  Register<CBlockTickList>(102);
  Register<CBlockPriceTable>(104);
  Register<CBlockOrderQueue>(106);
  Register<CBlockTickList2>(115);
  Register<CBlockJiePan>(121);
  Register<CBlockOrderByOrder>(122);
  Register<CBlockFiveLevel>(129);
  Register<CBlockDepthMatrix>(105);
  Register<CBlockQueueMatrix>(107);
  // From here on the numbers come from named constants, so changing one moves its registration
  // too.
  Register<CBlockChip>(kSubTypeChip);
  Register<CBlockCancel>(CBlockCancel::kType);
  Register<CBlockCancelTotal>(CBlockCancelTotal::kType);
  Register<CBlockTickStat>(CBlockTickStat::kType);
  Register<CBlockTickSizeStat>(CBlockTickSizeStat::kType);
}
