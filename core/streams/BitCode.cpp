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
}

const CBitCodeTable::Decoder* CBitCodeTable::MatchShort(uint32_t peek, int width) const {
  for (int i = 0; i < m_count; ++i) {
    const BitCodeEntry& row = m_rows[i];
    if (!Usable(row) || row.length > width) continue;
    if ((peek >> (16 - row.length)) == static_cast<uint16_t>(row.code)) return &m_decoders[i];
  }
  return nullptr;
}

CBitCodeSequence::CBitCodeSequence(std::vector<const CBitCodeTable*> tables) : m_tables(std::move(tables)) {
  const std::size_t period = m_tables.size();
  m_lookup.assign(period << kWidth, 0);
  m_runDecoders.assign(period * kMaxRun * 16, nullptr);
  for (std::size_t phase = 0; phase < period; ++phase) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(kMaxRun); ++k) {
      const CBitCodeTable& t = *m_tables[(phase + k) % period];
      // Rows past the table's count stand for none (a run never names them); any row will do.
      static const CBitCodeTable::Decoder kNone{};
      for (int row = 0; row < 16; ++row) {
        m_runDecoders[(phase * kMaxRun + k) * 16 + static_cast<std::size_t>(row)] =
            t.Count() > 0 ? &t.DecoderAt(std::min(row, t.Count() - 1)) : &kNone;
      }
    }
    for (uint32_t w = 0; w < (1u << kWidth); ++w) {
      uint32_t run = 0;
      int offset = 0;
      int count = 0;
      while (count < kMaxRun) {
        const CBitCodeTable& t = *m_tables[(phase + static_cast<std::size_t>(count)) % period];
        // The table's code is matched on all of its look-ahead bits, so they must lie within.
        if (t.MaxLength() == 0 || offset + t.MaxLength() > kWidth) break;
        const uint32_t entry = t.LookupEntry(uint64_t{w} << (64 - kWidth + offset));
        if (entry == 0) break;
        const int row = static_cast<int>(entry & 0xFFFF) - 1;
        const int end = offset + static_cast<int>(entry >> 16);
        if (row > 15 || end > kWidth) break;
        run |= static_cast<uint32_t>(row | end << 4) << (2 + 8 * count);
        offset = end;
        ++count;
      }
      m_lookup[phase << kWidth | w] = run | static_cast<uint32_t>(count);
    }
  }
}
