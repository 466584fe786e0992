#pragma once

#include <cstdint>
#include <string>

#include "core/streams/CompactNumber.h"
#include "platform/base/Geometry.h"

class CDC;
class CGoods;
class CBoard;
struct CFontFamily;

// One field of one stock, or one statistic of one board, drawn in a rectangle by the field's
// display class: coloured prices, scaled volumes with their unit, percentages and marks.
class CFieldCell {
 public:
  CFieldCell() = default;
  virtual ~CFieldCell() = default;

  virtual void DrawField(CDC* dc, bool erase, bool useCellFormat);
  virtual void SetRect(int left, int top, int right, int bottom);
  // A caption in the cell; an empty text shows the column name. Colour mode 255 rise, 1 fall,
  // else normal text.
  void DrawText(CDC* dc, const std::string& text, unsigned format, std::uint8_t colorMode);

  CRect rect;
  std::int32_t textColor = -1;     // text fields; -1 chosen by the field
  std::uint16_t boardFlag = 0;     // 0 a stock field, else a board statistic
  std::uint16_t numberStyle = 0;   // 0 scaled, 1 plain integer, 2 with the class's unit word, 3 unit by field
  std::uint32_t id = 0;            // security id or board id
  const CGoods* stock = nullptr;   // the stock of id where the caller holds it, else looked up
  std::int16_t fieldId = -1;
  std::int32_t fontKind = 0;       // 0 list, 1 medium-weight numbers, 2 small
  std::int32_t bold = 0;
  CompactNumber preset;            // drawn instead of the own value when not 0
  bool presetGiven = false;        // the preset is drawn also when it is 0
  std::uint32_t textFormat = 0x2;  // DT_RIGHT

 private:
  CFontFamily Fonts() const;
  void DrawOpenClose(CDC* dc, const CGoods& goods);
  void DrawTextField(CDC* dc, const CGoods* goods, const CBoard* board, bool useCellFormat);
  void DrawNumber(CDC* dc, const CGoods* goods, const CBoard* board, bool useCellFormat);
};
