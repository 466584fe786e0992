#include "core/streams/LzhufCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> RoundTrip(const std::vector<uint8_t>& data, uint32_t* compressed = nullptr) {
  CLzhufCodec enc;
  enc.SetInput(data.data(), static_cast<uint32_t>(data.size()));
  EXPECT_EQ(enc.Encode(), 1);
  if (compressed != nullptr) *compressed = enc.GetOutputLength();
  const std::vector<uint8_t> block(enc.GetOutput(), enc.GetOutput() + enc.GetOutputLength());
  CLzhufCodec dec;
  dec.SetInput(block.data(), static_cast<uint32_t>(block.size()));
  EXPECT_EQ(dec.Decode(), 1);
  return std::vector<uint8_t>(dec.GetOutput(), dec.GetOutput() + dec.GetOutputLength());
}

std::vector<uint8_t> Text(std::size_t n) {
  const std::string words[] = {"600000 浦发银行 ", "000001 平安银行 ", "沪A股 ", "深证成指 ", "成交量 ", "\r\n"};
  std::mt19937 rng(3);
  std::vector<uint8_t> out;
  while (out.size() < n) {
    const std::string& w = words[rng() % 6];
    out.insert(out.end(), w.begin(), w.end());
  }
  out.resize(n);
  return out;
}

std::vector<uint8_t> Random(std::size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out(n);
  for (auto& b : out) b = static_cast<uint8_t>(rng());
  return out;
}

}  // namespace

TEST(LzhufCodec, RoundTrips) {
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
  } cases[] = {
      {"one byte", {0x41}},
      {"spaces like the initial window", std::vector<uint8_t>(5000, ' ')},
      {"constant", std::vector<uint8_t>(300000, 0x00)},
      {"text", Text(200000)},
      {"random", Random(100000, 1)},
      {"random small", Random(61, 2)},
      {"text then random", [] {
         auto v = Text(70000);
         auto r = Random(70000, 5);
         v.insert(v.end(), r.begin(), r.end());
         return v;
       }()},
  };
  for (const Case& c : cases) {
    uint32_t compressed = 0;
    EXPECT_EQ(RoundTrip(c.data, &compressed), c.data) << c.name;
    EXPECT_GT(compressed, 4u) << c.name;
  }
}

TEST(LzhufCodec, HeaderAndCompression) {
  const std::vector<uint8_t> same(60, 'x');
  CLzhufCodec enc;
  enc.SetInput(same.data(), 60);
  ASSERT_EQ(enc.Encode(), 1);
  EXPECT_LE(enc.GetOutputLength(), 12u);
  EXPECT_EQ(enc.GetOutput()[0], 60);
  EXPECT_EQ(enc.GetOutput()[1] | enc.GetOutput()[2] | enc.GetOutput()[3], 0);

  uint32_t textSize = 0;
  RoundTrip(Text(100000), &textSize);
  EXPECT_LT(textSize, 40000u);
}

TEST(LzhufCodec, LongTreeRebuildsStayInStep) {
  // Long inputs cross many frequency rebuilds of the Huffman tree on both sides.
  const auto data = Text(3000000);
  EXPECT_EQ(RoundTrip(data), data);
}

TEST(LzhufCodec, EmptyInputIsRefused) {
  CLzhufCodec enc;
  const uint8_t b = 0;
  enc.SetInput(&b, 0);
  EXPECT_EQ(enc.Encode(), 0);
  enc.SetInput(nullptr, 5);
  EXPECT_EQ(enc.Encode(), 0);
}

TEST(LzhufCodec, BadHeadersAreRefusedAndKeepTheOutput) {
  const std::vector<uint8_t> data = Text(1000);
  CLzhufCodec codec;
  codec.SetInput(data.data(), 1000);
  ASSERT_EQ(codec.Encode(), 1);
  const uint32_t kept = codec.GetOutputLength();
  const std::vector<std::vector<uint8_t>> bad = {
      {},
      {0x10, 0x00, 0x00},
      {0x00, 0x00, 0x00, 0x00, 0xAA, 0xBB},
      {0x01, 0x00, 0x00, 0x10, 0xAA, 0xBB},      // 0x10000001
      {0xFF, 0xFF, 0xFF, 0xFF, 0xAA, 0xBB},
      {0x00, 0x00, 0x00, 0x10, 0xAA, 0xBB},      // 0x10000000 from two bytes of stream
  };
  for (const auto& block : bad) {
    codec.SetInput(block.data(), static_cast<uint32_t>(block.size()));
    EXPECT_EQ(codec.Decode(), 0) << block.size();
    EXPECT_EQ(codec.GetOutputLength(), kept);
  }
}

TEST(LzhufCodec, CorruptStreamsStayWithinTheAnnouncedSize) {
  std::mt19937 rng(11);
  for (int i = 0; i < 200; ++i) {
    std::vector<uint8_t> block = Random(4 + rng() % 200, static_cast<uint32_t>(i));
    const uint32_t size = 1 + rng() % 5000;
    for (int k = 0; k < 4; ++k) block[k] = static_cast<uint8_t>(size >> (8 * k));
    CLzhufCodec codec;
    codec.SetInput(block.data(), static_cast<uint32_t>(block.size()));
    if (codec.Decode() == 1) {
      EXPECT_GE(codec.GetOutputLength(), size);
      EXPECT_LE(codec.GetOutputLength(), size + 59);
    }
  }
}

TEST(LzhufCodec, OwnOutputAsInput) {
  const auto data = Text(20000);
  CLzhufCodec codec;
  codec.SetInput(data.data(), static_cast<uint32_t>(data.size()));
  ASSERT_EQ(codec.Encode(), 1);
  codec.SetInput(codec.GetOutput(), codec.GetOutputLength());
  ASSERT_EQ(codec.Decode(), 1);
  EXPECT_EQ(std::vector<uint8_t>(codec.GetOutput(), codec.GetOutput() + codec.GetOutputLength()), data);
  codec.SetInput(codec.GetOutput(), codec.GetOutputLength());
  ASSERT_EQ(codec.Encode(), 1);
  CLzhufCodec check;
  check.SetInput(codec.GetOutput(), codec.GetOutputLength());
  ASSERT_EQ(check.Decode(), 1);
  EXPECT_EQ(std::vector<uint8_t>(check.GetOutput(), check.GetOutput() + check.GetOutputLength()), data);
}

TEST(LzhufCodec, CodecIsReusable) {
  CLzhufCodec codec;
  for (std::size_t n : {50000u, 10u, 70000u}) {
    const auto data = Random(n, static_cast<uint32_t>(n));
    codec.SetInput(data.data(), static_cast<uint32_t>(n));
    ASSERT_EQ(codec.Encode(), 1);
    const std::vector<uint8_t> block(codec.GetOutput(), codec.GetOutput() + codec.GetOutputLength());
    codec.SetInput(block.data(), static_cast<uint32_t>(block.size()));
    ASSERT_EQ(codec.Decode(), 1);
    EXPECT_EQ(std::vector<uint8_t>(codec.GetOutput(), codec.GetOutput() + codec.GetOutputLength()), data);
  }
}
