#pragma once

#include <cstdint>
#include <random>

#include "core/goods/QuoteSnapshot.h"
#include "tools/quotesim/codec/QuoteEncoder.h"

// Random quotes as the decoders give them back, for round trips through the encoders.
namespace quotetest {

class QuoteSampler {
 public:
  explicit QuoteSampler(std::uint32_t seed) : m_random(seed) {}

  // A share, Hong Kong or futures quote (market 0/1, 3, 4) of the given form.
  CQuoteSnapshot Make(unsigned market, const QuoteForm& form);
  // A later quote of the same form: small moves from p, or (now and then) a fresh one.
  CQuoteSnapshot Next(const CQuoteSnapshot& p, unsigned market, const QuoteForm& form);

  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
  std::mt19937& Random() { return m_random; }

 private:
  void Ladder(CQuoteSnapshot& q, int c, bool futures);
  void MoveLadder(CQuoteSnapshot& q, const CQuoteSnapshot& p, int c, bool futures);
  void Auction(CQuoteSnapshot& q);
  void SizeStats(CQuoteSnapshot& q);
  std::uint32_t Volume(std::int64_t hi, bool lots);

  std::mt19937 m_random;
};

}  // namespace quotetest
