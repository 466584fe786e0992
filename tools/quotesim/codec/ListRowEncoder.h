#pragma once

#include <cstdint>
#include <span>

#include "net/series/ListRowDecoder.h"

class CBitStream;

void EncodeGridCode(CBitStream& bits, std::int32_t value);
// Slots 13 and 11, then the listed slots: in full without a held row, else as changes against it.
void EncodeGridRow(CBitStream& bits, const CGridRow& row, const CGridRow* held, std::span<const std::uint16_t> slots);
