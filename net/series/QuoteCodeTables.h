#pragma once

#include "core/streams/BitCode.h"

// The prefix-code tables of the quote messages: quotes, ladders, daily data, list rows and size
// distributions. The decoders read them and the encoders of the quote server write by them.
namespace QuoteCode {

// Quotes.
extern const CBitCodeTable TimeStep;
extern const CBitCodeTable PriceDiff;
extern const CBitCodeTable PriceRise;
extern const CBitCodeTable VolumeAbs;
extern const CBitCodeTable VolumeLots;
extern const CBitCodeTable InterestDiff;
extern const CBitCodeTable AmountDiff;
extern const CBitCodeTable AmountPredDiff;
extern const CBitCodeTable CountAbs;
extern const CBitCodeTable CountDiff;
extern const CBitCodeTable StrengthAbs;
extern const CBitCodeTable StrengthDiff;
extern const CBitCodeTable IndustryCode;
extern const CBitCodeTable DayCounter;
extern const CBitCodeTable SmallCount;
extern const CBitCodeTable DayNumber;

// Price ladders.
extern const CBitCodeTable AnchorPrice;
extern const CBitCodeTable GapStep;
extern const CBitCodeTable NewLevelPrice;
extern const CBitCodeTable VolumeLotsDiff;
// AnchorPrice's first row: the anchor is ask 1 at the last price.
constexpr int kAnchorAtAsk = 999999;
// NewLevelPrice's empty-level value.
constexpr int kEmptyLevel = 999999;

// List rows: the count code of the list replies, and each slot's full and change forms (null
// for a slot without a change form, and for slots outside 0..23).
constexpr int kGridSlots = 24;
extern const CBitCodeTable GridCode;
const CBitCodeTable* GridFull(int slot);
const CBitCodeTable* GridChange(int slot);
// The factor by which ScaleGridRow multiplies the slot.
int GridFactor(int slot);
// Slots 18 to 21 hold plain integers.
constexpr bool IsPlainGridSlot(int slot) { return slot >= 18 && slot <= 21; }

// Size distributions: full form and change form.
extern const CBitCodeTable DistCount;
extern const CBitCodeTable DistVolume;
extern const CBitCodeTable DistTotal;
extern const CBitCodeTable DistCountDelta;
extern const CBitCodeTable DistVolumeDelta;
extern const CBitCodeTable DistTotalDelta;

}  // namespace QuoteCode
