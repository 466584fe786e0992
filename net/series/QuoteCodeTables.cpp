/*
 * Defines the prefix codes by which the quote message fields are decoded, as arrays of rows that
 * each feed one CBitCodeTable. Tables that decoders name directly are exported; most list-row
 * tables stay private and are reached by slot number through GridFull, GridChange and GridFactor.
 * In every array no code is the start of another and together the codes use up all bit patterns,
 * so any bits select exactly one row. Each array ends with a verbatim 'O' row for values the other
 * rows can't express. The encoders write by the same tables, so a changed row changes the message
 * format for both sides.
 */
#include "net/series/QuoteCodeTables.h"

namespace QuoteCode {

namespace {

// Rows: code, length, kind, extra bits, base.
const BitCodeEntry kTimeStep[] = {{0b0, 1, 'C', 0, 3}, {0b110, 3, 'C', 0, 6}, {0b10, 2, 'D', 4, 0}, {0b111, 3, 'O', 18, 0}};
// An 'I' row spends its extra bits on both signs, so each base grows by half the row's span: 0,
// then 8, then 8 + 32 = 40, then 40 + 128 = 168. A small difference costs 1 + 4 = 5 bits, a
// verbatim price 4 + 32 = 36.
const BitCodeEntry kPriceDiff[] = {
    {0b0, 1, 'I', 4, 0}, {0b10, 2, 'I', 6, 8}, {0b110, 3, 'I', 8, 40}, {0b1110, 4, 'I', 16, 168}, {0b1111, 4, 'O', 32, 0}};
// Unsigned rows, for differences whose direction is known, such as high above open. Each base is
// the previous base plus two to the extra bits, so the ranges join without gaps: 0 to 15, 16 to
// 79, 80 to 335, 336 to 65871. A rise of 20 is code 10 followed by 4 in six bits.
const BitCodeEntry kPriceRise[] = {
    {0b0, 1, 'D', 4, 0}, {0b10, 2, 'D', 6, 16}, {0b110, 3, 'D', 8, 80}, {0b1110, 4, 'D', 16, 336}, {0b1111, 4, 'O', 32, 0}};
// The one-bit code goes to the widest 'D' row, so values from 69632 up cost 25 bits, while those
// under 4096 cost 15. A volume of 5000 is code 10 and then 5000 − 4096 = 904 in 16 bits. Where
// QuoteBits::Compact reads the table, the 'O' row holds a packed word, not a plain volume.
const BitCodeEntry kVolumeAbs[] = {
    {0b110, 3, 'D', 12, 0}, {0b10, 2, 'D', 16, 4096}, {0b0, 1, 'D', 24, 69632}, {0b111, 3, 'O', 32, 0}};
// Two scales in one table: the 'H' bases run 0, 16, 272 and the 'D' bases start again at 0. The
// 'D' rows must not be renumbered to continue from the 'H' rows.
const BitCodeEntry kVolumeLots[] = {{0b10, 2, 'H', 4, 0},         {0b0, 1, 'H', 8, 16},          {0b110, 3, 'H', 12, 272},
                                    {0b11100, 5, 'D', 12, 0},     {0b11101, 5, 'D', 16, 4096},   {0b11110, 5, 'D', 24, 69632},
                                    {0b11111, 5, 'O', 32, 0}};
const BitCodeEntry kInterestDiff[] = {
    {0b0, 1, 'I', 12, 0}, {0b10, 2, 'I', 16, 2048}, {0b110, 3, 'I', 24, 34816}, {0b111, 3, 'O', 32, 0}};
// All four codes have two bits, so only the extra bits set the cost: 18, 26, 30 or 34 bits in
// total.
const BitCodeEntry kAmountDiff[] = {
    {0b00, 2, 'I', 16, 0}, {0b01, 2, 'I', 24, 32768}, {0b10, 2, 'I', 28, 8421376}, {0b11, 2, 'O', 32, 0}};
const BitCodeEntry kAmountPredDiff[] = {{0b00, 2, 'I', 4, 0},     {0b01, 2, 'I', 8, 8},        {0b100, 3, 'I', 12, 136},
                                        {0b101, 3, 'I', 16, 2184}, {0b110, 3, 'I', 24, 34952}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kCountAbs[] = {
    {0b10, 2, 'D', 8, 0}, {0b0, 1, 'D', 12, 256}, {0b110, 3, 'D', 16, 4352}, {0b1110, 4, 'D', 24, 69888}, {0b1111, 4, 'O', 32, 0}};
// Differences of 0, 1 and 2 have rows of their own without extra bits; the 'D' rows go on at 3, 19
// and 83. There is no signed row, so a count that falls needs the verbatim row.
const BitCodeEntry kCountDiff[] = {{0b00, 2, 'C', 0, 0}, {0b100, 3, 'C', 0, 1},    {0b101, 3, 'C', 0, 2},   {0b01, 2, 'D', 4, 3},
                                   {0b110, 3, 'D', 6, 19}, {0b1110, 4, 'D', 10, 83}, {0b1111, 4, 'O', 32, 0}};
const BitCodeEntry kStrengthAbs[] = {
    {0b00, 2, 'I', 8, 0}, {0b01, 2, 'I', 11, 128}, {0b10, 2, 'I', 13, 1152}, {0b11, 2, 'O', 32, 0}};
const BitCodeEntry kStrengthDiff[] = {
    {0b0, 1, 'I', 3, 0}, {0b10, 2, 'I', 6, 4}, {0b110, 3, 'I', 10, 36}, {0b1110, 4, 'I', 14, 548}, {0b1111, 4, 'O', 32, 0}};
// Covers 0 to 63 in 7 bits and 64 to 319 in 10; anything higher goes verbatim in 16 bits.
const BitCodeEntry kIndustryCode[] = {{0b0, 1, 'D', 6, 0}, {0b10, 2, 'D', 8, 64}, {0b11, 2, 'O', 16, 0}};
const BitCodeEntry kDayCounter[] = {{0b0, 1, 'D', 5, 0}, {0b1, 1, 'O', 8, 0}};
// The short rows begin at 1: one bit for 1, then 2 to 129, 130 to 4225 and 4226 to 69761. Zero can
// be sent only through the verbatim row.
const BitCodeEntry kSmallCount[] = {
    {0b0, 1, 'C', 0, 1}, {0b10, 2, 'D', 7, 2}, {0b110, 3, 'D', 12, 130}, {0b1110, 4, 'D', 16, 4226}, {0b1111, 4, 'O', 32, 0}};
// The rows are not in order of value: 1 takes one bit and 3 takes two, but 2 takes four. The 'D'
// rows continue with 4 to 19 and 20 to 275; zero needs the verbatim row.
const BitCodeEntry kDayNumber[] = {{0b0, 1, 'C', 0, 1},     {0b10, 2, 'C', 0, 3},     {0b1100, 4, 'C', 0, 2},
                                   {0b1101, 4, 'D', 4, 4}, {0b1110, 4, 'D', 8, 20}, {0b1111, 4, 'O', 16, 0}};

// The first row yields a marker and not a difference, so a reader has to compare with kAnchorAtAsk
// before it uses the value as a price step. A difference of 0 has a two-bit row of its own,
// shorter than the six bits of the first 'I' row.
const BitCodeEntry kAnchorPrice[] = {
    {0b00, 2, 'C', 0, kAnchorAtAsk}, {0b01, 2, 'C', 0, 0}, {0b10, 2, 'I', 4, 0}, {0b110, 3, 'I', 8, 8}, {0b111, 3, 'O', 32, 0}};
// A step of 2 takes a single bit, 3 to 10 take five and 11 to 266 eleven. Steps of 0 and 1 have no
// short form.
const BitCodeEntry kGapStep[] = {{0b0, 1, 'C', 0, 2}, {0b10, 2, 'D', 3, 3}, {0b110, 3, 'D', 8, 11}, {0b111, 3, 'O', 32, 0}};
// The 'D' rows end at 18 + 65535 = 65553, so they can't produce the kEmptyLevel marker by
// accident. Widening them past 999999 would break that.
const BitCodeEntry kNewLevelPrice[] = {{0b1110, 4, 'C', 0, kEmptyLevel}, {0b0, 1, 'C', 0, 1}, {0b10, 2, 'D', 4, 2},
                                       {0b110, 3, 'D', 16, 18},          {0b1111, 4, 'O', 32, 0}};
// Signed counterpart of kVolumeLots: the 'h' bases grow by half a span (32, then 32 + 128 = 160),
// and the 'I' rows start again at 0.
const BitCodeEntry kVolumeLotsDiff[] = {{0b0, 1, 'h', 6, 0},       {0b10, 2, 'h', 8, 32},         {0b110, 3, 'h', 12, 160},
                                        {0b11100, 5, 'I', 12, 0},  {0b11101, 5, 'I', 16, 2048},   {0b11110, 5, 'I', 24, 34816},
                                        {0b11111, 5, 'O', 32, 0}};

const BitCodeEntry kGridCode[] = {{0b0, 1, 'D', 12, 0}, {0b10, 2, 'D', 24, 4096}, {0b11, 2, 'O', 32, 0}};

// List-row slot forms.
const BitCodeEntry kSlot01Full[] = {{0b0, 1, 'D', 16, 0}, {0b10, 2, 'D', 20, 65536}, {0b110, 3, 'D', 24, 1114112}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kSlot01Change[] = {{0b0, 1, 'I', 11, 0}, {0b10, 2, 'I', 15, 1024}, {0b110, 3, 'I', 20, 17408}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kSlot2Full[] = {{0b10, 2, 'D', 12, 0}, {0b0, 1, 'D', 16, 4096}, {0b110, 3, 'D', 20, 69632}, {0b111, 3, 'O', 32, 0}};
// Unsigned change rows: they express growth only, so a value that went down must come verbatim.
const BitCodeEntry kSlot2Change[] = {{0b0, 1, 'D', 6, 0}, {0b10, 2, 'D', 10, 64}, {0b110, 3, 'D', 14, 1088}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kSlot3Full[] = {{0b10, 2, 'D', 16, 0}, {0b0, 1, 'D', 20, 65536}, {0b110, 3, 'D', 24, 1114112}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kSlot3Change[] = {{0b10, 2, 'D', 10, 0}, {0b0, 1, 'D', 14, 1024}, {0b110, 3, 'D', 18, 17408}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kSlot6Full[] = {{0b0, 1, 'I', 12, 0}, {0b10, 2, 'I', 15, 2048}, {0b110, 3, 'I', 20, 18432}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kSlot6Change[] = {
    {0b0, 1, 'I', 4, 0}, {0b10, 2, 'I', 7, 8}, {0b110, 3, 'I', 12, 72}, {0b1110, 4, 'I', 16, 2120}, {0b1111, 4, 'O', 32, 0}};
const BitCodeEntry kSlot7Full[] = {{0b0, 1, 'I', 20, 0}, {0b10, 2, 'I', 24, 524288}, {0b11, 2, 'O', 32, 0}};
// Same ranges as kSlot9Full with the two short codes swapped. Here values under 1048576 are the
// cheaper ones, at 21 bits against 22; there the larger ones are, at 25 against 26.
const BitCodeEntry kSlot8Full[] = {{0b0, 1, 'D', 20, 0}, {0b10, 2, 'D', 24, 1048576}, {0b11, 2, 'O', 32, 0}};
const BitCodeEntry kSlot9Full[] = {{0b10, 2, 'D', 20, 0}, {0b0, 1, 'D', 24, 1048576}, {0b11, 2, 'O', 32, 0}};
const BitCodeEntry kSlot10Full[] = {{0b0, 1, 'I', 9, 0}, {0b10, 2, 'I', 11, 256}, {0b110, 3, 'I', 15, 1280}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kSlot10Change[] = {
    {0b0, 1, 'I', 4, 0}, {0b10, 2, 'I', 6, 8}, {0b110, 3, 'I', 8, 40}, {0b1110, 4, 'I', 15, 168}, {0b1111, 4, 'O', 32, 0}};
const BitCodeEntry kSlot11Full[] = {{0b0, 1, 'I', 11, 0}, {0b10, 2, 'I', 15, 1024}, {0b110, 3, 'I', 20, 17408}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kSlot12Full[] = {{0b0, 1, 'D', 8, 0}, {0b10, 2, 'D', 12, 256}, {0b110, 3, 'D', 16, 4352}, {0b111, 3, 'O', 32, 0}};
// An unchanged value takes one bit. The 'D' rows start at 1 because 0 is already taken: 1 to 8,
// then 9 to 136.
const BitCodeEntry kSlot12Change[] = {{0b0, 1, 'C', 0, 0}, {0b10, 2, 'D', 3, 1}, {0b110, 3, 'D', 7, 9}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kSlot13Full[] = {{0b0, 1, 'D', 10, 0}, {0b10, 2, 'D', 14, 1024}, {0b110, 3, 'D', 20, 17408}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kSlot14Full[] = {{0b0, 1, 'I', 8, 0}, {0b10, 2, 'I', 12, 128}, {0b110, 3, 'I', 16, 2176}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kSlot14Change[] = {
    {0b0, 1, 'I', 3, 0}, {0b10, 2, 'I', 6, 4}, {0b110, 3, 'I', 10, 36}, {0b1110, 4, 'I', 14, 548}, {0b1111, 4, 'O', 32, 0}};
const BitCodeEntry kSlot15Full[] = {{0b0, 1, 'D', 6, 0}, {0b10, 2, 'D', 9, 64}, {0b110, 3, 'D', 12, 576}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kSlot16Change[] = {
    {0b0, 1, 'C', 0, 0}, {0b10, 2, 'I', 3, 0}, {0b110, 3, 'I', 6, 4}, {0b1110, 4, 'I', 12, 36}, {0b1111, 4, 'O', 32, 0}};
// Serves as both full and change form. Bit 0 reads as 0, which on a base means unchanged; bit 1
// brings the number itself in 22 bits, up to 4194303.
const BitCodeEntry kSlotPlain[] = {{0b0, 1, 'C', 0, 0}, {0b1, 1, 'O', 22, 0}};

const BitCodeEntry kDistCount[] = {
    {0b110, 3, 'D', 4, 0}, {0b0, 1, 'D', 8, 16}, {0b10, 2, 'D', 12, 272}, {0b1110, 4, 'D', 16, 4368}, {0b1111, 4, 'O', 24, 0}};
// Zero has its own four-bit row although the 12-bit row also covers it, at 14 bits.
const BitCodeEntry kDistVolume[] = {
    {0b1110, 4, 'C', 0, 0}, {0b10, 2, 'D', 12, 0}, {0b0, 1, 'D', 16, 4096}, {0b110, 3, 'D', 20, 69632}, {0b1111, 4, 'O', 32, 0}};
const BitCodeEntry kDistTotal[] = {{0b110, 3, 'D', 12, 0}, {0b0, 1, 'D', 16, 4096}, {0b10, 2, 'D', 20, 69632}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kDistCountDelta[] = {
    {0b0, 1, 'C', 0, 0}, {0b10, 2, 'D', 4, 1}, {0b110, 3, 'D', 8, 17}, {0b1110, 4, 'D', 16, 273}, {0b1111, 4, 'O', 24, 0}};
// As in kVolumeLots, the 'H' rows (0, 64) and the 'D' rows (0, 65536) are separate scales.
const BitCodeEntry kDistVolumeDelta[] = {{0b00, 2, 'C', 0, 0},      {0b01, 2, 'H', 6, 0},          {0b10, 2, 'H', 12, 64},
                                         {0b110, 3, 'D', 16, 0},    {0b1110, 4, 'D', 20, 65536},   {0b1111, 4, 'O', 32, 0}};
const BitCodeEntry kDistTotalDelta[] = {
    {0b0, 1, 'C', 0, 0}, {0b10, 2, 'H', 6, 0}, {0b110, 3, 'D', 16, 0}, {0b1110, 4, 'D', 20, 65536}, {0b1111, 4, 'O', 32, 0}};

}  // namespace

// The extern declarations in the header give these const objects external linkage. Without that
// include they would be local to this file and the decoders would not link.
const CBitCodeTable TimeStep(kTimeStep);
const CBitCodeTable PriceDiff(kPriceDiff);
const CBitCodeTable PriceRise(kPriceRise);
const CBitCodeTable VolumeAbs(kVolumeAbs);
const CBitCodeTable VolumeLots(kVolumeLots);
const CBitCodeTable InterestDiff(kInterestDiff);
const CBitCodeTable AmountDiff(kAmountDiff);
const CBitCodeTable AmountPredDiff(kAmountPredDiff);
const CBitCodeTable CountAbs(kCountAbs);
const CBitCodeTable CountDiff(kCountDiff);
const CBitCodeTable StrengthAbs(kStrengthAbs);
const CBitCodeTable StrengthDiff(kStrengthDiff);
const CBitCodeTable IndustryCode(kIndustryCode);
const CBitCodeTable DayCounter(kDayCounter);
const CBitCodeTable SmallCount(kSmallCount);
const CBitCodeTable DayNumber(kDayNumber);

const CBitCodeTable AnchorPrice(kAnchorPrice);
const CBitCodeTable GapStep(kGapStep);
const CBitCodeTable NewLevelPrice(kNewLevelPrice);
const CBitCodeTable VolumeLotsDiff(kVolumeLotsDiff);

const CBitCodeTable GridCode(kGridCode);

const CBitCodeTable DistCount(kDistCount);
const CBitCodeTable DistVolume(kDistVolume);
const CBitCodeTable DistTotal(kDistTotal);
const CBitCodeTable DistCountDelta(kDistCountDelta);
const CBitCodeTable DistVolumeDelta(kDistVolumeDelta);
const CBitCodeTable DistTotalDelta(kDistTotalDelta);

namespace {

// Declared ahead of kGridSlotForms, which stores their addresses.
const CBitCodeTable kSlot01FullTable(kSlot01Full);
const CBitCodeTable kSlot01ChangeTable(kSlot01Change);
const CBitCodeTable kSlot2FullTable(kSlot2Full);
const CBitCodeTable kSlot2ChangeTable(kSlot2Change);
const CBitCodeTable kSlot3FullTable(kSlot3Full);
const CBitCodeTable kSlot3ChangeTable(kSlot3Change);
const CBitCodeTable kSlot6FullTable(kSlot6Full);
const CBitCodeTable kSlot6ChangeTable(kSlot6Change);
const CBitCodeTable kSlot7FullTable(kSlot7Full);
const CBitCodeTable kSlot8FullTable(kSlot8Full);
const CBitCodeTable kSlot9FullTable(kSlot9Full);
const CBitCodeTable kSlot10FullTable(kSlot10Full);
const CBitCodeTable kSlot10ChangeTable(kSlot10Change);
const CBitCodeTable kSlot11FullTable(kSlot11Full);
const CBitCodeTable kSlot12FullTable(kSlot12Full);
const CBitCodeTable kSlot12ChangeTable(kSlot12Change);
const CBitCodeTable kSlot13FullTable(kSlot13Full);
const CBitCodeTable kSlot14FullTable(kSlot14Full);
const CBitCodeTable kSlot14ChangeTable(kSlot14Change);
const CBitCodeTable kSlot15FullTable(kSlot15Full);
const CBitCodeTable kSlot16ChangeTable(kSlot16Change);
const CBitCodeTable kSlotPlainTable(kSlotPlain);

// How one list-row slot is coded and scaled.
struct GridSlotForm {
  const CBitCodeTable* full;
  // Null when the slot has no change form; callers have to test it.
  const CBitCodeTable* change;
  int factor;
};

// Indexed by slot, so the order of the rows is part of the format. If kGridSlots grew without new
// rows here, the added slots would silently get null tables and a factor of 0.
const GridSlotForm kGridSlotForms[kGridSlots] = {
    {&kSlot01FullTable, &kSlot01ChangeTable, 1000000},  // 0
    {&kSlot01FullTable, &kSlot01ChangeTable, 1000000},  // 1
    {&kSlot2FullTable, &kSlot2ChangeTable, 10000},      // 2
    {&kSlot3FullTable, &kSlot3ChangeTable, 10000},      // 3
    {&kSlot3FullTable, nullptr, 10000},                 // 4
    {&kSlot3FullTable, nullptr, 10000},                 // 5
    {&kSlot6FullTable, &kSlot6ChangeTable, 1},          // 6
    {&kSlot7FullTable, nullptr, 1},                     // 7
    {&kSlot8FullTable, nullptr, 1},                     // 8
    {&kSlot9FullTable, nullptr, 1},                     // 9
    {&kSlot10FullTable, &kSlot10ChangeTable, 1},        // 10
    {&kSlot11FullTable, &kSlot10ChangeTable, 1},        // 11
    {&kSlot12FullTable, &kSlot12ChangeTable, 1},        // 12
    {&kSlot13FullTable, &kSlot12ChangeTable, 1},        // 13
    {&kSlot14FullTable, &kSlot14ChangeTable, 1},        // 14
    {&kSlot15FullTable, nullptr, 1},                    // 15
    {&kSlot15FullTable, &kSlot16ChangeTable, 1},        // 16
    {&kSlot15FullTable, &kSlot16ChangeTable, 1},        // 17
    {&kSlotPlainTable, &kSlotPlainTable, 1},            // 18
    {&kSlotPlainTable, &kSlotPlainTable, 1},            // 19
    {&kSlotPlainTable, &kSlotPlainTable, 1},            // 20
    {&kSlotPlainTable, &kSlotPlainTable, 1},            // 21
    {&kSlot3FullTable, &kSlot3ChangeTable, 10000},      // 22
    {&kSlot3FullTable, &kSlot3ChangeTable, 10000},      // 23
};

// Guards the three lookups below, so a slot number from outside the array gives null tables and a
// neutral factor of 1.
bool ValidSlot(int slot) { return slot >= 0 && slot < kGridSlots; }

}  // namespace

const CBitCodeTable* GridFull(int slot) { return ValidSlot(slot) ? kGridSlotForms[slot].full : nullptr; }
const CBitCodeTable* GridChange(int slot) { return ValidSlot(slot) ? kGridSlotForms[slot].change : nullptr; }
int GridFactor(int slot) { return ValidSlot(slot) ? kGridSlotForms[slot].factor : 1; }

}  // namespace QuoteCode
