#include "core/streams/TextHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "platform/base/Encoding.h"

using Lines = std::vector<std::string>;

TEST(TextHelpers, NumberText) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {{3.0, "3"}, {2.5, "2.5"}, {2.25, "2.25"}, {-1.0, "-1"}, {0.0, "0"}, {-0.5, "-0.5"}, {1.234, "1.23"}};
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.in), c.out) << c.in;
}

TEST(TextHelpers, FormatScaledInt64) {
  struct Case {
    int64_t value, divisor;
    const char* out;
  } cases[] = {{12345, 1000, "12.345"}, {12340, 1000, "12.34"}, {12300, 1000, "12.3"}, {12000, 1000, "12"},
               {-12345, 1000, "-12.345"}, {0, 1000, "0"},        {5, 0, ""},              {5, 1000, "0.005"},
               {1050, 100, "10.5"},      {7, 1, "7"},           {INT64_MIN, 10, "-922337203685477580.8"}};
  for (const Case& c : cases) EXPECT_EQ(FormatScaledInt64(c.value, c.divisor), c.out) << c.value;
}

TEST(TextHelpers, FormatAmount) {
  struct Case {
    double value;
    int mode;
    const char* sign;
    const char* text;
  } cases[] = {{123456789, 0, "", "1.2亿"}, {-56789, 0, "-", "5.7万"}, {12.34, 2, "", "12.3%"},
               {9999, 1, "", "9999.0"},    {-0.5, 0, "-", "0.5"}};
  for (const Case& c : cases) {
    std::string sign = "x", text;
    FormatAmount(c.value, sign, text, c.mode);
    EXPECT_EQ(sign, c.sign);
    EXPECT_EQ(text, c.text);
  }
}

TEST(TextHelpers, ThousandsAndPadding) {
  EXPECT_EQ(AddThousandsSeparators("-1234567.89"), "-1,234,567.89");
  EXPECT_EQ(AddThousandsSeparators("-123456"), "-123,456");
  EXPECT_EQ(AddThousandsSeparators("+1000"), "+1,000");
  EXPECT_EQ(AddThousandsSeparators("999"), "999");
  EXPECT_EQ(AddThousandsSeparators("12345.6789"), "12,345.6789");
  EXPECT_EQ(PadLeft("ab", 5), "   ab");
  EXPECT_EQ(PadLeft("沪A", 5), "  沪A");
  EXPECT_EQ(PadLeft("abcdef", 3), "abcdef");
}

TEST(TextHelpers, FixedFields) {
  EXPECT_EQ(FixedToString("AB      ", 8), "AB");
  EXPECT_EQ(FixedToString("AB\0CD   ", 8), "AB");
  const std::string gbk = Utf8ToGbk("浦发银行");
  ASSERT_EQ(gbk.size(), 8u);
  EXPECT_EQ(FixedToString(gbk.data(), 8), "浦发银行");
  EXPECT_EQ(FixedToString(gbk.data(), 7), "浦发银");  // ends in a lone lead byte
  const std::string blankAfterLead = gbk.substr(0, 3) + "  ";
  EXPECT_EQ(FixedToString(blankAfterLead.data(), 5), "浦");

  char field[8];
  EXPECT_EQ(StringToFixed(field, "AB", 8), 8);
  EXPECT_EQ(std::string(field, 8), "AB      ");
  EXPECT_EQ(StringToFixed(field, "浦发银行X", 7), 7);
  EXPECT_EQ(std::string(field, 7), gbk.substr(0, 6) + " ");
  EXPECT_EQ(FixedToString(field, 7), "浦发银");
  std::string text = "old";
  AssignFixedString(text, field, 7);
  EXPECT_EQ(text, "浦发银");
}

TEST(TextHelpers, FileStrings) {
  std::stringstream file;
  WriteFileString(file, "沪A");
  WriteFileString(file, "");
  WriteFileString(file, std::string(40000, 'x'));
  const std::string bytes = file.str();
  EXPECT_EQ(bytes.substr(0, 5), std::string("\x03\x00\xBB\xA6" "A", 5));
  EXPECT_EQ(bytes.substr(5, 2), std::string("\0\0", 2));
  EXPECT_EQ(bytes.size(), 7u + 2 + 32767);
  EXPECT_EQ(ReadFileString(file), "沪A");
  EXPECT_EQ(ReadFileString(file), "");
  EXPECT_EQ(ReadFileString(file).size(), 32767u);
  EXPECT_EQ(ReadFileString(file), "");

  std::stringstream negative(std::string("\xFF\xFF" "abc", 5));
  EXPECT_EQ(ReadFileString(negative), "");
  std::stringstream truncated(std::string("\x05\x00" "ab", 4));
  EXPECT_EQ(ReadFileString(truncated), "ab");
}

TEST(TextHelpers, WrapText) {
  Lines lines;
  WrapText("abcdefgh", lines, 3, 0, false);
  EXPECT_EQ(lines, (Lines{"abcd", "efgh", ""}));

  lines.clear();
  WrapText("abcd汉字", lines, 4, 0, false);
  EXPECT_EQ(lines, (Lines{"abcd", "汉字"}));

  lines.clear();
  WrapText("abc汉字", lines, 4, 0, false);
  EXPECT_EQ(lines, (Lines{"abc汉", "字"}));

  lines = {"x"};
  WrapText("ab\r\ncd", lines, 10, 0, true);
  EXPECT_EQ(lines, (Lines{"xab", "", "cd"}));

  lines.clear();
  WrapText("abcdefghijkl", lines, 1, 2, false);
  EXPECT_EQ(lines, (Lines{"ab", "cd", ""}));
}

TEST(TextHelpers, CleanNewsText) {
  Lines lines = {"stale"};
  CleanNewsText(lines, "第一行\r\n\r\n第二行\tX\n", 80);
  EXPECT_EQ(lines, (Lines{"第一行", "第二行    X", ""}));

  CleanNewsText(lines, "正文手机短信包月订制服务广告内容──────────尾", 80);
  EXPECT_EQ(lines, (Lines{"正文──────────尾"}));
  CleanNewsText(lines, "正文手机短信包月订制服务广告内容", 80);
  EXPECT_EQ(lines, (Lines{"正文"}));

  CleanNewsText(lines, "abcdef", 2);
  EXPECT_EQ(lines, (Lines{"abc", "def"}));
  CleanNewsText(lines, "ab汉字", 2);
  EXPECT_EQ(lines, (Lines{"ab汉", "字"}));
  EXPECT_EQ(Utf8ToGbk("─"), "\xA9\xA4");
}
