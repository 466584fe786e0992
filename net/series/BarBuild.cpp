/*
 * Turns base bars into chart bars in three steps: unpack and scale each record, adjust for
 * ex-rights if asked, then group by period through CBarAggregator. BuildDisplayBars handles a
 * whole history and takes shortcuts where a step would change nothing; the same aggregator can
 * then take further bars through Add, relying on the last input it kept. The scalar, SSE2 and AVX2
 * conversions must agree, so a change to one belongs in all. Base bars must be in ascending time
 * order, because grouping and adjustment search or walk by time.
 */
#include "net/series/BarBuild.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "core/streams/CompactNumber.h"
#include "core/util/Period.h"

namespace {

// A packed word's value m × 16^e as m × 2^(4e) in doubles: the 29-bit mantissa times a power of
// two is exact either way, so this is the integer product converted, without the 64-bit steps.
double Unpack(std::uint32_t word) {
  static constexpr double kPowers[8] = {1.0, 16.0, 256.0, 4096.0, 65536.0, 1048576.0, 16777216.0, 268435456.0};
  // The top three bits are e; shifting left and arithmetically back by 3 extends the sign of the
  // 29-bit m. So 0x20000005 is 5 * 16 = 80, and 0x1FFFFFFF is -1.
  return static_cast<double>(static_cast<std::int32_t>(word << 3) >> 3) * kPowers[word >> 29];
}

#if defined(__SSE2__)
// Four packed words into four doubles at a byte offset of the bar, as Unpack each.
void Unpack4(const std::uint32_t* words, CKLineBar& k, std::size_t offset) {
  const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words));
  const __m128i mantissa = _mm_srai_epi32(_mm_slli_epi32(w, 3), 3);
  // 2^(4e) built from its exponent bits: (1023 + 4e) << 52.
  const __m128i exponent = _mm_add_epi32(_mm_slli_epi32(_mm_srli_epi32(w, 29), 2), _mm_set1_epi32(1023));
  // Interleaving with zeros widens each exponent to 64 bits before the shift: e = 1 gives 1027,
  // the double 2^4 = 16.
  const __m128d powerLo = _mm_castsi128_pd(_mm_slli_epi64(_mm_unpacklo_epi32(exponent, _mm_setzero_si128()), 52));
  const __m128d powerHi = _mm_castsi128_pd(_mm_slli_epi64(_mm_unpackhi_epi32(exponent, _mm_setzero_si128()), 52));
  auto* out = reinterpret_cast<double*>(reinterpret_cast<unsigned char*>(&k) + offset);
  _mm_storeu_pd(out, _mm_mul_pd(_mm_cvtepi32_pd(mantissa), powerLo));
  _mm_storeu_pd(out + 2, _mm_mul_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(mantissa, 0xEE)), powerHi));
}

// The low two unsigned words as doubles.
__m128d UnsignedPair(__m128i v) {
  // The conversion is signed, so words from 2^31 up come out 2^32 too low and get it added back:
  // 0xFFFFFFFF becomes -1, then 4,294,967,295.
  const __m128d d = _mm_cvtepi32_pd(v);
  return _mm_add_pd(d, _mm_and_pd(_mm_cmplt_pd(d, _mm_setzero_pd()), _mm_set1_pd(4294967296.0)));
}
#endif

// The fields of ToKLineBar that are not in a group of four: the time, trades, volume, amount
// and the rest.
inline void ConvertSingles(const CBarRecord& bar, bool futures, CKLineBar& k) {
  k.time = bar.time;
  // The word is a plain count for stocks but a packed value for futures, hence a cast here and
  // Unpack for the open interest.
  k.trades = futures ? 0 : static_cast<std::int32_t>(bar.trades);
  k.amount = Unpack(bar.amount);
  k.volume = Unpack(bar.volume);
  k.openInterest = futures ? Unpack(bar.trades) : 0;
  k.classCounts[0] = static_cast<std::int32_t>(bar.plainSum1);
  k.classCounts[1] = static_cast<std::int32_t>(bar.plainSum2);
  k.volume2 = Unpack(bar.innerVolume);
  std::memcpy(reinterpret_cast<unsigned char*>(&k) + offsetof(CKLineBar, extra), bar.reserved, 4);
}

// The conversion of ToKLineBar, written straight into the bar: every byte of it is set.
inline void ConvertBar(const CBarRecord& bar, bool futures, double divisor, CKLineBar& k) {
#if defined(__SSE2__)
  // One load takes all four prices, so open, high, low and close must stay adjacent and in this
  // order in both records.
  const __m128i prices = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&bar.open));
  const __m128d d = _mm_set1_pd(divisor);
  auto* out = reinterpret_cast<double*>(reinterpret_cast<unsigned char*>(&k) + offsetof(CKLineBar, open));
  _mm_storeu_pd(out, _mm_div_pd(UnsignedPair(prices), d));
  _mm_storeu_pd(out + 2, _mm_div_pd(UnsignedPair(_mm_shuffle_epi32(prices, 0xEE)), d));
  // Each group fills four doubles, 32 bytes: g = 2 writes classValues[8] to [11].
  for (std::size_t g = 0; g < 3; ++g) Unpack4(bar.classes + 4 * g, k, offsetof(CKLineBar, classValues) + 32 * g);
#else
  k.open = bar.open / divisor;
  k.high = bar.high / divisor;
  k.low = bar.low / divisor;
  k.close = bar.close / divisor;
  for (std::size_t i = 0; i < 12; ++i) k.classValues[i] = Unpack(bar.classes[i]);
#endif
  ConvertSingles(bar, futures, k);
}

// Zero or a negative divisor falls back to 1000, so a raw 12340 becomes 12.34 and nothing is
// divided by zero.
double Divisor(int priceDivisor) { return priceDivisor > 0 ? priceDivisor : 1000; }

// The bars with a close, each converted straight into the display.
void PlaceEachBar(const std::vector<CBarRecord>& base, bool futures, double divisor, std::vector<CKLineBar>& display) {
  for (const CBarRecord& bar : base) {
    if (bar.close == 0) continue;
    CKLineBar k;
    ConvertBar(bar, futures, divisor, k);
    display.push_back(k);
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Only the function carrying the target attribute may use AVX2 instructions, so it must be called
// only after the processor check in BuildDisplayBars.
#define QUOTARIUM_BARS_AVX2 1
// The same four values at a time where the processor has the 256-bit instructions (whole
// histories go through here): the four prices in one division, the size classes four by four.
// The values are ConvertBar's to the bit.
__attribute__((target("avx2"))) void PlaceEachBarAvx2(const std::vector<CBarRecord>& base, bool futures,
                                                       double divisor, std::vector<CKLineBar>& display) {
  const __m256d d = _mm256_set1_pd(divisor);
  const __m256d wrap = _mm256_set1_pd(4294967296.0);
  const __m128i bias = _mm_set1_epi32(1023);
  for (const CBarRecord& bar : base) {
    if (bar.close == 0) continue;
    CKLineBar k;
    auto* bytes = reinterpret_cast<unsigned char*>(&k);
    // The same signed conversion and 2^32 correction as in UnsignedPair, on four prices at once.
    const __m256d prices = _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&bar.open)));
    const __m256d negative = _mm256_cmp_pd(prices, _mm256_setzero_pd(), _CMP_LT_OQ);
    const __m256d wrapped = _mm256_add_pd(prices, _mm256_and_pd(negative, wrap));
    _mm256_storeu_pd(reinterpret_cast<double*>(bytes + offsetof(CKLineBar, open)), _mm256_div_pd(wrapped, d));
    for (std::size_t g = 0; g < 3; ++g) {
      const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bar.classes + 4 * g));
      const __m128i mantissa = _mm_srai_epi32(_mm_slli_epi32(w, 3), 3);
      const __m128i exponent = _mm_add_epi32(_mm_slli_epi32(_mm_srli_epi32(w, 29), 2), bias);
      const __m256d power = _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_cvtepu32_epi64(exponent), 52));
      _mm256_storeu_pd(reinterpret_cast<double*>(bytes + offsetof(CKLineBar, classValues) + 32 * g),
                       _mm256_mul_pd(_mm256_cvtepi32_pd(mantissa), power));
    }
    ConvertSingles(bar, futures, k);
    display.push_back(k);
  }
}
#endif

// A minute time of 2501020931 gives 250102 and then 20250102, which compares directly with record
// dates.
std::uint32_t BarDate(std::uint32_t time, bool minuteTimes) { return minuteTimes ? time / 10000 + 20000000 : time; }

void AdjustBar(CKLineBar& bar, double a, double b) {
  bar.open = bar.open * a + b;
  bar.high = bar.high * a + b;
  bar.low = bar.low * a + b;
  bar.close = bar.close * a + b;
  // Volumes scale against prices: with a = 0.5 a price halves and a volume doubles. Only the first
  // six classValues follow; the other six stay, as the amount does.
  bar.volume /= a;
  for (int i = 0; i < 6; ++i) bar.classValues[i] /= a;
  bar.volume2 /= a;
}

// b = rb × A + B, then A = ra × A.
void Apply(const FhspRecord& record, int mode, double& a, double& b) {
  double ra = 1, rb = 0;
  record.GetAdjustFactors(mode, ra, rb);
  // b needs the old a, so it comes first. The new record acts on the price before the earlier
  // factors: a = 0.5, b = 1 with ra = 0.8, rb = -0.1 gives b = 0.95, a = 0.4, and a price of 10
  // becomes 7.9 and then 4.95.
  b = rb * a + b;
  a = ra * a;
}

// The sums a display bar gathers, added with the given sign of each side.
void AddSums(CKLineBar& r, const CKLineBar& k, const CKLineBar* minus, bool futures) {
  // Field by field: the record is packed, so no pointer or reference may reach its doubles.
  r.amount += k.amount - (minus ? double{minus->amount} : 0);
  r.volume += k.volume - (minus ? double{minus->volume} : 0);
  r.volume2 += k.volume2 - (minus ? double{minus->volume2} : 0);
  for (int i = 0; i < 2; ++i) r.classCounts[i] += k.classCounts[i] - (minus ? minus->classCounts[i] : 0);
  for (int i = 0; i < 12; ++i) r.classValues[i] += k.classValues[i] - (minus ? minus->classValues[i] : 0);
  if (futures) {
    // Open interest is a level, not a flow, so the newest value replaces the old instead of being
    // summed.
    r.openInterest = k.openInterest;
  } else {
    r.trades += k.trades - (minus ? minus->trades : 0);
  }
  r.extra[0] = k.extra[0];
  r.extra[1] = k.extra[1];
}

}  // namespace

CKLineBar ToKLineBar(const CBarRecord& bar, bool futures, int priceDivisor) {
  CKLineBar k;
  ConvertBar(bar, futures, Divisor(priceDivisor), k);
  return k;
}

void AdjustBars(std::vector<CKLineBar>& bars, bool minuteTimes, int mode, const std::vector<FhspRecord>& records,
                double& a, double& b) {
  // Set before the early return, so callers get factors that change nothing when there is nothing
  // to adjust.
  a = 1;
  b = 0;
  if (mode == 0 || records.empty() || bars.empty()) return;
  if (mode == 1) {
    std::size_t next = 0;
    std::uint32_t date = 0;
    for (CKLineBar& bar : bars) {
      const std::uint32_t d = BarDate(bar.time, minuteTimes);
      if (d != date) {
        date = d;
        // Each record enters at the first bar dated on or after it and stays in force for all
        // later ones. Testing only when the day changes gives the minute bars of a day the same
        // factors.
        for (; next < records.size() && records[next].date <= d; ++next) Apply(records[next], mode, a, b);
      }
      AdjustBar(bar, a, b);
    }
    return;
  }
  // The other modes walk back from the newest bar, so the newest day keeps its prices and older
  // ones are brought to its scale. Records dated after that day are passed over.
  const std::uint32_t newest = BarDate(bars.back().time, minuteTimes);
  auto unvisited = static_cast<std::ptrdiff_t>(records.size()) - 1;
  const FhspRecord* pending = nullptr;
  std::uint32_t date = 0;
  for (std::size_t i = bars.size(); i-- > 0;) {
    CKLineBar& bar = bars[i];
    const std::uint32_t d = BarDate(bar.time, minuteTimes);
    if (d != date) {
      date = d;
      if (pending != nullptr && i != 0 && bar.close > 0) {
        Apply(*pending, mode, a, b);
        pending = nullptr;
      } else {
        for (; unvisited >= 0; --unvisited) {
          const FhspRecord& r = records[static_cast<std::size_t>(unvisited)];
          if (r.date > newest) continue;
          // unvisited stays on this record, so the loop resumes with it on an older day.
          if (r.date < d) break;
          if (r.date == d) {
            // The record's own day already trades at the new price, so the record waits for an
            // older day. With daily bars from 2 to 5 March and a record of 4 March, the 4th and
            // 5th stay and the 3rd and 2nd are scaled.
            pending = &r;
          } else {
            Apply(r, mode, a, b);
          }
        }
      }
    }
    AdjustBar(bar, a, b);
  }
}

bool CBarAggregator::SamePeriod(const CKLineBar& r, const CKLineBar& k) const {
  if (m_period.period == -1 && m_period.kind == 4) {
    const int n = m_period.multiDay;
    if (n == 0 || m_base == nullptr) return false;
    const auto& base = *m_base;
    auto position = [&base](std::uint32_t time) -> long {
      auto it = std::lower_bound(base.begin(), base.end(), time,
                                 [](const CBarRecord& bar, std::uint32_t t) { return bar.time < t; });
      return it != base.end() && it->time == time ? it - base.begin() : -1;
    };
    // r can be found because Add gives a display bar the time of the last base bar that joined it.
    const long pr = position(r.time);
    if (pr < 0) return false;
    long count = static_cast<long>(base.size());
    long pk = position(k.time);
    // A bar not yet in the base counts as appended, and count grows with it so that counting from
    // the newest end includes it.
    if (pk < 0) pk = count++;
    // A positive N groups from the oldest bar: with N = 3, positions 0 to 2 form one bar and 3 to
    // 5 the next.
    if (n >= 1) return pr / n == pk / n;
    // A negative N groups from the newest, leaving a short group at the oldest end: with N = -3
    // and 10 bars, positions 7 to 9 give 0 and 4 to 6 give -1.
    return (count - pr - 1) / n == (count - pk - 1) / n;
  }
  if (m_period.period == -1 && m_period.kind == 3) {
    return IsSamePeriod(r.time, k.time, 3, std::max(m_period.multiMin, 1), m_period.market);
  }
  return IsSamePeriod(r.time, k.time, m_period.kind, m_period.period, m_period.market);
}

void CBarAggregator::Add(const CKLineBar& k, std::vector<CKLineBar>& display) {
  // m_last stays as it is too, so a later correction is still measured against the last bar that
  // was counted.
  if (k.close <= 0) return;
  if (display.empty()) {
    display.push_back(k);
  } else if (k.time == m_last.time) {
    CKLineBar& r = display.back();
    if (m_period.period != 0 && m_period.period != 1) {
      // r already contains m_last, so only the difference is added: a volume of 500 that includes
      // 100 from this bar becomes 530 when the bar returns with 130. The open stays, and high and
      // low can only widen.
      r.close = k.close;
      r.high = std::max(double{r.high}, double{k.high});
      r.low = std::min(double{r.low}, double{k.low});
      AddSums(r, k, &m_last, m_period.futures);
    } else {
      r = k;
    }
  } else if (CKLineBar& r = display.back(); SamePeriod(r, k)) {
    r.time = k.time;
    r.close = k.close;
    r.high = std::max(double{r.high}, double{k.high});
    r.low = std::min(double{r.low}, double{k.low});
    AddSums(r, k, nullptr, m_period.futures);
  } else {
    display.push_back(k);
  }
  // The input itself is kept, because the display bar holds sums from which one bar's share cannot
  // be recovered.
  m_last = k;
}

void BuildDisplayBars(const std::vector<CBarRecord>& base, const BarPeriod& period, int mode,
                      const std::vector<FhspRecord>& records, int priceDivisor, CBarAggregator& aggregator,
                      std::vector<CKLineBar>& display, double& a, double& b) {
  display.clear();
  // Grouping follows the period the aggregator was built with, while the period passed here
  // supplies the futures flag and the dating of minutes, so the two must match.
  aggregator.Reset();
  display.reserve(base.size());
  a = 1;
  b = 0;
  if ((mode == 0 || records.empty()) && aggregator.KeepsEachBar()) {
    // Each bar its own: converted straight into place, the bars without a close left out as
    // Add leaves them.
    const double divisor = Divisor(priceDivisor);
#if defined(QUOTARIUM_BARS_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) PlaceEachBarAvx2(base, period.futures, divisor, display);
    else PlaceEachBar(base, period.futures, divisor, display);
#else
    PlaceEachBar(base, period.futures, divisor, display);
#endif
    // Without this, a repeat of the newest bar would not be recognised by its time in the next
    // Add.
    if (!display.empty()) aggregator.SetLastInput(display.back());
    return;
  }
  if (mode == 0 || records.empty()) {
    for (const CBarRecord& bar : base) aggregator.Add(ToKLineBar(bar, period.futures, priceDivisor), display);
    return;
  }
  std::vector<CKLineBar> bars;
  bars.reserve(base.size());
  for (const CBarRecord& bar : base) bars.push_back(ToKLineBar(bar, period.futures, priceDivisor));
  // Adjustment comes before grouping because a longer period may span a record's date, and its
  // highs and lows must be compared on one scale. It needs the whole series, as the forward walk
  // starts at the newest bar.
  AdjustBars(bars, period.kind == 3, mode, records, a, b);
  for (const CKLineBar& k : bars) aggregator.Add(k, display);
}
