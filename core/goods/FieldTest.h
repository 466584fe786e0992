#pragma once

#include <cstdint>

class CGoods;

// One comparison of a goods field, as the screening rules state it. The flags' high nibble is the
// comparison: 0 the value is 1; 1 below operand 1; 2 from operand 1 up to but excluding operand 2;
// 3 at least operand 1; 4 equal to operand 1; 5 the field (field id − operand 1's low 16 bits) is
// 1; 6 and above never hold. A low nibble not 0 divides the value by 10000 (toward zero) first.
// Field ids are signed 16-bit numbers; values compare as signed 64-bit numbers.
struct CFieldTest {
  std::uint16_t fieldId = 0;
  std::uint8_t flags = 0;
  std::int32_t operand1 = 0;
  std::int32_t operand2 = 0;
};

bool FieldTestHolds(const CGoods& goods, const CFieldTest& test);
