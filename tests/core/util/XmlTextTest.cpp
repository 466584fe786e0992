#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/util/XmlText.h"

// The text ends after a lead byte, inside a buffer that goes on with what would close the
// document: the parse sees the text alone, for each length of lead.
TEST(XmlText, ATextCutAfterALeadByteIsReadAloneAndWhole) {
  for (const char* lead : {"\xc6", "\xe6", "\xf0"}) {
    const std::string text = std::string("<a><b>x") + lead;
    const std::string buffer = text + std::string(3, '\0') + "<c>past</c></b></a>";
    TiXmlDocument doc;
    EXPECT_FALSE(ParseXmlText(doc, std::string_view(buffer).substr(0, text.size()), TIXML_ENCODING_UTF8)) << lead;
  }
  TiXmlDocument doc;
  ASSERT_TRUE(ParseXmlText(doc, "<a><b c=\"1\">文字</b></a>trailing", TIXML_ENCODING_UTF8));
  EXPECT_STREQ(doc.RootElement()->FirstChildElement("b")->GetText(), "文字");
  EXPECT_FALSE(ParseXmlText(doc, "", TIXML_ENCODING_UTF8));
}
