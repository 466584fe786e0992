#include "core/util/ShellHelpers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>

#include <fstream>

#include "platform/base/Encoding.h"
#include "platform/ui/Desktop.h"
#include "tests/core/util/DrawHelpersQtApp.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Takes the desktop's place: notes what would have been opened.
struct FakeDesktop {
  FakeDesktop() {
    SetDesktopOpener([this](const std::string& url) {
      opened.emplace_back(QString::fromStdString(url));
      return true;
    });
  }
  ~FakeDesktop() { SetDesktopOpener({}); }
  std::vector<QUrl> opened;
};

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

TEST(OpenDocument, WebAddressesAndDocumentsOnly) {
  FakeDesktop desktop;
  quotarium::test::TempDir dir;
  const std::string page = dir.str() + "/help.htm";
  std::ofstream(page) << "<p>help</p>";
  const std::string program = dir.str() + "/run.sh";
  std::ofstream(program) << "#!/bin/sh\n";
  EXPECT_GT(OpenDocument("https://example.com/news?id=1"), 32);
  EXPECT_GT(OpenDocument(page), 32);
  EXPECT_GT(OpenDocument("file://" + page), 32);
  EXPECT_EQ(OpenDocument(program), 31);                   // not a document type
  EXPECT_EQ(OpenDocument("ftp://example.com/a.htm"), 31);  // another scheme
  EXPECT_EQ(OpenDocument("javascript:alert(1)"), 31);
  EXPECT_EQ(OpenDocument(dir.str() + "/missing.htm"), 2);
  ASSERT_EQ(desktop.opened.size(), 3u);
  EXPECT_EQ(desktop.opened[0].host(), "example.com");
  EXPECT_EQ(desktop.opened[1].toLocalFile().toStdString(), page);
}

TEST(OpenUrlWithPost, NeedsDataAfterTheAddressAndSendsItAsAForm) {
  FakeDesktop desktop;
  EXPECT_FALSE(OpenUrlWithPost("address?"));
  EXPECT_FALSE(OpenUrlWithPost("?x=1"));
  EXPECT_FALSE(OpenUrlWithPost("no-query"));
  EXPECT_FALSE(OpenUrlWithPost("file:///etc/passwd?x=1"));
  EXPECT_TRUE(desktop.opened.empty());
  ASSERT_TRUE(OpenUrlWithPost("https://example.com/login?user=%d6%d0&note=a%22b%3cc"));
  ASSERT_EQ(desktop.opened.size(), 1u);
  QFile file(desktop.opened[0].toLocalFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray html = file.readAll();
  file.remove();
  EXPECT_TRUE(html.contains("method=\"post\""));
  EXPECT_TRUE(html.contains("action=\"https://example.com/login\""));
  EXPECT_TRUE(html.contains("name=\"user\" value=\"\xd6\xd0\""));
  EXPECT_TRUE(html.contains("value=\"a&quot;b&lt;c\""));  // escaped, never markup
}

}  // namespace
