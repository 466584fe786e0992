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

namespace {

// The row a table matches in a window whose first `known` bits are the stream's and the rest
// zero, and its code and extra bits, when they lie within the known bits; null otherwise. All of
// the lookup's bits must be known: a row ahead of it in table order could match the real bits.
const CBitCodeTable::Decoder* KnownCode(const CBitCodeTable& table, uint64_t window, int known, uint32_t& total) {
  if (table.MaxLength() == 0 || table.MaxLength() > known) return nullptr;
  const uint32_t entry = table.LookupEntry(window);
  total = entry >> 16;
  if (entry == 0 || total > static_cast<uint32_t>(known)) return nullptr;
  return table.DecoderOf(entry);
}

int32_t ValueIn(const CBitCodeTable::Decoder& d, uint64_t window) {
  return d.Value(static_cast<uint32_t>(((window << d.length) >> 32) >> (32 - d.extra)));
}

}  // namespace

CBitCodePairTable::CBitCodePairTable(const CBitCodeTable& first, const CBitCodeTable& second)
    : m_pairs(std::size_t{1} << kWidth, Pair{}) {
  for (std::size_t w = 0; w < m_pairs.size(); ++w) {
    const uint64_t window = uint64_t{w} << (64 - kWidth);
    uint32_t firstBits = 0;
    const CBitCodeTable::Decoder* a = KnownCode(first, window, kWidth, firstBits);
    if (a == nullptr) continue;
    Pair& p = m_pairs[w];
    p.values[0] = ValueIn(*a, window);
    p.kinds[0] = a->row->kind;
    p.firstBits = p.bits = static_cast<uint8_t>(firstBits);
    const uint64_t rest = window << firstBits;
    uint32_t secondBits = 0;
    const CBitCodeTable::Decoder* b = KnownCode(second, rest, kWidth - static_cast<int>(firstBits), secondBits);
    if (b == nullptr) continue;
    p.values[1] = ValueIn(*b, rest);
    p.kinds[1] = b->row->kind;
    p.bits = static_cast<uint8_t>(firstBits + secondBits);
  }
}

CBitCodeSequence::CBitCodeSequence(std::vector<const CBitCodeTable*> tables) : m_tables(std::move(tables)) {
  std::vector<std::pair<const CBitCodeTable*, const CBitCodeTable*>> made;
  for (std::size_t i = 0; i < m_tables.size(); ++i) {
    const auto key = std::make_pair(m_tables[i], m_tables[(i + 1) % m_tables.size()]);
    const auto index = static_cast<std::size_t>(std::find(made.begin(), made.end(), key) - made.begin());
    if (index == made.size()) {
      made.push_back(key);
      m_pairs.push_back(std::make_unique<CBitCodePairTable>(*key.first, *key.second));
    }
    m_pairAt.push_back(m_pairs[index]->Pairs());
  }
}
