#include "net/login/WebLogin.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Accounts = std::vector<std::pair<std::string, std::string>>;

Accounts Parse(std::string_view answer) {
  Accounts found;
  const int n = ParseAccountAnswer(answer, [&](const std::string& u, const std::string& p) { found.emplace_back(u, p); });
  EXPECT_EQ(n, static_cast<int>(found.size()));
  return found;
}

TEST(WebLogin, AccountAnswerLines) {
  // "result", two characters, then "user~password'": both stored without the apostrophe.
  EXPECT_EQ(Parse("var x = {result:'zhang~s3cret'};\r\n"), (Accounts{{"zhang", "s3cret"}}));
  // Two lines: both handed on, in order (the later one is kept by the caller).
  EXPECT_EQ(Parse("result='a~1'\nnoise\nresult='b~2'\n"), (Accounts{{"a", "1"}, {"b", "2"}}));
  // Without "~" the whole text is the password; without "'" the line is passed over.
  EXPECT_EQ(Parse("result='onlypass'\nresult='no~quote\n"), (Accounts{{"", "onlypass"}}));
  // The password keeps a second "~"; a line too short after "result" is passed over.
  EXPECT_EQ(Parse("xxresult=\"u~p~q'\nresult'"), (Accounts{{"u", "p~q"}}));
  EXPECT_TRUE(Parse("").empty());
}

TEST(WebLogin, AddressesAndCase) {
  struct Case {
    const char* address;
    bool allowed;
  };
  for (const Case& c : {Case{"https://partner.example/kvox/?_c=user", true}, Case{"HTTPS://partner.example/", true},
                        Case{"http://127.0.0.1:17812/stock/sother/kvoxLogin.html", true},
                        Case{"http://localhost/x", true}, Case{"http://[::1]:80/", true},
                        Case{"http://partner.example/kvox/", false}, Case{"http://127.0.0.1.evil.example/", false},
                        Case{"http://127.0.0.1@evil.example/", false}, Case{"ftp://127.0.0.1/", false},
                        Case{"file:///etc/passwd", false}, Case{"", false}, Case{"http://128.0.0.1/", false}})
    EXPECT_EQ(IsAllowedLoginAddress(c.address), c.allowed) << c.address;
  const char* account = "https://p.example/kvox/?_c=user&_a=getUserInfo";
  EXPECT_TRUE(IsAccountAddress(account, account));
  EXPECT_FALSE(IsAccountAddress("https://p.example/kvox/?_c=User&_a=getUserInfo", account));
  EXPECT_FALSE(IsAccountAddress("", ""));
}

}  // namespace
