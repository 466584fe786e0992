#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

class CDC;
class CFont;

// Scale modes of a value axis.
enum : std::int16_t { AXIS_NORMAL = 0, AXIS_PERCENT = 1, AXIS_LOG = 2, AXIS_CHANGE = 3 };

// A vertical value axis: maps values to pixel rows, picks a round tick step for its length and
// the labels' step, decimals and multiplier. The owner sets the fields, then calls CalcTicks.
class CValueAxis {
 public:
  CValueAxis() = default;
  virtual ~CValueAxis() = default;
  CValueAxis(const CValueAxis&) = default;
  CValueAxis& operator=(const CValueAxis&) = default;

  virtual int ValueToPixel(double v, bool clamp) const;
  virtual double PixelToValue(int p) const;
  virtual std::string GetLabelFormat() const;
  virtual int GetLength() const;
  virtual int GetMinLabelSpacing() const;

  // Tick and label steps for the current rectangle, range, mode, base and reference. A range or
  // reference that is not finite computes nothing and leaves the axis invalid.
  void CalcTicks();
  void GetTickRange(double& hi, double& lo) const;
  // The multiplier caption of the labels: "" for a unit of 1, "x10", "x10万", "x10亿".
  std::string GetUnitCaption() const;
  // A label's text in the current format, divided by the unit.
  std::string FormatLabel(double v) const;
  // The width price labels need: the wider of the top and bottom tick as a price, plus 14.
  int MeasureLabelWidth(CDC* dc) const;
  // The labels, the multiplier caption and the reference price of a vertical axis in m_rc; the
  // labelled ticks' rows go to m_arrTicks.
  virtual void Paint(CDC* dc, bool fillBackground);

  CRect m_rc;
  std::string m_strTitle;
  double m_dMax = 1.5;
  double m_dMin = 0.5;
  double m_dRef = 1.0;
  double m_dBase = 1.0;
  double m_dPctMax = 100.0;
  double m_dPctMin = 0.0;
  std::int32_t m_bPriceStyle = 0;
  std::int32_t m_bKeepEdgeLabels = 1;
  std::int32_t m_bRefLabel = 0;
  std::int32_t m_nSecurityId = 0;
  std::int16_t m_nMode = AXIS_NORMAL;
  std::int32_t m_bInverted = 0;
  std::uint8_t m_bRightSide = 0;
  std::int16_t m_nDecimals = 2;
  std::vector<std::uint32_t> m_arrTicks;
  std::int32_t m_nRefPixel = -1;
  std::uint8_t m_cChartStyle = 0;
  double m_dTickStep = 1.0;
  double m_dLabelStep = 1.0;
  std::int32_t m_nLabelEvery = 1;
  std::uint32_t m_nUnit = 1;
  std::int32_t m_bValid = 0;
};

// A price in thousandths as its whole part and point in intFont and its fraction in fracFont,
// left- or right-aligned in rect; the width both took.
int DrawPriceLabel(CDC* dc, std::int64_t price, CRect rect, std::uint32_t color, CFont* intFont, CFont* fracFont,
                   int priceFormat, bool leftAligned);

// The horizontal form: values grow from left to right.
class CHorzValueAxis : public CValueAxis {
 public:
  int ValueToPixel(double v, bool clamp) const override;
  double PixelToValue(int p) const override;
  int GetLength() const override;
  int GetMinLabelSpacing() const override;
  // The axis line along the top of m_rc, a short mark at each tick and a label with a grid line
  // down to the bottom at each labelled one, the title at the right end; the labelled ticks'
  // columns go to m_arrTicks.
  void Paint(CDC* dc, bool fillBackground) override;
};

// A plain linear vertical axis of the small chart windows.
class CSimpleValueAxis {
 public:
  int ValueToPixel(double v) const;
  double PixelToValue(int y) const;
  void CalcTicks();
  std::string GetLabelFormat() const;
  // Tick marks at the plot's edge of m_rc and the labels right-aligned in m_rc, in m_crText and the
  // font the caller selected; the labelled ticks' rows go to m_arrTicks.
  void Paint(CDC* dc);

  CRect m_rc;
  double m_dMax = 10.5;
  double m_dMin = 0.0;
  std::uint8_t m_bRightSide = 0;
  std::int32_t m_nMinSpacing = 1;
  std::uint32_t m_crText = 0;
  std::vector<std::uint16_t> m_arrTicks;
  double m_dTickStep = 1.0;
  double m_dLabelStep = 1.0;
  std::int32_t m_nLabelEvery = 1;
};
