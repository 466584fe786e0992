// The cache server list: the INI reader of qshost.ini and the servers it names.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "net/analysis/CacheHosts.h"
#include "net/analysis/IniReader.h"
#include "net/analysis/MyCache.h"
#include "net/analysis/SddCache.h"
#include "tests/support/TestEnvironment.h"

namespace {

IniFile Parsed(const std::string& text) {
  IniFile ini;
  std::istringstream in(text);
  ini.Parse(in, false);
  return ini;
}

TEST(IniReaderTest, NamesIgnoreCaseAndBlanksValuesKeepTheirs) {
  const IniFile ini = Parsed("[host]\r\nqscount=2\r\nQSIP1 = cache1\r\n  QSPort1=11211 \r\n");
  EXPECT_EQ(ini.GetValue("Host", "QSCount"), "2");
  EXPECT_EQ(ini.GetValue(" HOST\t", "qsCOUNT "), "2");
  // Everything after the first "=", blanks and all; only the line end goes.
  EXPECT_EQ(ini.GetValue("Host", "QSIP1"), " cache1");
  EXPECT_EQ(ini.GetValue("Host", "QSPort1"), "11211 ");
  EXPECT_EQ(ini.GetValue("Host", "QSIP2"), "");
  EXPECT_EQ(ini.GetValue("Other", "QSIP1"), "");
}

TEST(IniReaderTest, SectionHeadersCommentsAndLinesOutsideASection) {
  const IniFile ini = Parsed(
      "before=1\n"
      "[ Host ]\n"
      "a=1\n"
      "=skipped\n"
      "; a comment without an equals sign\n"
      "\t\n"
      "[Host] \t\n"
      "b=2=3\n"
      "a=again\n"
      "[Empty]\n");
  EXPECT_EQ(ini.GetValue("Host", "a"), "again");  // a later line replaces the value
  EXPECT_EQ(ini.GetValue("Host", "b"), "2=3");    // the repeated header continues the section
  EXPECT_EQ(ini.FindSection("host")->KeyCount(), 2u);
  EXPECT_EQ(ini.GetValue("", "before"), "");  // key lines before any section are dropped
  EXPECT_NE(ini.FindSection("Empty"), nullptr);
}

TEST(IniReaderTest, AFileThatCannotBeOpenedChangesNothingAndMergeKeepsWhatWasRead) {
  quotarium::test::TempDir dir;
  IniFile ini;
  std::istringstream in("[A]\nx=1\n");
  ini.Parse(in, false);
  EXPECT_FALSE(ini.Load((dir.path() / "missing.ini").string(), false));
  EXPECT_EQ(ini.GetValue("A", "x"), "1");
  const std::string path = (dir.path() / "b.ini").string();
  std::ofstream(path) << "[B]\ny=2\n";
  ASSERT_TRUE(ini.Load(path, true));
  EXPECT_EQ(ini.GetValue("A", "x"), "1");
  ASSERT_TRUE(ini.Load(path, false));
  EXPECT_EQ(ini.GetValue("A", "x"), "");
  EXPECT_EQ(ini.GetValue("B", "y"), "2");
}

TEST(CacheHostsTest, ServersFromTheHostSection) {
  quotarium::test::TempDir dir;
  const std::string path = (dir.path() / "qshost.ini").string();
  struct Case {
    const char* text;
    std::vector<std::string> servers;
  };
  const Case cases[] = {
      {"[Host]\nQSCount=2\nQSIP1= cache1\nQSPort1=11211\nQSIP2=10.0.0.2\nQSPort2=0x10\n",
       {" cache1:11211", "10.0.0.2:0"}},
      // The third server has no address: the colon and its port alone.
      {"[host]\nqscount=3\nQSIP1=a\nQSPort1=1\nQSIP2=b\nQSPort2=2\nQSPort3=3\n", {"a:1", "b:2", ":3"}},
      {"[Host]\nQSCount=0\nQSIP1=a\nQSPort1=1\n", {}},
      {"[Host]\nQSCount=-4\n", {}},
      {"[Host]\nQSIP1=a\n", {}},
      {"", {}},
      // A count far past the servers the section names stops at what it could name.
      {"[Host]\nQSCount=2000000000\nQSIP1=a\nQSPort1=7\n", {"a:7", ":0", ":0"}},
  };
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::trunc) << c.text;
    EXPECT_EQ(LoadCacheHosts(path), c.servers) << c.text;
  }
  EXPECT_EQ(LoadCacheHosts((dir.path() / "none.ini").string()), std::vector<std::string>{});
}

TEST(SplitFieldTest, FieldsBetweenSeparators) {
  EXPECT_EQ(SplitField("a:11211", ":", 1), "11211");
  EXPECT_EQ(SplitField("a:11211", ":", 0), "a");
  EXPECT_EQ(SplitField("a", ":", 1), "a");  // no separator: the whole text at every index
  EXPECT_EQ(SplitField("a:b", ":", 2), "");
  EXPECT_EQ(SplitField("a::b", ":", 1), "");
  EXPECT_EQ(SplitField("a::b", ":", 2), "b");
  EXPECT_EQ(SplitField(":3", ":", 0), "");
}

}  // namespace
