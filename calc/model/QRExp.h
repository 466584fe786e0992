#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Color.h"

class CBuffer;

// One output line: its style and, after a run, one double per bar (NaN before m_nFirst).
class CQRExp {
 public:
  CQRExp() = default;
  CQRExp(const CQRExp& o);
  CQRExp& operator=(const CQRExp& o);

  std::string m_strName;
  std::string m_strText;       // caption: the line's expression
  int16_t m_nID = 0;           // position in the formula; -1 for lines the program adds
  int16_t m_nDrawStyle = 1;    // 1..10 drawn, 0 or less not drawn
  int16_t m_nLayer = 0;
  int16_t m_nDecimals = 2;
  uint8_t m_bHasColor = 0;     // the formula's own colour
  COLORREF m_crColor = 0;
  uint8_t m_bHasThick = 0;     // the formula's own thickness
  int16_t m_nThick = 1;
  uint8_t m_bUserColor = 0;    // set by the user on the chart
  COLORREF m_crUserColor = 0;
  uint8_t m_bUserThick = 0;
  int16_t m_nUserThick = 1;
  uint8_t m_bValid = 0;
  int32_t m_nFirst = 0;        // first and last bar holding a value
  int32_t m_nLast = -1;
  double* m_pValue = nullptr;  // one value per bar, null before Alloc
  double m_dValue = 0;         // scalar value of drawing lines

  // The colour: the user's, else the formula's, else entry index of the colour table.
  COLORREF GetColor(int index) const;
  int GetThick() const;
  // Highest and lowest valid value over bars [first, last); false when there is none.
  bool GetMaxMin(int first, int last, double& max, double& min) const;
  // The same over several lines: with start set the line's values start the range, otherwise
  // they widen it; a call that took values clears start.
  bool GetMaxMin(int first, int last, double& max, double& min, bool& start) const;

  void Resize(int count);
  int Size() const { return static_cast<int>(m_values.size()); }

  // The style (not the values).
  void Read(CBuffer& buffer);
  void Write(CBuffer& buffer) const;

  static COLORREF* m_pColor;   // the program's 64-entry colour table

 private:
  std::vector<double> m_values;
  friend class CQRIndBase;
  int32_t m_dirtyLo = 0;        // bars that may hold values from an earlier run
  int32_t m_dirtyHi = 0;
};

// A drawing function: a figure drawn from expressions [m_nFirst, m_nEnd).
class CQRDrawFunc {
 public:
  int32_t m_nType = 0;
  int32_t m_nFirst = 0;
  int32_t m_nEnd = 0;
  std::string m_strText;

  // How many expressions the type needs.
  int ExpWant() const;
  void Read(CBuffer& buffer);
  void Write(CBuffer& buffer) const;
  bool operator==(const CQRDrawFunc&) const = default;
};

// A text-drawing item: kind, line index and text.
struct CQRDrawItem {
  int32_t m_nKind = 0;
  int32_t m_nLine = 0;
  std::string m_strText;
  bool operator==(const CQRDrawItem&) const = default;
};
