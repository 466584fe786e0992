#include "net/protocol/ProxySettings.h"

#include <gtest/gtest.h>

#include "platform/sys/Profile.h"

namespace {

TEST(ProxySettingsTest, ReadsSocketSectionWithProtectedPassword) {
  WriteProfileInt("Socket", "UseProxy", 1);
  WriteProfileString("Socket", "ProxyAddress", "proxy.example");
  WriteProfileInt("Socket", "ProxyPort", 3128);
  WriteProfileString("Socket", "ProxyName", "alice");
  const std::string stored = StoreProxyPassword("s3cret");
  EXPECT_NE(stored, "s3cret");
  EXPECT_EQ(stored.find("s3cret"), std::string::npos);
  WriteProfileString("Socket", "ProxyPassword", stored);
  WriteProfileInt("Socket", "L2ProxyType", kProxyTypeSocks5);
  ReadProxySettings();
  const CProxySettings& s = ProxySettings();
  EXPECT_TRUE(s.useProxy);
  EXPECT_EQ(s.address, "proxy.example");
  EXPECT_EQ(s.port, 3128);
  EXPECT_EQ(s.password, "s3cret");
  EXPECT_EQ(s.Kind(), kProxySocks5User);
}

TEST(ProxySettingsTest, DefaultsAndPasswordsStoredInClear) {
  SetProfileKey("proxy-defaults");
  ReadProxySettings();
  EXPECT_FALSE(ProxySettings().useProxy);
  EXPECT_EQ(ProxySettings().port, 1080);
  EXPECT_EQ(ProxySettings().Kind(), kProxyHttp);
  EXPECT_EQ(ReadStoredProxyPassword("plain"), "plain");
  EXPECT_EQ(ReadStoredProxyPassword("YWJjZA=="), "YWJjZA==");  // Base64, but not a protected blob
  EXPECT_EQ(ReadStoredProxyPassword(""), "");
  EXPECT_EQ(StoreProxyPassword(""), "");
}

}  // namespace
