#pragma once

#include <cstdint>
#include <string>

#include "core/goods/SecurityId.h"

// The field vocabulary: every quote value of a goods record is named by a signed 16-bit field
// id. The record's own operations are CGoods::GetFieldValue, GetFieldDouble, SetFieldValue and
// Compare.

// Field ids with names of their own in code.
enum GoodsField : int {
  kFieldLastClose = 0,
  kFieldOpen = 1,
  kFieldHigh = 2,
  kFieldLow = 3,
  kFieldLast = 4,
  kFieldTrades = 5,
  kFieldLimitUp = 8,
  kFieldLadderPrice = 101,  // 101..120: ask 10 .. ask 1, bid 1 .. bid 10
  kFieldVolume = 500,
  kFieldAmount = 501,
  kFieldTotalShares = 504,
  kFieldFloatShares = 505,
  kFieldIndexLevel = 526,
  kFieldLadderVolume = 601,  // 601..620
  kFieldName = -1,
  kFieldCode = -2,
  kFieldChange = -140,
  kFieldRiseSpeed = -141,
  kFieldVolumeRatio = -160,
  kFieldGrade = -8008,
  kFieldFundamentals = 1000,  // id − 1000 is the fundamentals index
};

std::string GetFieldName(int fieldId);
int GetFieldDisplayClass(int fieldId);
// Column width in characters.
int GetFieldWidth(int fieldId);
double ScaleFieldValue(SecurityId id, int fieldId, std::int64_t value);
// The change of price against reference in the unit of field -140 (0.01 %), 0 when either is 0.
std::int64_t ChangeRatioOf(std::int64_t price, std::int64_t reference);
