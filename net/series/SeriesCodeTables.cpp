/*
 * Holds the bit codes that series values are packed with, first as arrays of rows and then as the
 * exported table objects built from them. A prefix code picks a row, and the row's extra bits
 * follow it in the stream; in a D row they count up from the base, while a C row has none and
 * stands for its base alone. Reader and writer must use the same rows, so a change to a code, a
 * width or a base makes them disagree on everything that follows in the stream.
 */
#include "net/series/SeriesCodeTables.h"

namespace SeriesCode {

namespace {

// Rows: code, length, kind, extra bits, base.
const BitCodeEntry kTimeDelta[] = {{0b0, 1, 'C', 0, 0},       {0b10, 2, 'C', 0, 1},       {0b110, 3, 'D', 3, 2},
                                   {0b1110, 4, 'D', 6, 10},   {0b11110, 5, 'D', 12, 74},  {0b11111, 5, 'O', 18, 0}};
// The steps 3 and 6 have codes of their own although the four-bit row reaches them too: a 3 costs
// one bit instead of six. The ranges 0 to 15 and 16 to 271 meet without a gap, and larger steps
// take the 18-bit O row.
const BitCodeEntry kTickTimeDelta[] = {
    {0b0, 1, 'C', 0, 3}, {0b110, 3, 'C', 0, 6}, {0b10, 2, 'D', 4, 0}, {0b1110, 4, 'D', 8, 16}, {0b1111, 4, 'O', 18, 0}};
// In a chain of D rows each base is the base before it plus the size of that row's range. Four
// bits from 0 cover 0 to 15, so the next row starts at 16 and its eight bits end at 271. Widening
// a row means moving the bases after it.
const BitCodeEntry kSeqFirst[] = {{0b0, 1, 'D', 4, 0}, {0b10, 2, 'D', 8, 16}, {0b11, 2, 'O', 16, 0}};
// The one-bit code belongs to the middle range, 256 to 65791, and not to the smallest values. A
// price of 300 costs 17 bits: the code and 16 extra bits holding 44.
const BitCodeEntry kPriceFirst[] = {
    {0b10, 2, 'D', 8, 0}, {0b0, 1, 'D', 16, 256}, {0b110, 3, 'D', 24, 65792}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kPriceDelta[] = {{0b0, 1, 'C', 0, 0},       {0b10, 2, 'I', 2, 0},        {0b110, 3, 'I', 4, 2},
                                    {0b1110, 4, 'I', 8, 10},   {0b11110, 5, 'I', 16, 138},  {0b11111, 5, 'O', 32, 0}};
// The H rows and the D rows are two separate chains: 1, 17, 145 for H and 0, 256, 4352 for D.
// Widening a row of one chain moves the later bases of that chain only.
const BitCodeEntry kTickVolume[] = {{0b0, 1, 'H', 4, 1},         {0b10, 2, 'H', 7, 17},          {0b1100, 4, 'H', 10, 145},
                                    {0b1101, 4, 'D', 8, 0},      {0b1110, 4, 'D', 12, 256},      {0b11110, 5, 'D', 16, 4352},
                                    {0b11111, 5, 'O', 32, 0}};
// The codes get shorter up to the 16-bit row and longer after it, so a value from 4352 to 69887
// costs 17 bits, while a value below 256 costs 11.
const BitCodeEntry kCount32[] = {{0b110, 3, 'D', 8, 0},         {0b10, 2, 'D', 12, 256},          {0b0, 1, 'D', 16, 4352},
                                 {0b1110, 4, 'D', 20, 69888},   {0b11110, 5, 'D', 24, 1118464},   {0b11111, 5, 'O', 32, 0}};
const BitCodeEntry kTradeNoDelta[] = {{0b0, 1, 'C', 0, 1}, {0b10, 2, 'D', 6, 0}, {0b11, 2, 'O', 24, 0}};
// Zero costs five bits, but 1 and 2 cost two. A 20 falls into the 110 row as 1 above its base of
// 19, nine bits in all.
const BitCodeEntry kTradesDelta[] = {{0b11110, 5, 'C', 0, 0},   {0b00, 2, 'C', 0, 1},        {0b01, 2, 'C', 0, 2},
                                     {0b10, 2, 'D', 4, 3},      {0b110, 3, 'D', 6, 19},      {0b1110, 4, 'D', 8, 83},
                                     {0b111110, 6, 'D', 14, 339}, {0b111111, 6, 'O', 32, 0}};
// Here the H chain starts at 0, where that of kTickVolume starts at 1; the two tables can't stand
// in for each other.
const BitCodeEntry kTickVolumePacked[] = {{0b0, 1, 'H', 4, 0},       {0b10, 2, 'H', 8, 16},         {0b1100, 4, 'H', 12, 272},
                                          {0b1101, 4, 'D', 12, 0},   {0b1110, 4, 'D', 16, 4096},    {0b11110, 5, 'D', 24, 69632},
                                          {0b11111, 5, 'O', 32, 0}};
const BitCodeEntry kFutVolumePacked[] = {
    {0b0, 1, 'D', 12, 0}, {0b10, 2, 'D', 16, 4096}, {0b110, 3, 'D', 24, 69632}, {0b111, 3, 'O', 32, 0}};
// Signed rows again: 12 bits reach 2048 to a side, and 2048 + 32768 gives the third base, 34816.
const BitCodeEntry kFutInterest[] = {
    {0b0, 1, 'I', 12, 0}, {0b10, 2, 'I', 16, 2048}, {0b110, 3, 'I', 24, 34816}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kPartValue[] = {{0b0, 1, 'D', 4, 0},          {0b10, 2, 'D', 8, 16},         {0b1100, 4, 'D', 12, 272},
                                   {0b1101, 4, 'D', 16, 4368},   {0b1110, 4, 'D', 20, 69904},   {0b1111, 4, 'O', 32, 0}};
const BitCodeEntry kPartVolume[] = {{0b0, 1, 'H', 6, 1},         {0b10, 2, 'H', 10, 65},         {0b1100, 4, 'H', 14, 1089},
                                    {0b1101, 4, 'D', 12, 0},     {0b1110, 4, 'D', 16, 4096},     {0b11110, 5, 'D', 20, 69632},
                                    {0b11111, 5, 'O', 32, 0}};
// A step of 1 costs a single bit. The D rows begin at 2, so a step of 0 fits only the O row.
const BitCodeEntry kLevelPriceStep[] = {
    {0b0, 1, 'C', 0, 1}, {0b10, 2, 'D', 3, 2}, {0b1110, 4, 'D', 8, 10}, {0b110, 3, 'D', 16, 266}, {0b1111, 4, 'O', 32, 0}};
const BitCodeEntry kLevelVolume[] = {
    {0b10, 2, 'D', 12, 0}, {0b0, 1, 'D', 16, 4096}, {0b110, 3, 'D', 20, 69632}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kLevelTradeCount[] = {
    {0b110, 3, 'D', 4, 0}, {0b0, 1, 'D', 8, 16}, {0b10, 2, 'D', 12, 272}, {0b1110, 4, 'D', 16, 4368}, {0b1111, 4, 'O', 24, 0}};

const BitCodeEntry kMinuteCount[] = {{0b0, 1, 'C', 0, 0}, {0b10, 2, 'D', 4, 1}, {0b110, 3, 'D', 8, 17}, {0b111, 3, 'O', 16, 0}};
const BitCodeEntry kMinuteStep[] = {{0b0, 1, 'C', 0, 1}, {0b10, 2, 'D', 5, 2}, {0b110, 3, 'D', 8, 34}, {0b111, 3, 'O', 16, 0}};
const BitCodeEntry kMinuteVolume[] = {
    {0b0, 1, 'D', 12, 0}, {0b10, 2, 'D', 16, 4096}, {0b110, 3, 'D', 24, 69632}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kMinuteTrades[] = {{0b0, 1, 'D', 8, 0},          {0b10, 2, 'D', 12, 256},        {0b110, 3, 'D', 16, 4352},
                                      {0b1110, 4, 'D', 24, 69888},  {0b1111, 4, 'O', 32, 0}};
// Zero has a four-bit code with nothing after it, where the 1110 row would spend 16 bits on it.
// The one-bit code belongs to the 24-bit row, from 69632 up.
const BitCodeEntry kMinuteQuantity[] = {{0b1111, 4, 'C', 0, 0},      {0b1110, 4, 'D', 12, 0},    {0b10, 2, 'D', 16, 4096},
                                        {0b0, 1, 'D', 24, 69632},    {0b110, 3, 'O', 32, 0}};
const BitCodeEntry kCount16[] = {{0b0, 1, 'D', 10, 0}, {0b10, 2, 'D', 12, 1024}, {0b110, 3, 'O', 16, 0}};
// 0, 1 and 3 are constants of at most three bits. A 2 has no code of its own and goes through the
// four-bit row, nine bits in all.
const BitCodeEntry kBarMinuteDay[] = {{0b0, 1, 'C', 0, 0},      {0b10, 2, 'C', 0, 1},      {0b110, 3, 'C', 0, 3},
                                      {0b11100, 5, 'D', 4, 0},  {0b11101, 5, 'D', 8, 16},  {0b11110, 5, 'O', 16, 0}};
const BitCodeEntry kBarMinuteStep[] = {{0b0, 1, 'D', 5, 0}, {0b10, 2, 'D', 8, 32}, {0b11, 2, 'O', 12, 0}};
const BitCodeEntry kBarTrades[] = {{0b110, 3, 'D', 8, 0},         {0b10, 2, 'D', 12, 256},       {0b0, 1, 'D', 16, 4352},
                                   {0b1110, 4, 'D', 24, 69888},   {0b1111, 4, 'O', 32, 0}};

// 0 and 3 are constants; the other steps below 16 cost six bits, and a step of 16 or more costs 21
// through the O row.
const BitCodeEntry kQueueTimeStep[] = {{0b110, 3, 'C', 0, 0}, {0b0, 1, 'C', 0, 3}, {0b10, 2, 'D', 4, 0}, {0b111, 3, 'O', 18, 0}};
// Seven bits hold 0 to 127, enough for any count of hundredths below 100.
const BitCodeEntry kHundredths[] = {{0b0, 1, 'C', 0, 0}, {0b10, 2, 'C', 0, 1}, {0b11, 2, 'O', 7, 0}};
const BitCodeEntry kLevelCount[] = {{0b0, 1, 'D', 4, 0}, {0b10, 2, 'D', 6, 16}, {0b110, 3, 'D', 8, 80}, {0b111, 3, 'O', 32, 0}};
// The ranges are 1 to 4, 5 to 20 and 21 to 276, so a step of 0 needs the O row, 35 bits in all.
const BitCodeEntry kLevelStep[] = {{0b0, 1, 'D', 2, 1}, {0b10, 2, 'D', 4, 5}, {0b110, 3, 'D', 8, 21}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kOrderCount[] = {{0b0, 1, 'D', 4, 0}, {0b10, 2, 'D', 6, 16}, {0b110, 3, 'D', 8, 80}, {0b111, 3, 'O', 32, 0}};
const BitCodeEntry kOrderVolume[] = {{0b0, 1, 'H', 4, 0},         {0b10, 2, 'H', 8, 16},          {0b1100, 4, 'H', 14, 272},
                                     {0b1101, 4, 'D', 12, 0},     {0b1110, 4, 'D', 16, 4096},     {0b11110, 5, 'D', 20, 69632},
                                     {0b11111, 5, 'O', 32, 0}};

}  // namespace

// A const object at namespace scope is private to its file unless it was declared extern before;
// the included header does that for these tables. They stand after the arrays so that the rows are
// initialised before a table is built from them.
const CBitCodeTable TimeDelta(kTimeDelta);
const CBitCodeTable TickTimeDelta(kTickTimeDelta);
const CBitCodeTable SeqFirst(kSeqFirst);
const CBitCodeTable PriceFirst(kPriceFirst);
const CBitCodeTable PriceDelta(kPriceDelta);
const CBitCodeTable TickVolume(kTickVolume);
const CBitCodeTable Count32(kCount32);
const CBitCodeTable TradeNoDelta(kTradeNoDelta);
const CBitCodeTable TradesDelta(kTradesDelta);
const CBitCodeTable TickVolumePacked(kTickVolumePacked);
const CBitCodeTable FutVolumePacked(kFutVolumePacked);
const CBitCodeTable FutInterest(kFutInterest);
const CBitCodeTable PartValue(kPartValue);
const CBitCodeTable PartVolume(kPartVolume);
const CBitCodeTable LevelPriceStep(kLevelPriceStep);
const CBitCodeTable LevelVolume(kLevelVolume);
const CBitCodeTable LevelTradeCount(kLevelTradeCount);

const CBitCodeTable MinuteCount(kMinuteCount);
const CBitCodeTable MinuteStep(kMinuteStep);
const CBitCodeTable MinuteVolume(kMinuteVolume);
const CBitCodeTable MinuteTrades(kMinuteTrades);
const CBitCodeTable MinuteQuantity(kMinuteQuantity);
const CBitCodeTable Count16(kCount16);
const CBitCodeTable BarMinuteDay(kBarMinuteDay);
const CBitCodeTable BarMinuteStep(kBarMinuteStep);
const CBitCodeTable BarTrades(kBarTrades);

const CBitCodeTable QueueTimeStep(kQueueTimeStep);
const CBitCodeTable Hundredths(kHundredths);
const CBitCodeTable LevelCount(kLevelCount);
const CBitCodeTable LevelStep(kLevelStep);
const CBitCodeTable OrderCount(kOrderCount);
const CBitCodeTable OrderVolume(kOrderVolume);

}  // namespace SeriesCode
