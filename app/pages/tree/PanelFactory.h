#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/base/Types.h"

class CBlockWnd;

// The panel of a type code, without a page node or window; codes without a panel of their own
// give the plain panel (type 0). Null when the allocation fails.
std::unique_ptr<CBlockWnd> CreateBlock(std::uint16_t type);

// What a layout command does to its new panel before the window is created.
enum LayoutSetup : unsigned {
  kSetupNone = 0,
  kSetupStock = 1,         // SetStock(page stock, no board)
  kSetupReset = 2,         // ResetContent
  kSetupBoardSystem1 = 4,  // the panel's board becomes system board 1
  kSetupInfoCategory4 = 8,
  kSetupNoPageNode = 16,  // constructed without a page node
  kSetupAlwaysReplace = 32,
};

// One command of the layout menu: it replaces the active panel by a new one of its type.
struct CLayoutCommand {
  UINT id;
  std::uint16_t type;
  unsigned setup;
};

// Command ids of the layout menu that have a meaning of their own.
inline constexpr UINT kLayoutCmdQuoteGrid = 32842;
inline constexpr UINT kLayoutCmdMainChart = 32844;
inline constexpr UINT kLayoutCmdPanelFrame = 32845;
// The "设置名家解盘" layout command; 33003 stays the page command of the same number.
inline constexpr UINT kLayoutCmdInfoEx = 33025;

// The layout command of that id, or null.
const CLayoutCommand* FindLayoutCommand(UINT id);
// Every layout command.
std::span<const CLayoutCommand> LayoutCommands();
