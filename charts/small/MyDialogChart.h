#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/Wnd.h"

// The signals of one date of a success-rate test: how many succeeded and how many failed.
struct CSignalCountRecord {
  std::uint32_t date = 0;  // yyyymmdd
  std::int32_t successes = 0;
  std::int32_t failures = 0;
};

// The result chart of the signal success-rate test: the successful and the failed signals of
// each date as a red and a green line over a grid of round counts, with date labels.
class CMyDialogChart : public CWnd {
 public:
  static constexpr const char* kClassName = "MyDialogChart";

  CMyDialogChart() = default;
  using CWnd::Create;
  BOOL Create(CWnd* parent, const CRect& rect, UINT id);

  // Inserts in date order; -1 when a record of that date is present.
  int InsertRecord(const CSignalCountRecord& record);
  void LayoutWithParentFont();
  void CalcRange();
  void OnPaint() override;

  std::vector<CSignalCountRecord> m_arrRecords;
  std::int32_t m_nMaximum = 0;
  std::int32_t m_nStep = 0;
  std::int32_t m_nDivisions = 1;
  // The dates' vertical divisions, or -1 for month marks.
  std::int32_t m_nDateDivisions = 1;
  std::int32_t m_nLegendX = 0;
  std::int32_t m_nLegendY = 0;
  CRect m_rcPlot;

 private:
  void PaintLine(CDC* dc, bool successes, COLORREF colour);
};
