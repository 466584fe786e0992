#include "core/streams/BitCode.h"

#include <algorithm>
#include <utility>

namespace {

bool Usable(const BitCodeEntry& row) {
  return row.length >= 1 && row.length <= 16 && static_cast<uint16_t>(row.code) < (uint32_t{1} << row.length);
}

CBitCodeTable::Decoder Prepare(const BitCodeEntry& row) {
  CBitCodeTable::Decoder d{};
  d.row = &row;
  d.length = row.length;
  d.extra = std::min<uint8_t>(row.extra, 32);
  const uint32_t base = static_cast<uint32_t>(row.base);
  const bool isSigned = row.kind == 'I' || row.kind == 'h';
  d.keep = row.kind == 'C' ? 0 : ~0u;
  d.signBit = isSigned && d.extra > 0 ? 1u << (d.extra - 1) : 0;
  d.extend = d.extra >= 32 ? 0 : ~((1u << d.extra) - 1);
  d.base = base;
  d.add = row.kind == 'O' ? 0 : base;
  switch (row.kind) {
    case 'C': case 'D': case 'I': case 'O': d.scale = 1; break;
    case 'H': case 'h': d.scale = 100; break;
    default: d.scale = 0; break;
  }
  return d;
}

}  // namespace

CBitCodeTable::CBitCodeTable(const BitCodeEntry* rows, int count)
    : m_rows(rows), m_count(rows == nullptr ? 0 : std::max(count, 0)) {
  // Rows past the 65535th are matched by none.
  m_count = std::min(m_count, 0xFFFF);
  m_decoders.reserve(static_cast<std::size_t>(m_count));
  for (int i = 0; i < m_count; ++i) {
    m_decoders.push_back(Prepare(m_rows[i]));
    if (!Usable(m_rows[i])) continue;
    m_maxLength = std::max<std::size_t>(m_maxLength, m_rows[i].length);
  }
  m_lookupShift = m_maxLength == 0 ? 63 : static_cast<unsigned>(64 - m_maxLength);
  m_lookup.assign(std::size_t{1} << (64 - m_lookupShift), 0);
  for (int i = 0; i < m_count; ++i) {
    const BitCodeEntry& row = m_rows[i];
    if (!Usable(row)) continue;
    const std::size_t spare = m_maxLength - row.length;
    const std::size_t first = static_cast<std::size_t>(static_cast<uint16_t>(row.code)) << spare;
    const std::size_t last = first + (std::size_t{1} << spare);
    for (std::size_t k = first; k < last; ++k) {
      if (m_lookup[k] == 0) m_lookup[k] = static_cast<uint32_t>(i + 1) | (uint32_t{m_decoders[i].length} + m_decoders[i].extra) << 16;
    }
  }
  unsigned width = 0;
  for (const Decoder& d : m_decoders) width = std::max<unsigned>(width, d.length + d.extra);
  width = std::min<unsigned>(width, kDecodedWidth);
  if (m_maxLength == 0 || width < m_maxLength) {
    m_decoded.assign(2, Decoded{});
    return;
  }
  m_decodedShift = 64 - width;
  m_decoded.assign(std::size_t{1} << width, Decoded{});
  for (std::size_t w = 0; w < m_decoded.size(); ++w) {
    const uint64_t window = uint64_t{w} << m_decodedShift;
    const uint32_t entry = LookupEntry(window);
    if (entry == 0) continue;
    const Decoder& d = *DecoderOf(entry);
    if (d.length + d.extra > width) continue;
    const uint32_t x = static_cast<uint32_t>(((window << d.length) >> 32) >> (32 - d.extra));
    m_decoded[w] = Decoded{d.Value(x), static_cast<uint16_t>((entry & 0xFFFF) - 1), static_cast<uint8_t>(d.length + d.extra), d.row->kind};
  }
}

const CBitCodeTable::Decoder* CBitCodeTable::MatchShort(uint32_t peek, int width) const {
  for (int i = 0; i < m_count; ++i) {
    const BitCodeEntry& row = m_rows[i];
    if (!Usable(row) || row.length > width) continue;
    if ((peek >> (16 - row.length)) == static_cast<uint16_t>(row.code)) return &m_decoders[i];
  }
  return nullptr;
}

CBitCodeSequence::CBitCodeSequence(std::vector<const CBitCodeTable*> tables) : m_tables(std::move(tables)) {}
