#include "net/maintenance/DacFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A file laid out by hand: tag, flag, then blocks of id, count and 40-byte records
// (time, open, high, low, close, volume, amount, trades).
struct DacBytes {
  std::vector<std::uint8_t> b;
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
  }
  void I64(std::int64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(std::uint8_t(static_cast<std::uint64_t>(v) >> (8 * i)));
  }
  void Tag(const std::string& text = "qdx data v1.00", std::uint8_t flag = 1) {
    b.push_back(std::uint8_t(text.size()));
    b.push_back(0);
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(flag);
  }
  void Record(std::uint32_t time, std::uint32_t close, std::int64_t volume, std::int64_t amount, std::uint32_t trades) {
    U32(time);
    U32(close - 10);
    U32(close + 20);
    U32(close - 30);
    U32(close);
    I64(volume);
    I64(amount);
    U32(trades);
  }
};

struct Block {
  std::uint32_t id;
  std::vector<CLocalBarRecord> records;
};

std::vector<Block> Read(const std::vector<std::uint8_t>& bytes, DacReadResult& result, bool& day) {
  std::vector<Block> blocks;
  result = ReadDac(bytes.data(), bytes.size(), day, [&](std::uint32_t id, const CLocalBarRecord* r, std::uint32_t n) {
    blocks.push_back({id, {r, r + n}});
  });
  return blocks;
}

TEST(DacFile, HandWrittenBlocksReadFieldByField) {
  DacBytes f;
  f.Tag("qdx data v1.00", 0);
  f.U32(1000001);
  f.U32(2);
  f.Record(1001050935, 10000, 123456789012LL, -5, 77);
  f.Record(1001050940, 10100, 1, 2, 3);
  f.U32(600000);
  f.U32(0);
  DacReadResult result;
  bool day = true;
  const auto blocks = Read(f.b, result, day);
  ASSERT_EQ(result, DacReadResult::kOk);
  EXPECT_FALSE(day);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].id, 1000001u);
  ASSERT_EQ(blocks[0].records.size(), 2u);
  const CLocalBarRecord& r = blocks[0].records[0];
  EXPECT_EQ(r.date, 1001050935u);
  EXPECT_EQ(r.open, 9990u);
  EXPECT_EQ(r.high, 10020u);
  EXPECT_EQ(r.low, 9970u);
  EXPECT_EQ(r.close, 10000u);
  const std::int64_t volume = r.volume, amount = r.amount;  // packed fields
  EXPECT_EQ(volume, 123456789012LL);
  EXPECT_EQ(amount, -5);
  EXPECT_EQ(r.trades, 77u);
  EXPECT_TRUE(blocks[1].records.empty());

  // The writer lays out the same bytes.
  CDacWriter w(false);
  w.AddBlock(1000001, blocks[0].records.data(), 2);
  w.AddBlock(600000, nullptr, 0);  // no records, no block
  const std::vector<std::uint8_t> expected(f.b.begin(), f.b.end() - 8);
  EXPECT_EQ(std::vector<std::uint8_t>(w.Bytes().begin(), w.Bytes().end()), expected);
}

TEST(DacFile, EmptyExportIsTagAndFlag) {
  CDacWriter w(true);
  EXPECT_EQ(w.Bytes(), std::string("\x0e\x00qdx data v1.00\x01", 17));
  DacReadResult result;
  bool day = false;
  std::vector<std::uint8_t> bytes(w.Bytes().begin(), w.Bytes().end());
  EXPECT_TRUE(Read(bytes, result, day).empty());
  EXPECT_EQ(result, DacReadResult::kOk);
  EXPECT_TRUE(day);
}

TEST(DacFile, OtherTagsAreRefused) {
  for (const std::string tag : {"qdx data v1.01", "qdx data v1.0", "QDX DATA V1.00", ""}) {
    SCOPED_TRACE(tag);
    DacBytes f;
    f.Tag(tag);
    DacReadResult result;
    bool day = false;
    Read(f.b, result, day);
    EXPECT_EQ(result, DacReadResult::kOtherTag);
  }
}

TEST(DacFile, CountPastTheEndStopsBeforeThatBlock) {
  DacBytes f;
  f.Tag();
  f.U32(600000);
  f.U32(1);
  f.Record(20100104, 1000, 1, 1, 1);
  const std::size_t whole = f.b.size();
  f.U32(600001);
  f.U32(0x80000000u);  // 8 + 40 × n overflows 32 bits
  f.Record(20100104, 1000, 1, 1, 1);
  DacReadResult result;
  bool day = false;
  EXPECT_EQ(Read(f.b, result, day).size(), 1u);
  // A cut anywhere keeps the whole blocks before it.
  for (std::size_t cut = 17; cut <= f.b.size(); ++cut) {
    const std::vector<std::uint8_t> part(f.b.begin(), f.b.begin() + cut);
    EXPECT_EQ(Read(part, result, day).size(), cut >= whole ? 1u : 0u) << cut;
  }
}

}  // namespace
