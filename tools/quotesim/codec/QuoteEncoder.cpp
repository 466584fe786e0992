#include "tools/quotesim/codec/QuoteEncoder.h"

#include <stdexcept>

#include "core/goods/SecurityId.h"
#include "core/streams/BitStream.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"
#include "tools/quotesim/codec/CodeWriter.h"
#include "tools/quotesim/codec/LadderEncoder.h"
#include "tools/quotesim/codec/SizeStatEncoder.h"

namespace {

using S = CQuoteSnapshot;
using namespace QuoteCode;

int Seconds(std::uint32_t hhmmss) {
  return static_cast<int>(hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100);
}

bool Same(const CQuoteSnapshot& a, const CQuoteSnapshot& b, int from, int to) {
  for (int i = from; i <= to; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

void WriteFullPrices(CBitStream& bits, const CQuoteSnapshot& q, std::uint32_t lastClose, std::uint32_t m) {
  bits.WriteBit(m == 10);
  bits.WriteBits(q[S::kTime], 18);
  CodeWriter::IntOn(bits, PriceDiff, q[S::kOpen], lastClose / m);
  CodeWriter::IntOn(bits, PriceRise, q[S::kHigh], q[S::kOpen]);
  CodeWriter::IntBelow(bits, PriceRise, q[S::kLow], q[S::kOpen]);
  CodeWriter::IntOn(bits, PriceRise, q[S::kLast], q[S::kLow]);
}

void WriteChangedPrices(CBitStream& bits, const CQuoteSnapshot& q, const CQuoteSnapshot& p, std::uint32_t m) {
  bits.WriteBit(m == 10);
  const int step = Seconds(q[S::kTime]) - Seconds(p[S::kTime]);
  if (step < 0) throw std::out_of_range("quote time before the previous quote's");
  CodeWriter::Int(bits, TimeStep, step);
  int k = 0;
  if (q[S::kOpen] != p[S::kOpen] || (q[S::kLow] != p[S::kLow] && q[S::kHigh] != p[S::kHigh])) {
    k = 4;
  } else if (q[S::kLow] != p[S::kLow]) {
    k = 2;
  } else if (q[S::kHigh] != p[S::kHigh]) {
    k = 3;
  } else if (q[S::kLast] != p[S::kLast]) {
    k = 1;
  }
  bits.WriteBits(static_cast<std::uint32_t>(k), 3);
  if (k >= 1) CodeWriter::IntOn(bits, PriceDiff, q[S::kLast], p[S::kLast]);
  if (k == 2 || k == 4) CodeWriter::IntOn(bits, PriceDiff, q[S::kLow], p[S::kLow]);
  if (k >= 3) CodeWriter::IntOn(bits, PriceDiff, q[S::kHigh], p[S::kHigh]);
  if (k == 4) CodeWriter::IntOn(bits, PriceDiff, q[S::kOpen], p[S::kOpen]);
}

void WriteQuoteFlag(CBitStream& bits, const CQuoteSnapshot& q) {
  bits.WriteBits(static_cast<std::uint32_t>(q.QuoteFlag() + 1), 2);
}

void WriteInnerVolumes(CBitStream& bits, const CQuoteSnapshot& q, const CBitCodeTable& current) {
  CodeWriter::Compact(bits, VolumeAbs, q[S::kInnerVolume]);
  CodeWriter::Compact(bits, current, q[S::kCurrentVolume]);
  WriteQuoteFlag(bits, q);
}

// Bit D and what it guards; true when sent.
bool WriteChangedInnerVolumes(CBitStream& bits, const CQuoteSnapshot& q, const CQuoteSnapshot& p,
                              const CBitCodeTable& inner, const CBitCodeTable& current, bool more) {
  const bool changed = more || !Same(q, p, S::kInnerVolume, S::kQuoteFlag);
  bits.WriteBit(changed);
  if (!changed) return false;
  CodeWriter::CompactOn(bits, inner, q[S::kInnerVolume], QuoteBits::Value(p[S::kInnerVolume]));
  CodeWriter::Compact(bits, current, q[S::kCurrentVolume]);
  WriteQuoteFlag(bits, q);
  return true;
}

void WriteChangedEarlierPrice(CBitStream& bits, const CQuoteSnapshot& q, const CQuoteSnapshot& p) {
  const bool changed = q[S::kEarlierPrice] != p[S::kEarlierPrice];
  bits.WriteBit(changed);
  if (changed) CodeWriter::IntOn(bits, PriceDiff, q[S::kEarlierPrice], p[S::kEarlierPrice]);
}

std::int64_t MiddleAmount(const CQuoteSnapshot& q, std::uint32_t m) {
  return QuoteBits::MiddleAmount(q[S::kHigh], q[S::kLow], m, QuoteBits::Value(q[S::kVolume]));
}

std::int64_t AmountPrediction(const CQuoteSnapshot& q, const CQuoteSnapshot& p, std::uint32_t m) {
  return QuoteBits::AddedAmount(QuoteBits::Value(p[S::kAmount]),
                                QuoteBits::Value(q[S::kVolume]) - QuoteBits::Value(p[S::kVolume]), q[S::kLast], m);
}

void WriteShareFull(CBitStream& bits, const CQuoteSnapshot& q, std::uint32_t lastClose, unsigned market,
                    const QuoteForm& form) {
  const std::uint32_t m = form.unit;
  WriteFullPrices(bits, q, lastClose, m);
  const bool noLevels = form.levels == QuoteForm::kNone;
  bits.WriteBit(noLevels);
  CodeWriter::Compact(bits, VolumeAbs, q[S::kVolume]);
  if (noLevels) {
    CodeWriter::Compact(bits, AmountDiff, q[S::kAmount]);
    CodeWriter::Int(bits, CountAbs, static_cast<std::int32_t>(q[S::kTrades]));
  } else {
    CodeWriter::CompactOn(bits, AmountDiff, q[S::kAmount], MiddleAmount(q, m));
    CodeWriter::Int(bits, CountAbs, static_cast<std::int32_t>(q[S::kTrades]));
    bits.WriteBit(true);
    bits.WriteBit(form.levels == QuoteForm::kAuction);
    if (form.levels == QuoteForm::kAuction) {
      EncodeAuction(bits, q);
    } else {
      EncodeLadder(bits, q, market, form.detail);
    }
  }
  const bool averages = !Same(q, S{}, S::kAverageBid, S::kTotalAsk);
  bits.WriteBit(averages);
  if (averages) {
    CodeWriter::IntBelow(bits, PriceDiff, q[S::kAverageBid], q[S::kLow] * m);
    CodeWriter::Compact(bits, VolumeAbs, q[S::kTotalBid]);
    CodeWriter::IntOn(bits, PriceDiff, q[S::kAverageAsk], q[S::kHigh] * m);
    CodeWriter::Compact(bits, VolumeAbs, q[S::kTotalAsk]);
  }
  WriteInnerVolumes(bits, q, VolumeLots);
  CodeWriter::IntOn(bits, PriceDiff, q[S::kEarlierPrice], q[S::kLast]);
  CodeWriter::Int(bits, StrengthAbs, static_cast<std::int32_t>(q[S::kStrength]));
  if (form.detail) {
    EncodeSizeStats(bits, &q.words[S::kSizeStats1], true);
    EncodeSizeStats(bits, &q.words[S::kSizeStats2], false);
  }
}

void WriteShareChange(CBitStream& bits, const CQuoteSnapshot& q, const CQuoteSnapshot& p, unsigned market,
                      const QuoteForm& form) {
  const std::uint32_t m = form.unit;
  WriteChangedPrices(bits, q, p, m);
  const bool noLevels = form.levels == QuoteForm::kNone;
  bits.WriteBit(noLevels);
  const bool traded = !Same(q, p, S::kVolume, S::kTrades);
  bits.WriteBit(traded);
  if (traded) {
    CodeWriter::CompactOn(bits, VolumeLots, q[S::kVolume], QuoteBits::Value(p[S::kVolume]));
    if (noLevels) {
      CodeWriter::CompactOn(bits, AmountDiff, q[S::kAmount], QuoteBits::Value(p[S::kAmount]));
    } else {
      CodeWriter::CompactOn(bits, AmountPredDiff, q[S::kAmount], AmountPrediction(q, p, m));
    }
    CodeWriter::IntOn(bits, CountDiff, q[S::kTrades], p[S::kTrades]);
  }
  if (!noLevels) {
    bits.WriteBit(true);
    bits.WriteBit(form.levels == QuoteForm::kAuction);
    if (form.levels == QuoteForm::kAuction) {
      EncodeAuctionChange(bits, q, p);
    } else {
      EncodeLadderChange(bits, q, p, market, form.detail);
    }
  }
  const bool averages = !Same(q, p, S::kAverageBid, S::kTotalAsk);
  bits.WriteBit(averages);
  if (averages) {
    CodeWriter::IntOn(bits, PriceDiff, q[S::kAverageBid], p[S::kAverageBid]);
    CodeWriter::Compact(bits, VolumeAbs, q[S::kTotalBid]);
    CodeWriter::IntOn(bits, PriceDiff, q[S::kAverageAsk], p[S::kAverageAsk]);
    CodeWriter::Compact(bits, VolumeAbs, q[S::kTotalAsk]);
  }
  WriteChangedInnerVolumes(bits, q, p, VolumeLots, VolumeLots, false);
  WriteChangedEarlierPrice(bits, q, p);
  CodeWriter::IntOn(bits, StrengthDiff, q[S::kStrength], p[S::kStrength]);
  if (form.detail) {
    EncodeSizeStatsChange(bits, &q.words[S::kSizeStats1], true, &p.words[S::kSizeStats1]);
    EncodeSizeStatsChange(bits, &q.words[S::kSizeStats2], false, &p.words[S::kSizeStats2]);
  }
}

}  // namespace

void EncodeShareQuote(CBitStream& bits, const CQuoteSnapshot& q, std::uint32_t lastClose,
                      const CQuoteSnapshot* previous, unsigned market, const QuoteForm& form) {
  bits.WriteBit(form.detail);
  bits.WriteBit(previous != nullptr);
  if (previous == nullptr) {
    WriteShareFull(bits, q, lastClose, market, form);
  } else {
    WriteShareChange(bits, q, *previous, market, form);
  }
  bits.WriteBits(q.ChecksumFull(form.levels != QuoteForm::kNone), 8);
}

void EncodeHKQuote(CBitStream& bits, const CQuoteSnapshot& q, std::uint32_t lastClose, const CQuoteSnapshot* previous,
                   const QuoteForm& form) {
  const std::uint32_t m = form.unit;
  const bool auction = form.levels == QuoteForm::kAuction;
  bits.WriteBit(previous != nullptr);
  if (previous == nullptr) {
    const std::uint32_t r = lastClose / m;
    WriteFullPrices(bits, q, lastClose, m);
    CodeWriter::Compact(bits, VolumeAbs, q[S::kVolume]);
    CodeWriter::CompactOn(bits, AmountDiff, q[S::kAmount], MiddleAmount(q, m));
    CodeWriter::IntOn(bits, PriceDiff, q[S::kNominalPrice], r);
    bits.WriteBit(auction);
    if (auction) {
      EncodeAuction(bits, q);
    } else {
      CodeWriter::IntOn(bits, PriceDiff, q[S::kBidPrice1], r);
      CodeWriter::IntOn(bits, PriceDiff, q[S::kAskPrice1], r);
    }
    WriteInnerVolumes(bits, q, VolumeLots);
    CodeWriter::IntOn(bits, PriceDiff, q[S::kEarlierPrice], q[S::kLast]);
  } else {
    const CQuoteSnapshot& p = *previous;
    WriteChangedPrices(bits, q, p, m);
    const bool traded = !Same(q, p, S::kVolume, S::kAmount);
    bits.WriteBit(traded);
    if (traded) {
      CodeWriter::CompactOn(bits, VolumeLots, q[S::kVolume], QuoteBits::Value(p[S::kVolume]));
      CodeWriter::CompactOn(bits, AmountPredDiff, q[S::kAmount], AmountPrediction(q, p, m));
    }
    CodeWriter::IntOn(bits, PriceDiff, q[S::kNominalPrice], p[S::kNominalPrice]);
    bits.WriteBit(auction);
    if (auction) {
      EncodeAuctionChange(bits, q, p);
    } else {
      CodeWriter::IntOn(bits, PriceDiff, q[S::kBidPrice1], p[S::kBidPrice1]);
      CodeWriter::IntOn(bits, PriceDiff, q[S::kAskPrice1], p[S::kAskPrice1]);
    }
    WriteChangedInnerVolumes(bits, q, p, VolumeLots, VolumeLots, false);
    WriteChangedEarlierPrice(bits, q, p);
  }
  bits.WriteBits(q.ChecksumDetail(), 8);
}

void EncodeFuturesQuote(CBitStream& bits, const CQuoteSnapshot& q, std::uint32_t lastClose,
                        const CQuoteSnapshot* previous, const QuoteForm& form) {
  const bool ladder = form.levels == QuoteForm::kLadder;
  bits.WriteBit(form.detail);
  bits.WriteBit(previous != nullptr);
  if (previous == nullptr) {
    WriteFullPrices(bits, q, lastClose, form.unit);
    CodeWriter::Compact(bits, VolumeAbs, q[S::kVolume]);
    CodeWriter::Compact(bits, AmountDiff, q[S::kAmount]);
    CodeWriter::Compact(bits, InterestDiff, q[S::kOpenInterest]);
    bits.WriteBit(ladder);
    if (ladder) EncodeLadder(bits, q, kMarketFutures, form.detail);
    WriteInnerVolumes(bits, q, VolumeAbs);
    CodeWriter::Compact(bits, InterestDiff, q[S::kOpenInterestChange]);
    CodeWriter::IntOn(bits, PriceDiff, q[S::kEarlierPrice], q[S::kLast]);
  } else {
    const CQuoteSnapshot& p = *previous;
    WriteChangedPrices(bits, q, p, form.unit);
    const bool traded = !Same(q, p, S::kVolume, S::kOpenInterest);
    bits.WriteBit(traded);
    if (traded) {
      CodeWriter::CompactOn(bits, VolumeAbs, q[S::kVolume], QuoteBits::Value(p[S::kVolume]));
      CodeWriter::CompactOn(bits, AmountDiff, q[S::kAmount], QuoteBits::Value(p[S::kAmount]));
      CodeWriter::CompactOn(bits, InterestDiff, q[S::kOpenInterest], QuoteBits::Value(p[S::kOpenInterest]));
    }
    bits.WriteBit(ladder);
    if (ladder) EncodeLadderChange(bits, q, p, kMarketFutures, form.detail);
    const bool interest = q[S::kOpenInterestChange] != p[S::kOpenInterestChange];
    if (WriteChangedInnerVolumes(bits, q, p, VolumeAbs, VolumeAbs, interest)) {
      CodeWriter::Compact(bits, InterestDiff, q[S::kOpenInterestChange]);
    }
    WriteChangedEarlierPrice(bits, q, p);
  }
  bits.WriteBits(q.ChecksumShort(true), 8);
}
