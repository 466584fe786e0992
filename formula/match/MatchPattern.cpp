/*
 * Stores, restores and describes a price pattern and sets up its defaults. Write and Read are
 * mirror images of one binary record, and Read checks each count and index before later code uses
 * it to address an array. The parameters are not part of the record or of a copy: InitParams
 * creates them, and the scoring code reads them by position. UseDefaultMethod takes the comparison
 * method from the shared pattern list.
 */
#include "formula/match/MatchPattern.h"

#include <fmt/format.h>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/util/Period.h"
#include "formula/match/MatchPatternList.h"

namespace {

// A 4-byte time and five 8-byte doubles; it must change together with the bar loops in Write and
// Read.
constexpr std::uint32_t kStoredBarSize = 44;
// A 4-byte x and an 8-byte y.
constexpr std::uint32_t kStoredPointSize = 12;

std::uint32_t BytesLeft(const CBuffer& b) { return b.readMode ? b.GetLength() - b.GetReadPos() : b.GetLength(); }

// Uses the same error as a truncated buffer, so the list's loader handles a malformed record like
// the end of the file and keeps the patterns read before it.
void Refuse() { throw CStreamError(kStreamShortRead); }

double ReadDouble(CBuffer& b) {
  double v = 0;
  b.Read(&v, sizeof v);
  return v;
}

void WriteDouble(CBuffer& b, double v) { b.Write(&v, sizeof v); }

CQRParam Param(const char* name, double max, double value) {
  CQRParam p;
  p.m_strName = name;
  p.m_dMax = max;
  p.m_dMin = 0.0;
  p.m_dDefault = value;
  p.SetValue(value);
  return p;
}

// Upper-cases the single-byte letters only.
std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

// Parameters, trend values and target bars of the destination stay as they were. A new copy
// therefore needs InitParams, Prepare and its target set before Match; without parameters it is
// tried at scale 1.0 alone with a threshold of 0.
CMatchPattern& CMatchPattern::operator=(const CMatchPattern& o) {
  if (this == &o) return *this;
  m_strName = o.m_strName;
  m_strDescribe = o.m_strDescribe;
  m_nKind = o.m_nKind;
  m_nStock = o.m_nStock;
  m_nPeriod = o.m_nPeriod;
  m_nMultiplier = o.m_nMultiplier;
  m_arrBars = o.m_arrBars;
  m_nStart = o.m_nStart;
  m_nEnd = o.m_nEnd;
  m_nTrendLength = o.m_nTrendLength;
  m_dTop = o.m_dTop;
  m_dBottom = o.m_dBottom;
  m_arrPoints = o.m_arrPoints;
  m_method.m_strName = o.m_method.m_strName;
  m_method.m_arrItems = o.m_method.m_arrItems;
  return *this;
}

int CMatchPattern::Write(CBuffer& b) const {
  b.WriteString(m_strName);
  b.WriteString(m_strDescribe);
  b.WriteByte(m_nKind);
  b.WriteInt(m_nStock);
  b.WriteShort(m_nPeriod);
  b.WriteShort(m_nMultiplier);
  const auto& bars = m_arrBars.Bars();
  b.WriteInt(static_cast<std::uint32_t>(bars.size()));
  for (const CKLineBar& bar : bars) {
    b.WriteInt(bar.time);
    for (double v : {bar.open, bar.high, bar.low, bar.close, bar.volume}) WriteDouble(b, v);
  }
  b.WriteInt(static_cast<std::uint32_t>(m_nStart));
  b.WriteInt(static_cast<std::uint32_t>(m_nEnd));
  b.WriteInt(static_cast<std::uint32_t>(m_nTrendLength));
  WriteDouble(b, m_dTop);
  WriteDouble(b, m_dBottom);
  b.WriteShort(static_cast<std::uint16_t>(m_arrPoints.GetSize()));
  for (int i = 0; i < m_arrPoints.GetSize(); ++i) {
    b.WriteInt(m_arrPoints[i].x);
    WriteDouble(b, m_arrPoints[i].y);
  }
  // The method ends the record and is present for real bars only; Read makes the same test.
  if (m_nKind == kRealBars) m_method.Write(b);
  return 1;
}

// The object is changed field by field, so after a throw it holds a partial record and should be
// discarded.
int CMatchPattern::Read(CBuffer& b) {
  m_arrBars.Bars().clear();
  m_arrPoints.RemoveAll();
  b.ReadString(m_strName);
  b.ReadString(m_strDescribe);
  m_nKind = b.ReadByte();
  m_nStock = b.ReadInt();
  m_nPeriod = b.ReadShort();
  m_nMultiplier = b.ReadShort();
  const std::uint32_t m = b.ReadInt();
  // Checked before the loop, and by division so that a huge count cannot overflow a product: 100
  // bytes left admit 100 / 44 = 2 bars.
  if (m > BytesLeft(b) / kStoredBarSize) Refuse();
  for (std::uint32_t i = 0; i < m; ++i) {
    CKLineBar bar;
    bar.time = b.ReadInt();
    bar.open = ReadDouble(b);
    bar.high = ReadDouble(b);
    bar.low = ReadDouble(b);
    bar.close = ReadDouble(b);
    bar.volume = ReadDouble(b);
    m_arrBars.InsertSorted(bar);
  }
  m_nStart = static_cast<std::int32_t>(b.ReadInt());
  m_nEnd = static_cast<std::int32_t>(b.ReadInt());
  m_nTrendLength = static_cast<std::int32_t>(b.ReadInt());
  m_dTop = ReadDouble(b);
  m_dBottom = ReadDouble(b);
  // Counted after the inserts, because m_nStart and m_nEnd index the resulting array, not the
  // stored sequence.
  const int barCount = static_cast<int>(m_arrBars.Bars().size());
  // Every kind but a drawn trend is matched as a segment of its bars.
  if (m_nKind != kDrawnTrend && !(m_nStart >= 0 && m_nStart < m_nEnd && m_nEnd <= barCount)) Refuse();
  // Applies to real bars too, so their unused trend length must also lie in 1 to 32767.
  if (m_nTrendLength < 1 || m_nTrendLength >= kMaxPoints) Refuse();
  const std::uint16_t p = b.ReadShort();
  if (p > BytesLeft(b) / kStoredPointSize) Refuse();
  for (std::uint16_t i = 0; i < p; ++i) {
    CTrendPoint point;
    point.x = b.ReadInt();
    point.y = ReadDouble(b);
    // x is a position in the trend, so it must lie below the trend length.
    if (point.x >= static_cast<std::uint32_t>(m_nTrendLength)) Refuse();
    m_arrPoints.Add(point);
  }
  if (m_nKind == kRealBars) m_method.Read(b);
  return 1;
}

// Replaces the drawing with a level line halfway between bottom and top: with the defaults 10 and
// 15 and length 24, the points are (0, 12.5) and (23, 12.5).
void CMatchPattern::ResetTrend() {
  const double mid = (m_dBottom + m_dTop) * 0.5;
  m_arrPoints.RemoveAll();
  m_arrPoints.Add({0, mid});
  m_arrPoints.Add({static_cast<std::uint32_t>(m_nTrendLength - 1), mid});
}

void CMatchPattern::UseDefaultMethod() {
  // SetDefault replaces the items but leaves the method's name as it was.
  if (!MatchPatternList().GetMethod(MatchPatternList().m_strDefaultMethod, &m_method)) m_method.SetDefault();
}

// The order is fixed by use: 0 is the minimum score, 1 the shortening and 2 the lengthening in
// percent. The zero defaults of the last two leave scale 1.0 as the only one.
void CMatchPattern::InitParams() {
  m_arrParam.clear();
  m_arrParam.push_back(Param("Param#1", 100.0, 90.0));
  m_arrParam.push_back(Param("Param#2", 90.0, 0.0));
  m_arrParam.push_back(Param("Param#3", 800.0, 0.0));
}

double CMatchPattern::GetParamValue(int i) const {
  return i >= 0 && i < static_cast<int>(m_arrParam.size()) ? m_arrParam[static_cast<std::size_t>(i)].m_dValue : 0.0;
}

int CMatchPattern::GetLength() const { return m_nKind == kDrawnTrend ? m_nTrendLength : m_nEnd - m_nStart; }

std::string CMatchPattern::GetText() const {
  std::string text = fmt::format("形态长度为{}周期,\r\n", GetLength());
  text += "形态匹配度大于Param#1%\r\n允许形态长度缩短Param#2%(0-90%)\r\n允许形态长度伸长Param#3%(0-800%)\r\n";
  if (m_nKind == kDrawnTrend) {
    text += "匹配价格形态拟和曲线\r\n";
  } else {
    const CGoods* goods = GoodsFind(m_nStock);
    // An unknown stock is shown by its number padded to six digits, so 600 becomes 000600.
    const std::string name = goods != nullptr ? goods->GetName() : fmt::format("{:06}", m_nStock);
    text += fmt::format("匹配股票: {} {}\r\n", name, GetPeriodName(m_nPeriod, m_nMultiplier));
  }
  text += "比例及权重:\r\n";
  if (m_nKind == kDrawnTrend) {
    text += "价格走势匹配:100.0%";
  } else {
    for (const CMatchItem& item : m_method.m_arrItems)
      if (item.m_bEnabled != 0) text += fmt::format("{}: {:.1f}%\r\n", item.GetName(), item.m_dShare);
  }
  // The upper-casing also reaches the placeholders, so Param#1 appears as PARAM#1.
  return UpperAscii(std::move(text));
}
