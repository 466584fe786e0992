// The pane records of the chart's streams.
#include "charts/pane/ChartPane.h"
#include "core/streams/Buffer.h"
#include "core/streams/BufferNumbers.h"
#include "formula/StockInd.h"

namespace {

// Lines with a style entry: drawn, and not volume sticks.
bool TakesStyle(const CQRExp& exp) { return exp.m_nDrawStyle > 0 && exp.m_nDrawStyle != 2; }

}  // namespace

// The count has to precede the entries, so the lines are walked twice with the same TakesStyle
// test; if the two passes chose differently, ReadStyles would lose its place in the stream. A pane
// without an indicator still writes a count of 0.
void CChartPane::WriteStyles(CBuffer& buffer) const {
  std::uint16_t count = 0;
  if (m_pInd != nullptr)
    for (const CQRExp& exp : m_pInd->m_arrExp)
      if (TakesStyle(exp)) ++count;
  buffer.WriteShort(count);
  if (m_pInd == nullptr) return;
  for (const CQRExp& exp : m_pInd->m_arrExp) {
    if (!TakesStyle(exp)) continue;
    buffer.WriteByte(exp.m_bUserColor);
    buffer.WriteByte(exp.m_bUserThick);
    buffer.WriteInt(exp.m_crUserColor);
    buffer.WriteShort(static_cast<std::uint16_t>(exp.m_nUserThick));
  }
}

// Reads the whole block into a local list before looking at the indicator, so that the stream
// stands at the next field even when m_pInd is null and the entries are dropped.
void CChartPane::ReadStyles(CBuffer& buffer) {
  struct Entry {
    std::uint8_t colorSet, thickSet;
    std::uint32_t color;
    std::uint16_t thick;
  };
  const std::uint16_t count = buffer.ReadShort();
  std::vector<Entry> entries;
  for (std::uint16_t i = 0; i < count; ++i) {
    Entry e{};
    e.colorSet = buffer.ReadByte();
    e.thickSet = buffer.ReadByte();
    e.color = buffer.ReadInt();
    e.thick = buffer.ReadShort();
    entries.push_back(e);
  }
  if (m_pInd == nullptr) return;
  std::size_t next = 0;
  // Entries are matched to lines by order alone. With three entries and two styled lines the third
  // entry is ignored; with fewer entries the remaining lines keep the style they have.
  for (CQRExp& exp : m_pInd->m_arrExp) {
    if (next == entries.size()) break;
    if (!TakesStyle(exp)) continue;
    const Entry& e = entries[next++];
    exp.m_bUserColor = e.colorSet;
    exp.m_bUserThick = e.thickSet;
    exp.m_crUserColor = e.color;
    // The cast back to a signed 16-bit value undoes the one in WriteStyles: -1 is stored as 65535
    // and comes back as -1.
    exp.m_nUserThick = static_cast<std::int16_t>(e.thick);
  }
}

void CChartPane::WriteRecord(CBuffer& buffer) const {
  buffer.WriteShort(1);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nWeight));
  buffer.WriteString(m_strName);
  WriteStyles(buffer);
}

// Takes the fields in the order WriteRecord puts them; the leading short is read and not used.
void CChartPane::ReadRecord(CBuffer& buffer) {
  buffer.ReadShort();
  const std::int32_t weight = ReadI32(buffer);
  // A weight outside 1 to 999 is replaced, not clamped: 1000 becomes 200.
  m_nWeight = weight < 1 || weight > 999 ? 200 : weight;
  std::string name;
  buffer.ReadString(name);
  // The indicator must be set before ReadStyles, which writes into the lines of m_pInd.
  SetIndicator(name);
  ReadStyles(buffer);
  if (m_bVolume) SetIndicator("");
}

void CChartPane::WriteLayoutRecord(CBuffer& buffer) const {
  buffer.WriteShort(m_nAxisType);
  buffer.WriteByte(m_bFlip ? 1 : 0);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nWeight));
  buffer.WriteString(m_strName);
  WriteStyles(buffer);
}

void CChartPane::ReadLayoutRecord(CBuffer& buffer) {
  const std::uint16_t type = buffer.ReadShort();
  const std::uint8_t flip = buffer.ReadByte();
  SetAxisType(type, flip != 0);
  const std::int32_t weight = ReadI32(buffer);
  // This record accepts weights up to 19999, so 1000 is kept here while ReadRecord turns it into
  // 200.
  m_nWeight = weight < 1 || weight > 19999 ? 200 : weight;
  std::string name;
  buffer.ReadString(name);
  SetIndicator(name);
  ReadStyles(buffer);
}

void CChartPane::WriteTemplate(CBuffer& buffer, int version) const {
  if (version >= 2)
    WriteLayoutRecord(buffer);
  else
    WriteRecord(buffer);
}

// The version must be the one given to WriteTemplate: the two record forms start with different
// fields, and the reader does not check which one it has.
void CChartPane::ReadTemplate(CBuffer& buffer, int version) {
  if (version >= 2)
    ReadLayoutRecord(buffer);
  else
    ReadRecord(buffer);
}
