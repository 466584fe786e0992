#pragma once

#include "core/streams/BitCode.h"

// The prefix-code tables of the per-stock series replies: ticks, trades, orders,
// part orders, price levels, minutes, bars and order queues. The decoders read them and the
// encoders of the quote server write by them.
namespace SeriesCode {

// Ticks, trades, orders, part orders and price levels.
extern const CBitCodeTable TimeDelta;
extern const CBitCodeTable TickTimeDelta;
extern const CBitCodeTable SeqFirst;
extern const CBitCodeTable PriceFirst;
extern const CBitCodeTable PriceDelta;
extern const CBitCodeTable TickVolume;
extern const CBitCodeTable Count32;
extern const CBitCodeTable TradeNoDelta;
extern const CBitCodeTable TradesDelta;
extern const CBitCodeTable TickVolumePacked;
extern const CBitCodeTable FutVolumePacked;
extern const CBitCodeTable FutInterest;
extern const CBitCodeTable PartValue;
extern const CBitCodeTable PartVolume;
extern const CBitCodeTable LevelPriceStep;
extern const CBitCodeTable LevelVolume;
extern const CBitCodeTable LevelTradeCount;

// Minutes and bars.
extern const CBitCodeTable MinuteCount;
extern const CBitCodeTable MinuteStep;
extern const CBitCodeTable MinuteVolume;
extern const CBitCodeTable MinuteTrades;
extern const CBitCodeTable MinuteQuantity;
extern const CBitCodeTable Count16;
extern const CBitCodeTable BarMinuteDay;
extern const CBitCodeTable BarMinuteStep;
extern const CBitCodeTable BarTrades;

// Order queues.
extern const CBitCodeTable QueueTimeStep;
extern const CBitCodeTable Hundredths;
extern const CBitCodeTable LevelCount;
extern const CBitCodeTable LevelStep;
extern const CBitCodeTable OrderCount;
extern const CBitCodeTable OrderVolume;

}  // namespace SeriesCode
