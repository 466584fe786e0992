// The memcached client against a real memcached: the behaviours, the gets and their failures,
// the text conversion.
#include <gtest/gtest.h>

#include <fstream>

#include "core/util/Log.h"
#include "net/analysis/MyCache.h"
#include "platform/sys/Folders.h"
#include "tests/net/analysis/AnalysisFixture.h"

namespace {

using MyCacheTest = AnalysisFixture;

TEST_F(MyCacheTest, EveryGetIsAnsweredWithTheBehavioursSetNoReplyAmongThem) {
  MyCache client;
  ASSERT_EQ(client.AddServers({server.Address()}), 0);  // every behaviour taken
  ASSERT_TRUE(server.Set("costock600000", "{\"root\":[]}"));
  const std::uint64_t before = server.Gets();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(client.get("costock600000"), "{\"root\":[]}");
    EXPECT_EQ(client.get("missing"), "");
  }
  // The server counts a get whether or not the key exists: three rounds of two make 6, of which
  // only the stored key's 3 are hits. Hits is compared without a starting value, so no earlier get
  // here may hit.
  EXPECT_EQ(server.Gets() - before, 6u);
  EXPECT_EQ(server.Hits(), 3u);
}

TEST_F(MyCacheTest, TheValueEndsAtItsFirstZeroByteAndAnEmptyKeyAsksNothing) {
  MyCache client;
  client.AddServers({server.Address()});
  // The length 5 is needed; without it the string would end at the zero byte and "cd" would never
  // reach the server.
  ASSERT_TRUE(server.Set("k", std::string("ab\0cd", 5)));
  // Called for its side effect: it moves the baseline, so the later count covers just the two gets
  // below.
  NewGets();
  EXPECT_EQ(client.get("k"), "ab");
  EXPECT_EQ(client.get(""), "");
  EXPECT_EQ(NewGets(), 1u);
}

TEST_F(MyCacheTest, WithoutServersEveryFetchIsEmptyAtOnceAndNothingIsLogged) {
  SetProgramFolder(dir.str());
  const std::string log = (dir.path() / "ZtLog.txt").string();
  std::ofstream{log};
  ASSERT_EQ(GetLogFile().Open(), 1);
  MyCache client;
  EXPECT_EQ(client.AddServers({}), -9);
  // The key does exist on the fixture's server, so the empty answer below can only come from the
  // client having no server.
  ASSERT_TRUE(server.Set("k", "v"));
  NewGets();
  EXPECT_EQ(FetchCacheItem(client, "k", true), "");
  EXPECT_EQ(NewGets(), 0u);
  GetLogFile().Close();
  SetProgramFolder("");
  EXPECT_EQ(quotarium::test::ReadFileBytes(log), "");
}

TEST_F(MyCacheTest, AServerThatIsGoneGivesEmptyValues) {
  MyCache client;
  std::uint16_t closed = 0;
  {
    // The inner scope ends this server before the client connects, leaving a port number that was
    // just in use and is now closed.
    quotarium::test::MemcachedServer gone;
    closed = gone.Port();
  }
  client.AddServers({"127.0.0.1:" + std::to_string(closed)});
  EXPECT_EQ(client.get("k"), "");
}

TEST_F(MyCacheTest, ConvertedTextStaysUtf8WithInvalidBytesReplaced) {
  MyCache client;
  client.AddServers({server.Address()});
  struct Case {
    std::string stored, converted;
  };
  // Each byte that cannot belong to a character gives its own U+FFFD, while a valid but unfinished
  // start gives one for the whole: E4 B8 gives one, C0 AF two, ED A0 80 three. The literal "a\xFF"
  // is split from "b" because b is a hex digit and would join the escape.
  const Case cases[] = {
      {"中文", "中文"},
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"\xE4\xB8", "\xEF\xBF\xBD"},                              // a character cut short
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong form
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(server.Set("text", c.stored));
    EXPECT_EQ(FetchCacheItem(client, "text", true), c.converted);
    EXPECT_EQ(FetchCacheItem(client, "text", false), c.stored);
  }
}

}  // namespace
