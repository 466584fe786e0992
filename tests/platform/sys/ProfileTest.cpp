/*
 * Checks the standard folders, the program's profile, private INI files and the number parser
 * behind them. The profile key and the folder overrides are state shared by the whole process, so
 * tests that change them put them back at the end. Setting the key again also drops what is held
 * in memory, which is how a test proves that a value reached the disk. The private profile calls
 * take a path instead and work on files in a TempDir.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/base/AtomicFile.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Profile.h"
#include "tests/support/TestEnvironment.h"

using quotarium::test::TempDir;

TEST(Folders, DefaultsFollowTheUserFolders) {
  // Both variables must be set, as a std::string cannot be made from the null that getenv returns
  // otherwise.
  std::string config = std::getenv("XDG_CONFIG_HOME");
  std::string data = std::getenv("XDG_DATA_HOME");
  EXPECT_EQ(GetConfigFolder(), config + "/ztBourseX/");
  EXPECT_EQ(GetDefaultDataFolder(), data + "/ztBourseX/");
  EXPECT_EQ(GetProgramFolder(), data + "/ztBourseX/");
  SetProgramFolder("/tmp/prog");
  // A trailing backslash is turned into a slash, and a missing one is added, so names can be
  // appended directly.
  SetSharedFolder("/tmp/share\\");
  EXPECT_EQ(GetProgramFolder(), "/tmp/prog/");
  EXPECT_EQ(GetSharedFolder(), "/tmp/share/");
  // An empty name removes the override, and the default applies again.
  SetProgramFolder("");
  SetSharedFolder("");
  EXPECT_EQ(GetSharedFolder(), data + "/ztBourseX/");
}

TEST(Profile, ValuesSurviveARestart) {
  SetProfileKey("ztBourseX");
  EXPECT_EQ(GetProfileInt("System", "MultiMin", 5), 5);
  EXPECT_EQ(GetProfileString("L2LB", "Host", "none"), "none");
  ASSERT_TRUE(WriteProfileInt("System", "MultiMin", -3));
  ASSERT_TRUE(WriteProfileString("L2LB", "Host", "行情主站 1"));
  ASSERT_TRUE(WriteProfileString("System", "Path", "/data/ztBourseX/"));

  SetProfileKey("ztBourseX");  // reads the file anew, as a new process would
  // Section and key are found whatever their case.
  EXPECT_EQ(GetProfileInt("system", "multimin", 5), -3);
  EXPECT_EQ(GetProfileString("L2LB", "Host"), "行情主站 1");
  EXPECT_EQ(GetProfileString("System", "Path"), "/data/ztBourseX/");
  EXPECT_TRUE(FileExists(GetConfigFolder() + "ztBourseX.ini"));

  SetProfileKey("Other");  // another key, another file
  EXPECT_EQ(GetProfileInt("System", "MultiMin", 7), 7);
  // Later tests in the process would otherwise read and write under the key "Other".
  SetProfileKey("ztBourseX");
}

TEST(Profile, AValueTheFileHoldsIsNotWrittenAgain) {
  SetProfileKey("ProfileRewrite");
  ASSERT_TRUE(WriteProfileString("Proxy", "Host", "10.0.0.1"));
  const std::filesystem::path file = GetConfigFolder() + "ProfileRewrite.ini";
  // Set back a whole day, so that any write shows in the file time however coarse the file
  // system's clock is.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
  std::filesystem::last_write_time(file, old);
  ASSERT_TRUE(WriteProfileString("Proxy", "Host", "10.0.0.1"));
  EXPECT_EQ(std::filesystem::last_write_time(file), old) << "the same value again leaves the file alone";
  ASSERT_TRUE(WriteProfileInt("Proxy", "Host", 0));
  EXPECT_NE(std::filesystem::last_write_time(file), old) << "a changed value is written";
  SetProfileKey("ProfileRewrite");
  EXPECT_EQ(GetProfileInt("Proxy", "Host", 9), 0);
  SetProfileKey("ztBourseX");
}

TEST(PrivateProfile, GbkFileReadWriteAndRemove) {
  TempDir dir;
  std::string path = JoinPath(dir.str(), "theme.ini");
  // Covers what hand-edited files contain: a comment, an indented key, blanks around the equals
  // sign, a quoted value and a blank line between sections.
  std::string text = "; 主题\r\n[Color]\r\n  Rise = 255 \r\nName=\"沪A股\"\r\n\r\n[Font]\r\nFace=宋体\r\n";
  ASSERT_TRUE(SaveFileAtomically(path, Utf8ToGbk(text)));

  EXPECT_EQ(GetPrivateProfileString("color", "NAME", "", path), "沪A股");
  EXPECT_EQ(GetPrivateProfileInt("Color", "Rise", 0, path), 255);
  EXPECT_EQ(GetPrivateProfileInt("Color", "Missing", 9, path), 9);
  EXPECT_EQ(GetPrivateProfileInt("Font", "Face", 9, path), 0) << "a text that is no number reads as 0";
  // The file itself is also found whatever the case of its name.
  EXPECT_EQ(GetPrivateProfileString("Font", "Face", "", JoinPath(dir.str(), "THEME.INI")), "宋体");
  EXPECT_EQ(GetPrivateProfileString("Font", "Size", "12", JoinPath(dir.str(), "nofile.ini")), "12");

  ASSERT_TRUE(WritePrivateProfileString("Color", "Fall", "0x00FF00", path));
  ASSERT_TRUE(WritePrivateProfileString("新段", "名称", "深证创业板", path));
  EXPECT_EQ(GetPrivateProfileInt("Color", "Fall", 0, path), 0xFF00);
  EXPECT_EQ(GetPrivateProfileString("新段", "名称", "", path), "深证创业板");

  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, &bytes));
  std::string utf8 = GbkToUtf8(bytes);
  EXPECT_NE(utf8.find("; 主题"), std::string::npos) << "comments stay";
  EXPECT_NE(bytes.find(Utf8ToGbk("深证创业板")), std::string::npos) << "the file is GBK";
  EXPECT_LT(utf8.find("Fall=0x00FF00"), utf8.find("[Font]")) << "new keys join their section";

  // A null value removes the key; a null key, as in the Font call below, removes the section with
  // its keys.
  ASSERT_TRUE(WritePrivateProfileString("Color", "Rise", nullptr, path));
  EXPECT_EQ(GetPrivateProfileString("Color", "Rise", "gone", path), "gone");
  ASSERT_TRUE(WritePrivateProfileString("Font", nullptr, nullptr, path));
  EXPECT_EQ(GetPrivateProfileSectionNames(path), (std::vector<std::string>{"Color", "新段"}));
  // Rise is gone, and the added Fall follows Name, so keys come back in file order.
  EXPECT_EQ(GetPrivateProfileKeys("Color", path), (std::vector<std::string>{"Name", "Fall"}));
}

TEST(PrivateProfile, SeesChangesMadeByOthers) {
  TempDir dir;
  std::string path = JoinPath(dir.str(), "qshost.ini");
  ASSERT_TRUE(SaveFileAtomically(path, "[Host]\nCount=1\n"));
  EXPECT_EQ(GetPrivateProfileInt("Host", "Count", 0, path), 1);
  // The new text is one byte longer, so the change shows in the file's size even if both saves get
  // the same time stamp.
  ASSERT_TRUE(SaveFileAtomically(path, "[Host]\nCount=22\n"));
  EXPECT_EQ(GetPrivateProfileInt("Host", "Count", 0, path), 22);
}

TEST(IniFile, ParseInts) {
  struct Case {
    const char* text;
    // No value means that the text does not start with a number, which keeps "abc" apart from a
    // real 0.
    std::optional<long long> value;
  } cases[] = {{"12", 12}, {"  -7px", -7}, {"0x1F", 31}, {"+3", 3}, {"abc", std::nullopt}, {"", std::nullopt}};
  // Leading blanks and a sign are accepted, and reading stops at the first character that does not
  // fit: "  -7px" gives -7. The 0x prefix switches to base 16, so 0x1F is 16 + 15 = 31.
  for (const auto& c : cases) EXPECT_EQ(ParseProfileInt(c.text), c.value) << c.text;
}
