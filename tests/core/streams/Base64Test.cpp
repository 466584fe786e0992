#include "core/streams/Base64.h"

#include <gtest/gtest.h>

namespace {

std::span<const uint8_t> Span(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

std::string Text(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

}  // namespace

TEST(Base64, Encoding) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {{"abc", "YWJj"}, {"ab", "YWI="}, {"a", "YQ=="}, {"", ""}, {"abcabc", "YWJjYWJj"},
               {"user:pass", "dXNlcjpwYXNz"}, {std::string("\xFF\xFE\x00", 3), "//4A"}};
  for (const Case& c : cases) {
    std::string text = "junk";
    EXPECT_EQ(CBase64::EncodeToString(Span(c.in), text), 1);
    EXPECT_EQ(text, c.out);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(CBase64::EncodeToBytes(Span(c.in), bytes), 1);
    EXPECT_EQ(Text(bytes), c.out);
  }
}

TEST(Base64, TextFormBreaksLinesAfter72Characters) {
  const std::string in54(54, 'x');
  const std::string in108(108, 'x');
  std::string text;
  CBase64::EncodeToString(Span(in54), text);
  ASSERT_EQ(text.size(), 74u);
  EXPECT_EQ(text.substr(72), "\r\n");
  CBase64::EncodeToString(Span(in108), text);
  ASSERT_EQ(text.size(), 148u);
  EXPECT_EQ(text.substr(72, 2), "\r\n");
  EXPECT_EQ(text.substr(146), "\r\n");
  std::vector<uint8_t> bytes;
  CBase64::EncodeToBytes(Span(in108), bytes);
  EXPECT_EQ(bytes.size(), 144u);
  std::vector<uint8_t> back;
  EXPECT_EQ(CBase64::DecodeBytes(bytes, back), 0);
  EXPECT_EQ(Text(back), in108);
}

TEST(Base64, Decoding) {
  struct Case {
    std::string in;
    int result;
    std::string out;
  } cases[] = {
      {"YWJj=", 1, "abc"},     {"YWJj", 0, "abc"},      {"YW Jj\r\n=", 1, "abc"}, {"YWJj\r\n", 0, ""},
      {"YW*j=", 0, ""},        {"YQ==", 1, "a"},        {"YWI=", 1, "ab"},        {"YWJjY=", 1, "abc"},
      {"=YWJj", 1, ""},        {"YWJjYW", 0, ""},       {"", 0, ""},              {"YQ==garbage*", 1, "a"},
      {"\tYWJj", 0, "abc"},    {"dXNlcjpwYXNz", 0, "user:pass"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out = {1, 2, 3};
    EXPECT_EQ(CBase64::DecodeString(c.in, out), c.result) << c.in;
    EXPECT_EQ(Text(out), c.out) << c.in;
    std::vector<uint8_t> fromBytes;
    EXPECT_EQ(CBase64::DecodeBytes(Span(c.in), fromBytes), c.result) << c.in;
    EXPECT_EQ(fromBytes, out);
  }
}
