#include "platform/base/Encoding.h"

#include <gtest/gtest.h>

TEST(Encoding, GbkRoundTripKeepsByteCounts) {
  const std::string text = "沪A股";
  const std::string gbk = Utf8ToGbk(text);
  EXPECT_EQ(gbk, std::string("\xBB\xA6" "A" "\xB9\xC9"));
  EXPECT_EQ(GbkLength(text), 5u);
  EXPECT_EQ(GbkToUtf8(gbk), text);
}

TEST(Encoding, AsciiPassesThrough) {
  EXPECT_EQ(Utf8ToGbk("abc 123"), "abc 123");
  EXPECT_EQ(GbkToUtf8("abc 123"), "abc 123");
  EXPECT_EQ(GbkLength(""), 0u);
}

TEST(Encoding, InvalidGbkBytesBecomeReplacementCharacters) {
  // A lead byte with nothing after it, and a lead byte followed by a byte no trail may be.
  EXPECT_EQ(GbkToUtf8("a\xB0"), "a\xEF\xBF\xBD");
  const std::string out = GbkToUtf8("\xFF" "b");
  EXPECT_NE(out.find("b"), std::string::npos);
  EXPECT_NE(out.find("\xEF\xBF\xBD"), std::string::npos);
}

TEST(Encoding, InvalidUtf8NeverCrashes) {
  const std::string out = Utf8ToGbk("x\xC3");
  EXPECT_EQ(out.substr(0, 1), "x");
  EXPECT_FALSE(out.empty());
}
