#pragma once

#include <cstdint>
#include <vector>

#include "calc/BarRecords.h"
#include "calc/model/Records.h"
#include "systest/test/SysTestRecords.h"
#include "systest/trade/SysTestTrade.h"

class CGoods;
class CIndConditionGroup;

// Turns the buy and sell signal times (ascending, each once) of one stock into the trades of
// bars first..last: each bought at the close of a buy bar and closed by the first exit rule that
// applies; every trade is closed by the last bar. Fills the stock's bar copy, tested bars and
// buy-and-hold figure in result.
void SimulateTrades(CSysTestTradeArray& trades, CSysTestStockResult& result, const CGoods* goods,
                    const CKLineBar* bars, int barCount, int first, int last, const CInd_PCTJ& closeConditions,
                    int stockIndex, const std::vector<std::uint32_t>& buyTimes,
                    const std::vector<std::uint32_t>& sellTimes);

// The trades of one stock with a combined condition as the buy condition, over its day bars
// from fromDate to toDate (0 open): the conditions' buy signals as dates, combined by AND or OR;
// such trades close only by the exit rules, never by a sell signal.
void RunSysTestStock(CIndConditionGroup& group, CSysTestTradeArray& trades, CSysTestStockResult& result,
                     CGoods* goods, std::uint32_t fromDate, std::uint32_t toDate, const CInd_PCTJ& closeConditions,
                     int stockIndex);
