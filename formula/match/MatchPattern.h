#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/BarRecords.h"
#include "calc/model/QRParam.h"
#include "core/goods/BarRecords.h"
#include "formula/match/MatchMethod.h"
#include "formula/match/TrendPointArray.h"

class CBuffer;
struct CIdValueRecord;

// A price pattern looked for in other stocks' bars: a stretch of a stock's K-lines (kind 0) or a
// trend the user drew (kind 1). Prepare and Match write the pattern's own buffers, so one object
// is used by one thread at a time.
class CMatchPattern {
 public:
  static constexpr std::uint8_t kRealBars = 0;
  static constexpr std::uint8_t kDrawnTrend = 1;
  // Resampled windows hold fewer points than this.
  static constexpr int kMaxPoints = 32768;

  CMatchPattern() = default;
  CMatchPattern(const CMatchPattern& o) { *this = o; }
  virtual ~CMatchPattern() = default;
  // Copies the stored fields and the method; not the parameters, the trend values or the target.
  CMatchPattern& operator=(const CMatchPattern& o);

  int Write(CBuffer& buffer) const;
  // Reads a record; a short buffer or a record whose segment, trend length, points or counts do
  // not fit throws the short-read error out of it.
  int Read(CBuffer& buffer);

  void ResetTrend();
  // The list's default method, or the five built-in items when the list has none of that name.
  void UseDefaultMethod();
  void InitParams();
  double GetParamValue(int i) const;
  std::string GetText() const;
  // Bars of a real K-line pattern, or the drawn trend's length.
  int GetLength() const;

  // Builds the comparison samples from the stored fields.
  void Prepare();
  // Scores every window ending at target bars first .. end − 1 at every allowed scale into the
  // best record; true when the best score is above the minimum degree of match.
  bool Match(CIdValueRecord* best, int first, int end);
  bool ScoreAtScale(CIdValueRecord* best, int first, int end, double scale);
  // The scales Match scores, in its order: the shortenings, 1.0, the lengthenings.
  std::vector<double> GetScales() const;

  std::string m_strName;
  std::string m_strDescribe;
  std::uint8_t m_nKind = kRealBars;
  std::uint32_t m_nStock = 0;
  std::uint16_t m_nPeriod = 0;
  std::uint16_t m_nMultiplier = 0;
  CKLineArray m_arrBars;
  std::int32_t m_nStart = 0;
  std::int32_t m_nEnd = 0;
  std::int32_t m_nTrendLength = 24;
  double m_dTop = 15.0;
  double m_dBottom = 10.0;
  CTrendPointArray m_arrPoints;
  std::vector<double> m_arrTrend;
  CMatchMethod m_method;
  std::vector<CQRParam> m_arrParam;
  const CKLineBar* m_pTargetBars = nullptr;
  std::int32_t m_nTargetCount = 0;
  std::uint32_t m_nTargetStock = 0;
};

// Linear resampling of src at positions 0, step, 2 step, ... into dst; the number of values written.
int ResampleSeries(const double* src, int srcCount, double* dst, int dstCount, double step);
// Pearson's correlation of two series; two flat series correlate as 1.0, one flat as 0.0.
double PearsonCorrelation(const double* x, const double* y, int n);
