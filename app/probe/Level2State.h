#pragma once

#include <string>

class CBlockWnd;

// What the state file says of the Level-2 statistics and lists, and of a chart's locate record and
// main pane: ",\"<name>\":{...}" members for the panel's entry; empty for other panels. A
// panel frame tells its caption buttons and the sub-panel it shows, with that one's members.
std::string Level2PanelState(const CBlockWnd& panel);
