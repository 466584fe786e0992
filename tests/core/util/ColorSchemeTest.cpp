#include "core/util/ColorScheme.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Path.h"
#include "tests/support/TestEnvironment.h"

namespace {

void WriteLe32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  out.write(b, 4);
}

struct Scheme : ::testing::Test {
  quotarium::test::TempDir dir;
  COLORREF table[kColorSchemeSize] = {};
  int defaults = 0;
  void SetUp() override {
    SetColorSchemeServices({[this] { return dir.str() + "/"; },
                            [this](COLORREF* t) {
                              ++defaults;
                              for (int i = 0; i < 46; ++i) t[i] = 0x111111;
                            }});
    for (COLORREF& c : table) c = 0xABCDEF;
  }
  void TearDown() override { SetColorSchemeServices({}); }
  std::ofstream File() { return std::ofstream(JoinPath(dir.str(), "Sys.color"), std::ios::binary); }
};

TEST_F(Scheme, MarkedFileLoadsAllSixtyFourColours) {
  {
    auto out = File();
    WriteLe32(out, 0x80000000u);
    for (int i = 0; i < 64; ++i) WriteLe32(out, static_cast<std::uint32_t>(0x010203 * i));
  }
  LoadColorScheme("深海蓝", table);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(table[i], static_cast<COLORREF>(0x010203 * i)) << i;
  EXPECT_EQ(defaults, 0);
}

TEST_F(Scheme, OlderFileSetsEntries46And47) {
  {
    auto out = File();
    for (int i = 0; i < 64; ++i) WriteLe32(out, static_cast<std::uint32_t>(i + 1));
  }
  LoadColorScheme("", table);
  EXPECT_EQ(table[0], 1u);
  EXPECT_EQ(table[45], 46u);
  EXPECT_EQ(table[46], 0x202056u);
  EXPECT_EQ(table[47], 0x555501u);
  EXPECT_EQ(table[63], 64u);
}

TEST_F(Scheme, MissingFileTakesTheDefaults) {
  LoadColorScheme("", table);
  EXPECT_EQ(defaults, 1);
  EXPECT_EQ(table[45], 0x111111u);
  EXPECT_EQ(table[46], 0xABCDEFu);  // entries 46-63 stay
}

// Either form cut at every length: the colours whole in the file load, the rest keep what the
// table held; a marked file cut inside its marker reads as the older form.
TEST_F(Scheme, CutFileLoadsOnlyTheWholeColours) {
  for (const bool marked : {true, false}) {
    std::string bytes;
    auto le32 = [&bytes](std::uint32_t v) {
      for (int k = 0; k < 4; ++k) bytes += static_cast<char>(v >> (8 * k));
    };
    if (marked) le32(0x80000000u);
    for (int i = 0; i < 64; ++i) le32(0x01000000u + static_cast<std::uint32_t>(i));
    const std::size_t head = marked ? 4 : 0;
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      File().write(bytes.data(), static_cast<std::streamsize>(cut));
      for (COLORREF& c : table) c = 0xABCDEF;
      LoadColorScheme("", table);
      const bool older = !marked || cut < 4;
      const std::size_t held = older ? cut / 4 : (cut - head) / 4;
      for (std::size_t i = 0; i < 64; ++i) {
        COLORREF want = i < held ? 0x01000000u + static_cast<COLORREF>(i) : 0xABCDEFu;
        if (older && i == 46) want = 0x202056u;
        if (older && i == 47) want = 0x555501u;
        ASSERT_EQ(table[i], want) << "marked " << marked << " cut " << cut << " entry " << i;
      }
    }
  }
  EXPECT_EQ(defaults, 0);
}

TEST(PriceColours, RiseFlatFall) {
  COLORREF* t = GetColorScheme();
  t[kColorRise] = RGB(255, 0, 0);
  t[kColorFlat] = RGB(255, 255, 255);
  t[kColorFall] = RGB(0, 255, 0);
  EXPECT_EQ(PriceColor(10, 9), RGB(255, 0, 0));
  EXPECT_EQ(PriceColor(9, 10), RGB(0, 255, 0));
  EXPECT_EQ(PriceColor(7, 7), RGB(255, 255, 255));
  EXPECT_EQ(PriceColorF(10.0005, 10.0), RGB(255, 255, 255));
  EXPECT_EQ(PriceColorF(10.002, 10.0), RGB(255, 0, 0));
  EXPECT_EQ(PriceColorF(9.998, 10.0), RGB(0, 255, 0));
}

}  // namespace
