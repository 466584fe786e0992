#pragma once

#include <string>

class CBlockPic;
class CMainFrame;

// Test equipment for the range statistics and the value stock-swap screener. The chart's last box
// as sums written out over its bars, as a JSON value ("box" of a chart's state); the screener's
// state with the check that the probe command "valueswap-check" makes: the dialog's criteria
// (its float, earnings, net assets and price rows) evaluated by hand from each source stock's
// fields and last day bar, against the result board's file.
std::string RangeBoxState(const CBlockPic& chart);
void CheckValueSwap(CMainFrame& frame);
std::string ValueSwapProbeState(CMainFrame& frame);
