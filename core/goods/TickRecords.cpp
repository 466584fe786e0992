/*
 * Converts minute records to and from a packed little-endian byte layout, field by field, so
 * neither struct padding nor host byte order reaches the stored form. Store and Load must name the
 * same fields in the same order, as must Tail and TailIn, which handle the part both record types
 * share. The streams do not check bounds, so a caller provides kStoredSize bytes.
 */
#include "core/goods/TickRecords.h"

#include <cstring>

namespace {

// Little-endian field writer and reader over a stored record.
class Out {
 public:
  explicit Out(std::uint8_t* p) : m_p(p) {}
  template <typename T>
  Out& operator<<(T v) {
    // The field's declared type decides how many bytes are written, so changing a member's type
    // changes the stored layout.
    for (std::size_t i = 0; i < sizeof(T); ++i) *m_p++ = static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i));
    return *this;
  }
  Out& operator<<(const CTickSizeStat& s) {
    for (std::uint32_t w : s.plain) *this << w;
    for (std::uint32_t w : s.classes) *this << w;
    return *this;
  }

 private:
  std::uint8_t* m_p;
};

class In {
 public:
  explicit In(const std::uint8_t* p) : m_p(p) {}
  template <typename T>
  In& operator>>(T& v) {
    std::uint64_t x = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) x |= static_cast<std::uint64_t>(*m_p++) << (8 * i);
    // Narrowing restores the sign: four FF bytes read into an int32 give -1.
    v = static_cast<T>(x);
    return *this;
  }
  In& operator>>(CTickSizeStat& s) {
    for (std::uint32_t& w : s.plain) *this >> w;
    for (std::uint32_t& w : s.classes) *this >> w;
    return *this;
  }

 private:
  const std::uint8_t* m_p;
};

// Writes 240 bytes: 16 for the four leading words, 8, 192 for the two statistics, 16, 4 and 4.
// With 26 bytes before it a history record makes 266, and with 14 a trend record makes 254.
template <typename R, typename S>
void Tail(S& s, R& r) {
  s << r.trades << r.averagePrice << r.secondPrice << r.thirdPrice << r.packed1[0] << r.packed1[1] << r.sizeStats[0]
    << r.sizeStats[1] << r.packed2[0] << r.packed2[1] << r.packed2[2] << r.packed2[3] << r.value << r.counts[0]
    << r.counts[1];
}

template <typename R, typename S>
void TailIn(S& s, R& r) {
  s >> r.trades >> r.averagePrice >> r.secondPrice >> r.thirdPrice >> r.packed1[0] >> r.packed1[1] >> r.sizeStats[0] >>
      r.sizeStats[1] >> r.packed2[0] >> r.packed2[1] >> r.packed2[2] >> r.packed2[3] >> r.value >> r.counts[0] >>
      r.counts[1];
}

}  // namespace

void CHistoryMinuteRecord::Store(std::uint8_t* out) const {
  Out s(out);
  s << time << open << high << low << close << volume << amount;
  Tail(s, *this);
}

void CHistoryMinuteRecord::Load(const std::uint8_t* in) {
  In s(in);
  s >> time >> open >> high >> low >> close >> volume >> amount;
  TailIn(s, *this);
}

void CTrendRecord::Store(std::uint8_t* out) const {
  Out s(out);
  s << time << price << volume << amount;
  Tail(s, *this);
}

void CTrendRecord::Load(const std::uint8_t* in) {
  In s(in);
  s >> time >> price >> volume >> amount;
  TailIn(s, *this);
}
