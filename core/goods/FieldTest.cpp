#include "core/goods/FieldTest.h"

#include "core/goods/Goods.h"

bool FieldTestHolds(const CGoods& goods, const CFieldTest& test) {
  const int operation = test.flags >> 4;
  if (operation > 5) return false;
  const std::uint16_t field =
      operation == 5 ? static_cast<std::uint16_t>(test.fieldId - static_cast<std::uint16_t>(test.operand1)) : test.fieldId;
  std::int64_t value = goods.GetFieldValue(static_cast<std::int16_t>(field));
  if ((test.flags & 0x0F) != 0) value /= 10000;
  switch (operation) {
    case 1: return value < test.operand1;
    case 2: return test.operand1 <= value && value < test.operand2;
    case 3: return value >= test.operand1;
    case 4: return value == test.operand1;
    default: return value == 1;  // 0 and 5
  }
}
