/*
 * Decodes the bid and ask ladder of a quote and the call-auction form that can stand in its place.
 * Bids and asks lie in one ascending window of 2c slots, which lets shifts, edits and the volume
 * merge treat both sides as one array. A full ladder is an anchor price with steps outwards, then
 * one volume per level. A changed ladder first rebuilds its prices from the old ones, then
 * predicts each volume and adds the coded differences. The output must already hold the last price
 * and total volume, because prices and predictions start from them.
 */
#include "net/series/LadderCoding.h"

#include <algorithm>
#include <bit>

#include "core/goods/SecurityId.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"

namespace {

// Enough bits for an index below 2c: 5 for 20 slots, 4 for 10, and 2 for the one-level ladder.
int LevelIndexBits(int c) { return c == 10 ? 5 : c == 5 ? 4 : 2; }

// Level counts: c and c, or two counts of w − 1 bits. False when one is above c.
bool ReadLevelCounts(CBitStream& bits, const LadderShape& shape, int& bids, int& asks) {
  // Full counts are the default. Coded counts can exceed the window, as 4 bits reach 15 where c is
  // 10, and the check keeps later indexes inside it.
  bids = asks = shape.c;
  if (QuoteBits::Bit(bits)) {
    bids = static_cast<int>(QuoteBits::Raw(bits, shape.w - 1));
    asks = static_cast<int>(QuoteBits::Raw(bits, shape.w - 1));
  }
  return bids <= shape.c && asks <= shape.c;
}

// Bit i stands for the gap between index i and i + 1. A clear bit means the levels are one price
// unit apart and costs nothing in the stream.
std::uint32_t Step(CBitStream& bits, std::uint32_t gaps, int i) {
  return (gaps >> i & 1) != 0 ? static_cast<std::uint32_t>(QuoteBits::Int(bits, QuoteCode::GapStep)) : 1u;
}

// A new level's price from the one below it (or, at index 0, from the one above).
std::uint32_t NewLevel(const std::uint32_t* prices, int i, std::uint32_t below0, std::int32_t v) {
  // An empty level is stored as price 0 rather than as a step from its neighbour.
  if (v == QuoteCode::kEmptyLevel) return 0;
  if (i > 0) return prices[i - 1] + static_cast<std::uint32_t>(v);
  return below0 - static_cast<std::uint32_t>(v);
}

// Handles the common change where one level enters and another leaves. With c 5, op 0 inserts at 0
// and drops 9: old 0 to 8 move to 1 to 9, and a new deepest bid goes in below them. Op 3 inserts
// at 4 and drops 0: old 1 to 4 move to 0 to 3, and the new bid 1 is priced from index 3.
void ReadShiftedPrices(CBitStream& bits, int op, int c, int asks, std::uint32_t* prices,
                       const std::uint32_t* old) {
  std::copy(old, old + 2 * c, prices);
  const std::int32_t v = QuoteBits::Int(bits, QuoteCode::NewLevelPrice);
  if (op < 6) {
    const LadderShift s = GetLadderShift(op, c);
    if (s.insert < s.drop) {
      std::copy_backward(old + s.insert, old + s.drop, prices + s.drop + 1);
    } else if (s.insert > s.drop) {
      std::copy(old + s.drop + 1, old + s.insert + 1, prices + s.drop);
    }
    // This must follow the move, since the new price is counted from a neighbour already in its
    // new place.
    prices[s.insert] = NewLevel(prices, s.insert, prices[1], v);
  } else if (v != QuoteCode::kEmptyLevel) {
    // No move: a new deepest bid below the second.
    prices[0] = prices[1] - static_cast<std::uint32_t>(v);
  }
  // Slots above the new ask count may still hold copied old prices and are cleared.
  std::fill(prices + c + asks, prices + 2 * c, 0u);
}

// A removal's position is an index in the old ladder, an insertion's an index in the new one. The
// default position −1 matches neither cursor, so it serves as the end of the edits.
struct LadderEdit {
  int position = -1;
  bool remove = false;
  std::int32_t value = 0;
};

LadderEdit ReadEdit(CBitStream& bits, int w) {
  LadderEdit e;
  e.position = static_cast<int>(QuoteBits::Raw(bits, w));
  e.remove = QuoteBits::Bit(bits);
  if (!e.remove) e.value = QuoteBits::Int(bits, QuoteCode::NewLevelPrice);
  return e;
}

// Walks the new ladder with i and the old one with j, copying levels until an edit matches. With c
// 5, a removal at 0 and an insertion at 4 move old 1 to 4 to 0 to 3, put the new bid 1 at 4 and
// leave old 5 onwards in place. Edits must come in walking order, as neither cursor goes back.
void ReadEditedPrices(CBitStream& bits, int edits, const LadderShape& shape, int asks, int oldAsks,
                      std::uint32_t* prices, const std::uint32_t* old, std::uint32_t last) {
  const int c = shape.c;
  if (edits == 0) {
    std::copy(old, old + c + asks, prices);
    return;
  }
  int taken = 1;
  LadderEdit e = ReadEdit(bits, shape.w);
  auto next = [&] {
    if (taken < edits) {
      e = ReadEdit(bits, shape.w);
      ++taken;
    } else {
      e = LadderEdit{};
    }
  };
  int i = 0, j = 0;
  while (i < c + asks) {
    if (j == e.position && e.remove) {
      ++j;
      next();
    } else if (i == e.position && !e.remove && e.position >= 0) {
      prices[i] = NewLevel(prices, i, last, e.value);
      ++i;
      next();
    } else {
      // When the old ladder is used up, the slot keeps what the output held.
      if (j < c + oldAsks) prices[i] = old[j];
      ++i;
      ++j;
    }
  }
}

// Starts from the predicted volumes and corrects only the levels the stream names, either by a
// mask or by up to three explicit indexes.
void ReadLadderVolumes(CBitStream& bits, CQuoteSnapshot& out, const CQuoteSnapshot& previous,
                       const LadderShape& shape, unsigned market) {
  const int c = shape.c;
  // Room for both sides of the deepest ladder, 2 × 10.
  std::int64_t predictions[20];
  PredictLadderVolumes(out, previous, c, predictions);
  const CBitCodeTable& diff = market == kMarketFutures ? QuoteCode::InterestDiff : QuoteCode::VolumeLotsDiff;
  auto add = [&](int i) {
    // The difference is read even for an index outside the window, so that the stream stays in
    // step; it is then dropped.
    const std::int64_t d = QuoteBits::CompactValue(bits, diff);
    if (i < 2 * c) predictions[i] += d;
  };
  const int bids = out.BidCount(), asks = out.AskCount();
  // Mask bit 0 belongs to the deepest bid present. With c 5 and 3 bids the shift by 2 puts it at
  // index 2.
  if (QuoteBits::Bit(bits)) {
    // The levels whose bits are set, lowest first; the mask ends below index 2c.
    for (std::uint32_t mask = QuoteBits::Raw(bits, bids + asks) << (c - bids); mask != 0; mask &= mask - 1) {
      add(std::countr_zero(mask));
    }
  } else {
    const int n = static_cast<int>(QuoteBits::Raw(bits, 2));
    for (int k = 0; k < n; ++k) add(static_cast<int>(QuoteBits::Raw(bits, shape.w)));
  }
  std::uint32_t* volumes = LadderVolumes(out, c);
  for (int i = 0; i < 2 * c; ++i) volumes[i] = QuoteBits::Pack(predictions[i]);
}

}  // namespace

LadderShape GetLadderShape(unsigned market, bool detail) {
  if (market == kMarketFutures) return detail ? LadderShape{5, 4} : LadderShape{1, 2};
  return detail ? LadderShape{10, 5} : LadderShape{5, 4};
}

// An insert index below the drop index moves the levels between them up by one, the opposite case
// moves them down, and equal indexes replace a level in place, as op 1 does when c is 1.
LadderShift GetLadderShift(int op, int c) {
  switch (op) {
    case 0: return {0, 2 * c - 1};
    case 1: return {c, 2 * c - 1};
    case 2: return {0, c - 1};
    case 3: return {c - 1, 0};
    case 4: return {2 * c - 1, c};
    case 5: return {2 * c - 1, 0};
    default: return {0, 0};
  }
}

int DecodeLadderPrices(CBitStream& bits, int c, int bidCount, int askCount, std::uint32_t* prices,
                       std::uint32_t last) {
  if ((c != 1 && c != 5 && c != 10) || bidCount < 0 || askCount < 0 || bidCount > c || askCount > c ||
      prices == nullptr) {
    return -1;
  }
  const int mode = static_cast<int>(QuoteBits::Raw(bits, 2));
  std::int32_t v;
  std::uint8_t n;
  const BitCodeEntry& row = bits.DecodeCode(v, n, QuoteCode::AnchorPrice);
  int anchor;
  // The table's first row is recognised by its address, not its value: it says that ask 1 is at
  // the last price, so no price is taken from it.
  if (&row == &QuoteCode::AnchorPrice.Rows()[0]) {
    anchor = c;
    prices[anchor] = last;
  } else {
    // Otherwise the anchor is bid 1, or ask 1 when there are no bids. A row of kind 'O' holds the
    // price itself, the others a difference from the last price.
    anchor = bidCount > 0 ? c - 1 : c;
    prices[anchor] = row.kind == 'O' ? static_cast<std::uint32_t>(v) : last + static_cast<std::uint32_t>(v);
  }
  // Without mode 1 or 2 all gaps are one unit. With c 5, full counts and bid 1 at 100, the bids
  // run down to 96 and the asks from 101 to 105. Mode 1 marks a single wider gap, mode 2 sends a
  // mask of them.
  std::uint32_t gaps = 0;
  if (mode == 1) {
    gaps = 1u << QuoteBits::Raw(bits, LevelIndexBits(c));
  } else if (mode == 2) {
    gaps = QuoteBits::Raw(bits, bidCount + askCount - 1) << (c - bidCount);
  }
  // The stream holds the steps below the anchor before those above it, so the two loops cannot be
  // swapped.
  for (int i = anchor - 1; i >= c - bidCount; --i) prices[i] = prices[i + 1] - Step(bits, gaps, i);
  for (int i = anchor; i <= c + askCount - 2; ++i) prices[i + 1] = prices[i] + Step(bits, gaps, i);
  return 0;
}

int DecodeLadder(CBitStream& bits, CQuoteSnapshot& out, unsigned market, bool detail) {
  const LadderShape shape = GetLadderShape(market, detail);
  int bids, asks;
  if (!ReadLevelCounts(bits, shape, bids, asks)) return -1;
  out.SetLevelCounts(bids, asks);
  DecodeLadderPrices(bits, shape.c, bids, asks, LadderPrices(out, shape.c), out[CQuoteSnapshot::kLast]);
  const CBitCodeTable& table = market == kMarketFutures ? QuoteCode::VolumeAbs : QuoteCode::VolumeLots;
  std::uint32_t* volumes = LadderVolumes(out, shape.c);
  for (int i = shape.c - bids; i < shape.c + asks; ++i) volumes[i] = QuoteBits::Compact(bits, table);
  return 0;
}

int DecodeLadderChange(CBitStream& bits, CQuoteSnapshot& out, const CQuoteSnapshot& previous, unsigned market,
                       bool detail) {
  const LadderShape shape = GetLadderShape(market, detail);
  const int c = shape.c;
  // The previous quote may hold a deeper ladder than this message, so its counts are cut to the
  // window.
  const int oldBids = std::min(previous.BidCount(), c), oldAsks = std::min(previous.AskCount(), c);
  const std::uint32_t* oldPrices = LadderPrices(previous, c);
  std::uint32_t* prices = LadderPrices(out, c);
  // Mode 0 repeats the whole ladder, 1 keeps the prices but changes volumes, 2 shifts or edits the
  // prices, and 3 sends the prices in full. All but mode 0 go on to the volume differences.
  const int mode = static_cast<int>(QuoteBits::Raw(bits, 2));
  if (mode < 2) {
    std::copy(oldPrices, oldPrices + 2 * c, prices);
    out.SetLevelCounts(oldBids, oldAsks);
    if (mode == 0) {
      const std::uint32_t* oldVolumes = LadderVolumes(previous, c);
      std::copy(oldVolumes, oldVolumes + 2 * c, LadderVolumes(out, c));
      return 0;
    }
  } else {
    int bids, asks;
    if (!ReadLevelCounts(bits, shape, bids, asks)) return -1;
    out.SetLevelCounts(bids, asks);
    if (mode == 3) {
      DecodeLadderPrices(bits, c, bids, asks, prices, out[CQuoteSnapshot::kLast]);
    } else {
      // Values below 8 are shift operations; from 8 on they give the number of edits, so 10 means
      // two edits.
      const int op = static_cast<int>(QuoteBits::Raw(bits, 4));
      if (op < 8) {
        ReadShiftedPrices(bits, op, c, asks, prices, oldPrices);
      } else {
        ReadEditedPrices(bits, op - 8, shape, asks, oldAsks, prices, oldPrices, out[CQuoteSnapshot::kLast]);
      }
    }
  }
  ReadLadderVolumes(bits, out, previous, shape, market);
  return 0;
}

void PredictLadderVolumes(const CQuoteSnapshot& out, const CQuoteSnapshot& previous, int c, std::int64_t* predictions) {
  std::fill(predictions, predictions + 2 * c, 0);
  const int bids = out.BidCount(), asks = out.AskCount();
  const int oldBids = std::min(previous.BidCount(), c), oldAsks = std::min(previous.AskCount(), c);
  // With no old levels everything stays 0, and the traded volume is not taken off either.
  if (oldBids == 0 && oldAsks == 0) return;
  const std::uint32_t* prices = LadderPrices(out, c);
  const std::uint32_t* oldPrices = LadderPrices(previous, c);
  const std::uint32_t* oldVolumes = LadderVolumes(previous, c);
  int i = c - bids, j = c - oldBids;
  std::uint32_t moved = 0;  // any bit set when a price differs; no early exit over 20 words
  for (int k = i; k < c + asks; ++k) moved |= prices[k] ^ oldPrices[k];
  // This branch runs i to the end, so the merge below is skipped.
  if (bids == oldBids && asks == oldAsks && moved == 0) {
    // The same levels: each keeps its volume.
    for (; i < c + asks; ++i) predictions[i] = QuoteBits::Value(oldVolumes[i]);
  }
  // A merge of the two ascending ladders, without branching on the prices.
  while (i < c + asks && j < c + oldAsks) {
    const std::uint32_t a = prices[i], b = oldPrices[j];
    const std::int64_t kept = QuoteBits::Value(oldVolumes[j]);
    // The side must match too: a price that turned from ask to bid does not inherit the old queue.
    predictions[i] = a == b && (i < c) == (j < c) ? kept : predictions[i];
    // The cursor at the lower price advances, and equal prices advance both. New 10, 12 against
    // old 10, 11, 12 passes over 11 and pairs both new levels.
    i += a <= b;
    j += a >= b;
  }
  // If total volume grew from 1000 to 1200 and the last price is bid 1, that level's prediction
  // drops by 200. It may fall below zero, since the coded difference is still to be added.
  const std::int64_t traded =
      QuoteBits::Value(out[CQuoteSnapshot::kVolume]) - QuoteBits::Value(previous[CQuoteSnapshot::kVolume]);
  const std::uint32_t last = out[CQuoteSnapshot::kLast];
  if (prices[c - 1] == last) {
    predictions[c - 1] -= traded;
  } else if (prices[c] == last) {
    predictions[c] -= traded;
  }
}

void DecodeAuction(CBitStream& bits, CQuoteSnapshot& out) {
  using S = CQuoteSnapshot;
  out[S::kBidPrice1] = QuoteBits::IntOn(bits, QuoteCode::PriceDiff, out[S::kLast]);
  out[S::kAskPrice1] = out[S::kBidPrice1];
  out[S::kBidVolume1] = out[S::kAskVolume1] = QuoteBits::Compact(bits, QuoteCode::VolumeAbs);
  // Slots ascend in price, so bid 2 lies just before bid 1 and ask 2 just after ask 1. The bit
  // tells which side holds the unmatched rest.
  const int rest = QuoteBits::Bit(bits) ? S::kBidVolume1 - 1 : S::kAskVolume1 + 1;
  out[rest] = QuoteBits::Compact(bits, QuoteCode::VolumeAbs);
  out[S::kAuctionFlag] = 1;
}

void DecodeAuctionChange(CBitStream& bits, CQuoteSnapshot& out, const CQuoteSnapshot& previous) {
  using S = CQuoteSnapshot;
  out[S::kBidPrice1] = QuoteBits::IntOn(bits, QuoteCode::PriceDiff, previous[S::kBidPrice1]);
  out[S::kAskPrice1] = out[S::kBidPrice1];
  out[S::kBidVolume1] = out[S::kAskVolume1] =
      QuoteBits::CompactOn(bits, QuoteCode::VolumeLots, QuoteBits::Value(previous[S::kBidVolume1]));
  const std::int64_t oldBid2 = QuoteBits::Value(previous[S::kBidVolume1 - 1]);
  // The base is whichever side held the rest before. With bid 2 at 0 and ask 2 at 300 it is 300,
  // even if the rest has now moved to the bid side.
  const std::int64_t base = oldBid2 > 0 ? oldBid2 : QuoteBits::Value(previous[S::kAskVolume1 + 1]);
  const int rest = QuoteBits::Bit(bits) ? S::kBidVolume1 - 1 : S::kAskVolume1 + 1;
  out[rest] = QuoteBits::CompactOn(bits, QuoteCode::VolumeLots, base);
  out[S::kAuctionFlag] = 1;
}
