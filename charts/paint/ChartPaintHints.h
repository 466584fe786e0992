#pragma once

#include <functional>
#include <string>

class CBlockPic;

// The texts of the trading line's next-day hint at a bar of a chart: the trade conditions, which
// the application installs, and the hint for the bars those do not cover, from a provider that
// may be installed at run time. Without one no hint is shown for those bars.
using TradingLineHint = std::function<std::string(const CBlockPic& chart, int bar)>;
void SetTradeConditionDescriber(TradingLineHint describe);
void SetTradingLineHintProvider(TradingLineHint provide);
