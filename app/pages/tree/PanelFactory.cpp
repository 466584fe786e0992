// The panel factory by type code and the layout commands' table.
#include "app/pages/tree/PanelFactory.h"

#include <new>

#include "charts/info/BlockInfoPic.h"
#include "charts/multi/BlockIndexGroup.h"
#include "charts/multi/BlockMarkIndexFrame.h"
#include "charts/multi/BlockMulti.h"
#include "charts/star/BlockSectorChart.h"
#include "charts/pic/BlockPic.h"
#include "formula/smartsel/BlockSmartSel.h"
#include "info/company/BlockNews.h"
#include "info/hosts/BlockInfoGrid.h"
#include "info/hosts/BlockInfoTab.h"
#include "info/list/BlockInfo.h"
#include "info/list/BlockInfoEx.h"
#include "info/text/BlockTextView.h"
#include "level2/bigorder/BlockBigTrades.h"
#include "level2/focus/BlockFocus.h"
#include "level2/mainforce/BlockZLFlow.h"
#include "level2/mainforce/BlockZLRank.h"
#include "panels/frame/BlockFrame.h"
#include "panels/index/BlockIndexInfo.h"
#include "panels/picture/BlockAd.h"
#include "panels/rank/BlockRankGrid.h"
#include "panels/rank/BlockSectorGrid.h"
#include "panels/sectors/BlockSectorList.h"
#include "panels/frame/SubPanelRegistry.h"
#include "panels/grid/BlockStockList.h"
#include "panels/grid/kinds/BlockPictureGrid.h"
#include "panels/small/BlockEmpty.h"
#include "panels/small/BlockGridGuide.h"
#include "panels/slidetab/BlockSlideTab.h"
#include "panels/tabbar/BlockTab.h"
#include "panels/title/BlockXTitle.h"
#include "panels/titlebar/BlockStockDotTitle.h"

std::unique_ptr<CBlockWnd> CreateBlock(std::uint16_t type) {
  switch (type) {
    case 2:
    case 9:
    case 10: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockStockList(nullptr));
    case 4: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockInfo(nullptr));
    case 12: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockNews(nullptr));
    case 16: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockSectorList(nullptr));
    case 19: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockIndexInfo(nullptr));
    case 20: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockMulti(nullptr));
    case 21: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockPic(nullptr));
    case 30: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockIndexGroup(nullptr));
    case 31: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockMarkIndexFrame(nullptr));
    case 24: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockRankGrid(nullptr));
    case 25: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockSectorGrid(nullptr));
    case 34: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockRakingGrid(nullptr));
    case 29: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockXTitle(nullptr));
    case 32: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockTab(nullptr));
    case 35: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockEmpty(nullptr));
    case 38: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockInfoGrid(nullptr));
    case 40: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockTextView(nullptr));
    case 44: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockSlideTab(nullptr));
    case 47: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockStockDotTitle(nullptr));
    case 48: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockGridGuide(nullptr));
    case 50: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockInfoEx(nullptr));
    case 51: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockSpecialGrid(nullptr));
    case 52: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockAd(nullptr));
    case 54: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockInfoTab(nullptr));
    case 100: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockFrame(nullptr));
    case 18: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockSectorChart(nullptr));
    case 36: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockInfoPic(nullptr));
    case 7: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockBigOrder(nullptr));
    case 8: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockBigStock(nullptr));
    case 27: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockFocus(nullptr));
    case 28: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockZLRank(nullptr));
    case 33: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockZLFlow(nullptr));
    case 46: return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockSmartSel(nullptr));
    default: break;
  }
  // A page cell may hold a sub-panel of the frame's registry by its sub-type (101 the tick trades).
  if (type >= 101 && type <= 129) {
    if (std::unique_ptr<CBlockWnd> sub = CreateSubBlock(type)) return sub;
  }
  return std::unique_ptr<CBlockWnd>(new (std::nothrow) CBlockWnd(nullptr));
}

namespace {
constexpr CLayoutCommand kCommands[] = {
    {32842, 2, kSetupBoardSystem1 | kSetupReset},
    {32843, 2, kSetupBoardSystem1 | kSetupReset},
    {kLayoutCmdMainChart, 21, kSetupStock | kSetupReset},
    {kLayoutCmdPanelFrame, 100, kSetupStock | kSetupAlwaysReplace},
    {32851, 16, kSetupReset},
    {32852, 101, kSetupStock | kSetupReset},
    {32855, 4, kSetupInfoCategory4 | kSetupReset},
    {32856, 12, kSetupStock},
    {32857, 18, kSetupReset},
    {32858, 19, kSetupStock},
    {32859, 20, kSetupBoardSystem1 | kSetupReset | kSetupStock},
    {32860, 24, kSetupBoardSystem1 | kSetupReset},
    {32861, 25, kSetupBoardSystem1 | kSetupReset},
    {32883, 26, kSetupNone},
    {32884, 27, kSetupNone},
    {32885, 28, kSetupNone},
    {32974, 29, kSetupNone},
    {32975, 31, kSetupNone},
    {32976, 33, kSetupNone},
    {32977, 32, kSetupNone},
    {32979, 34, kSetupNone},
    {32981, 35, kSetupNone},
    {32982, 36, kSetupStock | kSetupReset},
    {32983, 37, kSetupNone},
    {32984, 41, kSetupNone},
    {32985, 39, kSetupReset},
    {32987, 40, kSetupNone},
    {32989, 42, kSetupNone},
    {32991, 43, kSetupNone},
    {32992, 45, kSetupReset},
    {32993, 44, kSetupNone},
    {32995, 46, kSetupNone},
    {32997, 47, kSetupNone},
    {32999, 48, kSetupNone},
    {kLayoutCmdInfoEx, 50, kSetupNone},
    {33023, 49, kSetupNone},
    {33027, 52, kSetupNoPageNode},
    {33028, 51, kSetupNone},
    {33030, 53, kSetupNone},
    {33034, 54, kSetupNone},
};
}  // namespace

std::span<const CLayoutCommand> LayoutCommands() { return kCommands; }

const CLayoutCommand* FindLayoutCommand(UINT id) {
  for (const CLayoutCommand& command : kCommands)
    if (command.id == id) return &command;
  return nullptr;
}
