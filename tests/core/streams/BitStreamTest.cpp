#include "core/streams/BitStream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/core/streams/ErrorCode.h"

namespace {

const BitCodeEntry kSignedRows[] = {
    {0b0, 1, 'I', 4, 0},
    {0b10, 2, 'I', 6, 8},
    {0b110, 3, 'I', 8, 40},
    {0b1110, 4, 'I', 16, 168},
    {0b1111, 4, 'O', 32, 0},
};
const CBitCodeTable kSigned(kSignedRows);

struct Bits {
  uint32_t value;
  int n;
};

// A read-mode buffer holding the given fields, written MSB first.
void Compose(CBuffer& b, std::initializer_list<Bits> fields) {
  CBitStream w(&b, false);
  for (const Bits& f : fields) w.WriteBits(f.value, f.n);
  b.readMode = true;
}

}  // namespace

TEST(BitStream, WritingFlagBitsAppendsZeroFilledGroups) {
  CBuffer b;
  for (int i = 0; i < 10; ++i) b.WriteByte(0xEE);
  CBitStream s(&b, false);
  for (int i = 0; i < 52; ++i) s.WriteBit(i == 12 || i == 16 || i == 48 || i == 49);
  ASSERT_EQ(b.GetLength(), 18u);
  EXPECT_EQ(std::vector<uint8_t>(b.GetData(10), b.GetData(18)),
            (std::vector<uint8_t>{0x00, 0x08, 0x80, 0x00, 0x00, 0x00, 0xC0, 0x00}));
}

TEST(BitStream, FieldsRoundTripAcrossByteAndGroupBoundaries) {
  std::mt19937 rng(7);
  std::vector<Bits> fields;
  for (int i = 0; i < 500; ++i) {
    const int n = 1 + static_cast<int>(rng() % 32);
    fields.push_back({static_cast<uint32_t>(rng()) & (n == 32 ? ~0u : (1u << n) - 1), n});
  }
  CBuffer b;
  CBitStream w(&b, false);
  int total = 0;
  for (const Bits& f : fields) total += w.WriteBits(f.value, f.n);
  EXPECT_EQ(b.GetLength(), 4u * ((total + 31) / 32));
  b.readMode = true;
  CBitStream r(&b, true);
  for (const Bits& f : fields) {
    EXPECT_EQ(r.ReadBits(f.n, false), f.value);
    EXPECT_EQ(r.ReadBits(f.n), f.value);
  }
  EXPECT_EQ(b.GetSize(), 0u);
}

TEST(BitStream, CodesAndPlainFieldsInterleaveAcrossTables) {
  const BitCodeEntry volumeRows[] = {{0b0, 1, 'D', 8, 0}, {0b10, 2, 'D', 12, 256}, {0b11, 2, 'O', 32, 0}};
  const CBitCodeTable volume(volumeRows);
  struct Field {
    int kind;  // 0 signed code, 1 volume code, 2 plain bits
    int32_t value;
    int bits;
  };
  std::mt19937 rng(5);
  std::vector<Field> fields;
  CBuffer b;
  {
    CBitStream w(&b, false);
    for (int i = 0; i < 3000; ++i) {
      const int kind = static_cast<int>(rng() % 3);
      if (kind == 0) {
        const int32_t v = static_cast<int32_t>(rng() % 80) - 40;
        if (v >= -8 && v <= 7) {
          w.WriteBits(0, 1);
          w.WriteBits(static_cast<uint32_t>(v) & 15, 4);
        } else {
          w.WriteBits(0b10, 2);
          w.WriteBits(static_cast<uint32_t>(v >= 0 ? v - 8 : v + 8) & 63, 6);
        }
        fields.push_back({0, v, 0});
      } else if (kind == 1) {
        const int32_t v = static_cast<int32_t>(rng() % 2 ? rng() % 256 : rng());
        if (v >= 0 && v < 256) {
          w.WriteBits(0, 1);
          w.WriteBits(static_cast<uint32_t>(v), 8);
        } else {
          w.WriteBits(0b11, 2);
          w.WriteBits(static_cast<uint32_t>(v), 32);
        }
        fields.push_back({1, v, 0});
      } else {
        const int n = 1 + static_cast<int>(rng() % 32);
        const uint32_t v = static_cast<uint32_t>(rng()) >> (32 - n);
        w.WriteBits(v, n);
        fields.push_back({2, static_cast<int32_t>(v), n});
      }
    }
  }
  b.readMode = true;
  CBitStream r(&b, true);
  for (const Field& f : fields) {
    int32_t v = 0;
    if (f.kind == 0) {
      r.DecodeInt(v, kSigned);
    } else if (f.kind == 1) {
      r.DecodeInt(v, volume);
    } else {
      EXPECT_EQ(r.ReadBits(f.bits, false), static_cast<uint32_t>(f.value));
      v = static_cast<int32_t>(r.ReadBits(f.bits));
    }
    ASSERT_EQ(v, f.value);
    ASSERT_EQ(b.GetReadPos(), 4u * ((static_cast<uint32_t>(r.GetBitPos()) + 31) / 32));
  }
  EXPECT_EQ(b.GetSize(), 0u);
}

TEST(BitStream, ReadingTakesWholeGroups) {
  CBuffer b;
  b.WriteInt(0xFFFFFFFF);
  b.WriteInt(0);
  b.readMode = true;
  CBitStream s(&b, true);
  EXPECT_EQ(s.ReadBits(1), 1u);
  EXPECT_EQ(b.GetReadPos(), 4u);
  s.ReadBits(31);
  EXPECT_EQ(b.GetReadPos(), 4u);
  EXPECT_EQ(s.ReadBits(1, false), 0u);
  EXPECT_EQ(b.GetReadPos(), 4u);
  s.ReadBits(1);
  EXPECT_EQ(b.GetReadPos(), 8u);
  EXPECT_EQ(s.ReadBits(0), 0u);
  EXPECT_EQ(s.ReadBits(33), 0u);
  EXPECT_EQ(s.GetBitPos(), 33);
}

TEST(BitStream, ReadingStartsAtTheCursorAndEndsOnAGroupBoundary) {
  CBuffer b;
  b.WriteShort(0xBEEF);
  Compose(b, {{0b101, 3}});
  b.WriteShort(0x1234);
  EXPECT_EQ(b.ReadShort(), 0xBEEF);
  CBitStream s(&b, true);
  EXPECT_EQ(s.ReadBits(3), 0b101u);
  EXPECT_EQ(b.ReadShort(), 0x1234);
}

TEST(BitStream, ShortDataErrors) {
  CBuffer b;
  b.WriteShort(0xFFFF);
  b.readMode = true;
  CBitStream s(&b, true);
  EXPECT_EQ(ErrorCodeOf([&] { s.ReadBits(1); }), kBitStreamShort);
  EXPECT_EQ(s.ReadBits(16, false), 0xFFFFu);
  EXPECT_EQ(s.ReadBits(20, false), 0xFFFF0u);

  CBuffer none;
  none.readMode = true;
  CBitStream empty(&none, true);
  EXPECT_EQ(ErrorCodeOf([&] { empty.ReadBits(1, false); }), kBitStreamShort);
  int32_t v;
  EXPECT_EQ(ErrorCodeOf([&] { empty.DecodeInt(v, kSigned); }), kBitStreamShort);

  CBitStream detached(nullptr, true);
  EXPECT_EQ(ErrorCodeOf([&] { detached.ReadBits(1); }), kBitStreamNoBuffer);
  EXPECT_EQ(ErrorCodeOf([&] { detached.WriteBit(true); }), kBitStreamNoBuffer);
  EXPECT_EQ(ErrorCodeOf([&] { detached.DecodeInt(v, kSigned); }), kBitStreamShort);
}

TEST(BitStream, SignedDifferenceTable) {
  struct Case {
    std::initializer_list<Bits> bits;
    int32_t value;
    int count;
  } cases[] = {
      {{{0b0, 1}, {0b0111, 4}}, 7, 5},
      {{{0b0, 1}, {0b1000, 4}}, -8, 5},
      {{{0b10, 2}, {0b000000, 6}}, 8, 8},
      {{{0b10, 2}, {0b111111, 6}}, -9, 8},
      {{{0b10, 2}, {0b011111, 6}}, 39, 8},
      {{{0b10, 2}, {0b100000, 6}}, -40, 8},
      {{{0b110, 3}, {0x7F, 8}}, 167, 11},
      {{{0b110, 3}, {0x80, 8}}, -168, 11},
      {{{0b1110, 4}, {0x7FFF, 16}}, 32935, 20},
      {{{0b1110, 4}, {0x8000, 16}}, -32936, 20},
      {{{0b1111, 4}, {0x89ABCDEF, 32}}, static_cast<int32_t>(0x89ABCDEF), 36},
  };
  for (const Case& c : cases) {
    CBuffer b;
    Compose(b, c.bits);
    CBitStream s(&b, true);
    int32_t v = 0;
    uint8_t bits = 0;
    s.DecodeCode(v, bits, kSigned);
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(bits, c.count) << c.value;
    EXPECT_EQ(s.GetBitPos(), c.count);
  }
}

TEST(BitStream, RowKinds) {
  const BitCodeEntry rows[] = {
      {0b00, 2, 'C', 3, 77},   {0b01, 2, 'D', 4, 100}, {0b100, 3, 'H', 4, 2},
      {0b101, 3, 'h', 4, 1},   {0b110, 3, 'O', 8, 5},  {0b111, 3, 'Z', 0, 9},
  };
  const CBitCodeTable table(rows);
  struct Case {
    std::initializer_list<Bits> bits;
    int32_t value;
  } cases[] = {
      {{{0b00, 2}, {0b101, 3}}, 77},   {{{0b01, 2}, {5, 4}}, 105},  {{{0b100, 3}, {3, 4}}, 500},
      {{{0b101, 3}, {0b1111, 4}}, -200}, {{{0b101, 3}, {2, 4}}, 300}, {{{0b110, 3}, {200, 8}}, 200},
      {{{0b111, 3}}, 0},
  };
  for (const Case& c : cases) {
    CBuffer b;
    Compose(b, c.bits);
    CBitStream s(&b, true);
    int32_t v = -1;
    uint8_t bits = 0;
    s.DecodeCode(v, bits, table);
    EXPECT_EQ(v, c.value);
  }
}

TEST(BitStream, FirstRowInTableOrderWins) {
  const BitCodeEntry rows[] = {{0b1, 1, 'C', 0, 1}, {0b11, 2, 'C', 0, 2}, {0b0, 1, 'C', 0, 3}};
  const CBitCodeTable table(rows);
  CBuffer b;
  Compose(b, {{0b11, 2}});
  CBitStream s(&b, true);
  int32_t v = 0;
  uint8_t bits = 0;
  EXPECT_EQ(&s.DecodeCode(v, bits, table), &rows[0]);
  EXPECT_EQ(v, 1);
}

TEST(BitStream, TypedDecodesApplyTheBase) {
  CBuffer b;
  Compose(b, {{0b0, 1}, {5, 4}, {0b1111, 4}, {1234567, 32}, {0b0, 1}, {0b1000, 4}, {0b1111, 4}, {0x21000000, 32}});
  CBitStream s(&b, true);
  int32_t v = 0;
  const int32_t base = 1000;
  EXPECT_EQ(s.DecodeInt(v, kSigned, &base, true), 5);
  EXPECT_EQ(v, 995);
  EXPECT_EQ(s.DecodeInt(v, kSigned, &base, false), 36);
  EXPECT_EQ(v, 1234567);
  CompactNumber n;
  const CompactNumber big(268435456);
  EXPECT_EQ(s.DecodeCompact(n, kSigned, &big, false), 5);
  EXPECT_EQ(n.GetValue(), 268435456 - 8);
  EXPECT_EQ(s.DecodeCompact(n, kSigned, &big, true), 36);
  EXPECT_EQ(n.GetWord(), 0x21000000u);

  // The previous value as the base of the next, in place.
  CBuffer deltas;
  Compose(deltas, {{0b0, 1}, {3, 4}, {0b0, 1}, {0b1110, 4}});
  CBitStream d(&deltas, true);
  int32_t price = 1000;
  d.DecodeInt(price, kSigned, &price, true);
  EXPECT_EQ(price, 997);
  CompactNumber volume(5000);
  d.DecodeCompact(volume, kSigned, &volume, false);
  EXPECT_EQ(volume.GetValue(), 4998);
}

TEST(BitStream, UnknownCodesAndEmptyTables) {
  const BitCodeEntry rows[] = {{0b0, 1, 'C', 0, 1}, {0b10, 2, 'C', 0, 2}};
  const CBitCodeTable table(rows);
  CBuffer b;
  Compose(b, {{0b11, 2}});
  CBitStream s(&b, true);
  int32_t v;
  EXPECT_EQ(ErrorCodeOf([&] { s.DecodeInt(v, table); }), kBitCodeUnknown);
  EXPECT_EQ(ErrorCodeOf([&] { s.DecodeInt(v, CBitCodeTable(nullptr, 3)); }), kBitCodeUnknown);
  EXPECT_EQ(ErrorCodeOf([&] { s.DecodeInt(v, CBitCodeTable(rows, 0)); }), kBitCodeUnknown);
}

TEST(BitStream, CodeNearTheEndMatchesOnlyRowsThatFit) {
  // Two bits left: the look-ahead shrinks to them, and the 4-bit row must not match on zeros
  // past the data.
  const BitCodeEntry rows[] = {{0b1100, 4, 'C', 0, 9}, {0b11, 2, 'C', 0, 5}};
  const CBitCodeTable table(rows);
  CBuffer b;
  b.WriteInt(0x03000000);  // bytes 00 00 00 03
  b.readMode = true;
  CBitStream s(&b, true);
  s.ReadBits(30);
  int32_t v = 0;
  EXPECT_EQ(s.DecodeInt(v, table), 2);
  EXPECT_EQ(v, 5);
}

TEST(BitStream, CodeReachingIntoAShortFinalGroupThrowsFromTheBuffer) {
  CBuffer b;
  b.WriteInt(0);
  b.WriteByte(0);
  b.readMode = true;
  CBitStream s(&b, true);
  EXPECT_EQ(s.ReadBits(32), 0u);
  int32_t v;
  EXPECT_EQ(ErrorCodeOf([&] { s.DecodeInt(v, kSigned); }), kStreamShortRead);
  EXPECT_EQ(b.GetSize(), 1u);
}

namespace {

// Short codes of several kinds, and a first row that shadows a longer code.
const BitCodeEntry kSmallRows[] = {
    {0b00, 2, 'C', 0, 0}, {0b100, 3, 'C', 0, 1}, {0b101, 3, 'C', 0, 2}, {0b01, 2, 'D', 4, 3},
    {0b110, 3, 'D', 6, 19}, {0b1110, 4, 'D', 10, 83}, {0b1111, 4, 'O', 32, 0}};
const BitCodeEntry kLotsRows[] = {{0b10, 2, 'H', 4, 0},     {0b0, 1, 'H', 8, 16},        {0b110, 3, 'H', 12, 272},
                                  {0b11100, 5, 'D', 12, 0}, {0b11101, 5, 'D', 16, 4096}, {0b11110, 5, 'D', 24, 69632},
                                  {0b11111, 5, 'O', 32, 0}};
const BitCodeEntry kNarrowRows[] = {{0b0, 1, 'I', 3, 0}, {0b1, 1, 'O', 8, 0}};
const CBitCodeTable kSmall(kSmallRows);
const CBitCodeTable kLots(kLotsRows);
const CBitCodeTable kNarrow(kNarrowRows);

}  // namespace

TEST(BitStream, SequenceDecodesAsOneCodeAtATime) {
  const CBitCodeSequence sequence({&kSmall, &kSmall, &kLots, &kSigned, &kNarrow});
  std::mt19937 random(3);
  for (int round = 0; round < 200; ++round) {
    // Random codes of every row, mostly the short ones, then a few spare bytes or none.
    const int count = 1 + static_cast<int>(random() % 40);
    const int first = static_cast<int>(random() % 5);
    CBuffer b;
    {
      CBitStream w(&b, false);
      for (int k = 0; k < count; ++k) {
        const CBitCodeTable& t = sequence.Table(first + k);
        const BitCodeEntry& row = t.Rows()[random() % 4 == 0 ? random() % t.Count() : random() % 2];
        w.WriteBits(static_cast<uint16_t>(row.code), row.length);
        if (row.extra > 0) w.WriteBits(static_cast<uint32_t>(random()), row.extra);
      }
    }
    const int spare = static_cast<int>(random() % 3) * 5;
    b.Write("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", static_cast<uint32_t>(spare));
    b.readMode = true;
    CBuffer copy;
    copy.Write(b.GetData(), b.GetLength());
    copy.readMode = true;

    CBitStream one(&copy, true);
    std::vector<int32_t> want(static_cast<std::size_t>(count));
    std::vector<char> kinds(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
      uint8_t n;
      kinds[static_cast<std::size_t>(k)] = one.DecodeCode(want[static_cast<std::size_t>(k)], n, sequence.Table(first + k)).kind;
    }
    CBitStream many(&b, true);
    std::vector<int32_t> got(static_cast<std::size_t>(count));
    std::vector<char> gotKinds(got.size());
    many.DecodeSequence(sequence, first, count, got.data(), gotKinds.data());
    ASSERT_EQ(got, want) << "round " << round;
    EXPECT_EQ(gotKinds, kinds);
    EXPECT_EQ(many.GetBitPos(), one.GetBitPos());
    EXPECT_EQ(b.GetReadPos(), copy.GetReadPos());
  }
}

TEST(BitStream, SequenceDecodesHandWrittenPairsAndLongCodes) {
  // 00 | 10 0101 | 01 0011 | 0 00000001 | 1110 0000000101 | 11111 0x12345678 | 100, 77 bits: short
  // pairs, a code longer than one pair lookup, a verbatim word and a last code without a partner.
  const uint8_t bytes[] = {0x25, 0x4c, 0x03, 0xc0, 0x2f, 0xc4, 0x8d, 0x15, 0x9e, 0x20, 0x00, 0x00};
  const CBitCodeSequence sequence({&kSmall, &kLots});
  for (const int spare : {0, 12}) {  // the end of the data one at a time, or all by lookups
    CBuffer b;
    b.Write(bytes, sizeof bytes);
    for (int i = 0; i < spare; ++i) b.WriteByte(0);
    b.readMode = true;
    CBitStream s(&b, true);
    int32_t values[7];
    char kinds[7];
    s.DecodeSequence(sequence, 0, 7, values, kinds);
    EXPECT_EQ(std::vector<int32_t>(values, values + 7), (std::vector<int32_t>{0, 500, 6, 1700, 88, 0x12345678, 1}))
        << spare;
    EXPECT_EQ(std::string(kinds, 7), "CHDHDOC");
    EXPECT_EQ(s.GetBitPos(), 77);
    EXPECT_EQ(b.GetReadPos(), 12u);
  }
}

TEST(BitStream, SequenceMatchesASecondCodeOnItsOwnBits) {
  // The second table's first row is longer than its second and shadows it: after an 11-bit code
  // the one bit left of a pair lookup cannot tell 01 from 0.
  const BitCodeEntry wideRows[] = {{0b0, 1, 'D', 10, 0}, {0b1, 1, 'O', 16, 0}};
  const BitCodeEntry shadowRows[] = {{0b01, 2, 'C', 0, 7}, {0b0, 1, 'C', 0, 3}, {0b1, 1, 'C', 0, 9}};
  const CBitCodeTable wide(wideRows);
  const CBitCodeTable shadow(shadowRows);
  const CBitCodeSequence sequence({&wide, &shadow});
  CBuffer b;
  // 0 0000000010 | 01 | 0 1111111111 | 1, then room for the lookups.
  for (const uint8_t byte : {0x00, 0x4b, 0xff, 0x80}) b.WriteByte(byte);
  for (int i = 0; i < 12; ++i) b.WriteByte(0);
  b.readMode = true;
  CBitStream s(&b, true);
  int32_t values[4];
  char kinds[4];
  s.DecodeSequence(sequence, 0, 4, values, kinds);
  EXPECT_EQ(std::vector<int32_t>(values, values + 4), (std::vector<int32_t>{2, 7, 1023, 9}));
  EXPECT_EQ(s.GetBitPos(), 25);
}

TEST(BitStream, SequenceRunningShortThrowsLikeOneCode) {
  const CBitCodeSequence sequence({&kSmall});
  CBuffer b;
  Compose(b, {{0b00, 2}, {0b01, 2}, {7, 4}, {0b100, 3}, {0b101, 3}});
  int32_t values[40];
  char kinds[40];
  CBitStream s(&b, true);
  // One group: the 18 zero bits after the four codes read as 00 codes until it ends.
  EXPECT_EQ(ErrorCodeOf([&] { s.DecodeSequence(sequence, 0, 40, values, kinds); }), kBitStreamShort);
  EXPECT_EQ(std::vector<int32_t>(values, values + 5), (std::vector<int32_t>{0, 10, 1, 2, 0}));
  EXPECT_EQ(s.GetBitPos(), 32);
}

namespace {

// A row's value for extra bits x, as the row kinds define it.
int32_t RowValue(const BitCodeEntry& r, uint32_t x) {
  const auto base = static_cast<uint32_t>(r.base);
  const bool negative = r.extra > 0 && (x >> (r.extra - 1) & 1) != 0;
  const uint32_t extended = negative && r.extra < 32 ? x | ~((1u << r.extra) - 1) : x;
  const uint32_t signedValue = negative ? extended - base : x + base;
  switch (r.kind) {
    case 'C': return r.base;
    case 'D': return static_cast<int32_t>(x + base);
    case 'O': return static_cast<int32_t>(x);
    case 'I': return static_cast<int32_t>(signedValue);
    case 'H': return static_cast<int32_t>((x + base) * 100);
    case 'h': return static_cast<int32_t>(signedValue * 100);
    default: return 0;
  }
}

const BitCodeEntry kHundredsRows[] = {{0b0, 1, 'h', 6, 0}, {0b10, 2, 'H', 4, 7}, {0b11, 2, 'h', 3, 5}};
const CBitCodeTable kHundreds(kHundredsRows);

}  // namespace

TEST(BitStream, EveryRowDecodesToItsValueWithDataToSpareAndAtTheEnd) {
  std::mt19937 random(11);
  for (const CBitCodeTable* table : {&kSmall, &kLots, &kSigned, &kNarrow, &kHundreds}) {
    for (int i = 0; i < table->Count(); ++i) {
      const BitCodeEntry& row = table->Rows()[i];
      const uint32_t mask = row.extra >= 32 ? ~0u : (1u << row.extra) - 1;
      for (const uint32_t x : {0u, 1u, mask, mask >> 1, (mask >> 1) + 1, static_cast<uint32_t>(random()) & mask}) {
        // After the code, either 12 spare bytes or none.
        for (const int spare : {12, 0}) {
          CBuffer b;
          {
            CBitStream w(&b, false);
            w.WriteBits(static_cast<uint16_t>(row.code), row.length);
            if (row.extra > 0) w.WriteBits(x & mask, row.extra);
          }
          for (int k = 0; k < spare; ++k) b.WriteByte(0);
          b.readMode = true;
          CBitStream s(&b, true);
          int32_t v;
          uint8_t n;
          EXPECT_EQ(&s.DecodeCode(v, n, *table), &row) << "row " << i << " x " << x << " spare " << spare;
          EXPECT_EQ(v, RowValue(row, x & mask)) << "row " << i << " x " << x << " spare " << spare;
          EXPECT_EQ(n, row.length + row.extra);
          EXPECT_EQ(s.GetBitPos(), row.length + row.extra);
          EXPECT_EQ(b.GetReadPos(), 4u * ((row.length + row.extra + 31u) / 32u));
        }
      }
    }
  }
}
