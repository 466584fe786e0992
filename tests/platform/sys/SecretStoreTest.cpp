/*
 * Checks that a protected secret comes back unchanged, that its key file is private, and that
 * altered blobs are refused.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "platform/sys/SecretStore.h"

TEST(SecretStore, RoundTripWithAPrivateKeyFile) {
  auto blob = ProtectData("代理密码 p@ss");
  ASSERT_TRUE(blob.has_value());
  EXPECT_EQ(blob->find("p@ss"), std::string::npos) << "the secret is not stored in the clear";
  EXPECT_EQ(UnprotectData(*blob), std::optional<std::string>("代理密码 p@ss"));
  EXPECT_NE(ProtectData("代理密码 p@ss"), blob) << "each blob has its own nonce";
  // An empty secret returns as an empty string, distinct from the nullopt of a refused blob.
  EXPECT_EQ(UnprotectData(*ProtectData("")), std::optional<std::string>(""));

  struct stat st {};
  std::string keyPath = JoinPath(GetConfigFolder(), "secret.key");
  ASSERT_EQ(stat(keyPath.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);
}

TEST(SecretStore, ChangedOrShortBlobsAreRefused) {
  std::string blob = *ProtectData("secret");
  for (std::size_t i = 0; i < blob.size(); ++i) {
    std::string bad = blob;
    // Flips the lowest bit of one byte at a time, so that no position in the blob can change
    // unnoticed.
    bad[i] = static_cast<char>(bad[i] ^ 0x01);
    EXPECT_FALSE(UnprotectData(bad).has_value()) << "byte " << i;
  }
  EXPECT_FALSE(UnprotectData(blob.substr(0, blob.size() - 1)).has_value());
  EXPECT_FALSE(UnprotectData("").has_value());
}
