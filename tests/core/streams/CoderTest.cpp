#include "core/streams/Coder.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Coder, DesKnownBlockBothWays) {
  const uint8_t key[8] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
  const uint8_t plain[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  const uint8_t expected[8] = {0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05};
  uint8_t out[8];
  CDESCoder::EnCodeDES(plain, key, out, 1);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 8), std::vector<uint8_t>(expected, expected + 8));
  uint8_t back[8];
  CDESCoder::EnCodeDES(out, key, back, 0);
  EXPECT_EQ(std::vector<uint8_t>(back, back + 8), std::vector<uint8_t>(plain, plain + 8));
}

TEST(Coder, Md5TextAndRaw) {
  EXPECT_EQ(CMD5Coder::EncodeMD5("", 0), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(CMD5Coder::EncodeMD5("abc", 3), "900150983cd24fb0d6963f7d28e17f72");
  uint8_t raw[16];
  CMD5Coder::EncodeMD5Raw("abc", 3, raw);
  EXPECT_EQ(raw[0], 0x90);
  EXPECT_EQ(raw[15], 0x72);
}
