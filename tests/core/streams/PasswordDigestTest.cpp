// Password digests: the tagged key-derivation form, the older bare MD5 form, and refusals.
#include <gtest/gtest.h>

#include "core/streams/PasswordDigest.h"

namespace {

// PBKDF2-HMAC-SHA-256 of "passwd" with the salt "salt", one iteration, 64 key bytes (the
// published test vector), written out by hand in the tagged form.
constexpr const char* kVector =
    "PBKDF2-SHA256$1$73616c74$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
    "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783";

TEST(PasswordDigestTest, TaggedDigestsAreCheckedBySaltAndIterations) {
  EXPECT_TRUE(CheckPasswordDigest("passwd", kVector));
  EXPECT_FALSE(CheckPasswordDigest("passwe", kVector));
  EXPECT_FALSE(CheckPasswordDigest("", kVector));

  const std::string a = MakePasswordDigest("秘密1"), b = MakePasswordDigest("秘密1");
  EXPECT_EQ(a.rfind("PBKDF2-SHA256$100000$", 0), 0u) << a;
  EXPECT_NE(a, b) << "each digest has a salt of its own";
  EXPECT_TRUE(CheckPasswordDigest("秘密1", a));
  EXPECT_TRUE(CheckPasswordDigest("秘密1", b));
  EXPECT_FALSE(CheckPasswordDigest("秘密2", a));
  EXPECT_FALSE(IsLegacyPasswordDigest(a));
  // The empty password is a password like any other.
  const std::string empty = MakePasswordDigest("");
  EXPECT_TRUE(CheckPasswordDigest("", empty));
  EXPECT_FALSE(CheckPasswordDigest(" ", empty));
}

TEST(PasswordDigestTest, OlderMd5DigestsStillOpenAndAreRenewed) {
  const std::string md5 = "900150983cd24fb0d6963f7d28e17f72";  // MD5 of "abc"
  EXPECT_TRUE(IsLegacyPasswordDigest(md5));
  EXPECT_TRUE(CheckPasswordDigest("abc", md5));
  EXPECT_TRUE(CheckPasswordDigest("abc", "900150983CD24FB0D6963F7D28E17F72"));
  EXPECT_FALSE(CheckPasswordDigest("abd", md5));

  const std::string renewed = RenewPasswordDigest("abc", md5);
  EXPECT_FALSE(IsLegacyPasswordDigest(renewed));
  EXPECT_TRUE(CheckPasswordDigest("abc", renewed));
  EXPECT_EQ(RenewPasswordDigest("abc", renewed), renewed) << "a tagged digest is kept";
}

TEST(PasswordDigestTest, MalformedDigestsNeverMatch) {
  for (const char* digest :
       {"", "abc", "900150983cd24fb0d6963f7d28e17f7", "900150983cd24fb0d6963f7d28e17f7g", "PBKDF2-SHA256$0$73616c74$55ac",
        "PBKDF2-SHA256$1$$55ac", "PBKDF2-SHA256$1$73616c74$", "PBKDF2-SHA256$1$7361$6c74$55ac", "PBKDF2-SHA256$x$73$55",
        "PBKDF2-SHA1$1$73616c74$55ac", "PBKDF2-SHA256$99999999999$73616c74$55ac"}) {
    EXPECT_FALSE(CheckPasswordDigest("", digest)) << digest;
    EXPECT_FALSE(CheckPasswordDigest("passwd", digest)) << digest;
  }
}

}  // namespace
