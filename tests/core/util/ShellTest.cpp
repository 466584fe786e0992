/*
 * Checks that UrlEncode works on bytes, writing a space as a plus sign and escapes in lower-case
 * hex, so Chinese text is converted to GBK first.
 */
#include "core/util/ShellHelpers.h"

#include <gtest/gtest.h>

#include "platform/base/Encoding.h"

namespace {

TEST(UrlEncode, Cases) {
  EXPECT_EQ(UrlEncode("a b"), "a+b");
  EXPECT_EQ(UrlEncode("x=1&y"), "x%3d1%26y");
  EXPECT_EQ(UrlEncode("\n"), "%0a");
  EXPECT_EQ(UrlEncode(Utf8ToGbk("中")), "%d6%d0");
  EXPECT_EQ(UrlEncode("A-z.0~!'()*"), "A-z.0~!'()*");
}

TEST(Digests, Md5HexAndCodePage) {
  EXPECT_EQ(MD5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Utf8ToAnsiString("中"), "\xd6\xd0");
}

}  // namespace
