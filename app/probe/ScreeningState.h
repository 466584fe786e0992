#pragma once

#include <string>

class CBlockWnd;
class CMainFrame;

// What the state file says of a screening panel: ",\"smartSel\":{...}" with its mode, chosen
// conditions, saved sets, result board, the tabs and the open tab's lists with the places of their
// items, and the strip's boxes, all on the screen; empty for other panels.
std::string ScreeningPanelState(const CBlockWnd& panel);

// The stocks of the goods table that meet the chosen conditions of the active page's screening
// panel, tested one by one as the conditions say, written to path one id a line: what the panel's
// own screen and the quote server's list are checked against (probe command "smartsel-direct PATH").
void WriteDirectScreening(CMainFrame& frame, const std::string& path);
