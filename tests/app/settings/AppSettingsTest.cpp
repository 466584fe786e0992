/*
 * Checks how the application settings are read from the profile, corrected and written back. Each
 * test stores profile keys and then calls Read, which runs ReadStartup on a new CAppSettings, so
 * an expectation sees what the profile gave and not what an earlier object held. A read also sets
 * values outside the object, such as the Hong Kong variant, the shared folder and the last chart
 * kind, and the tests check these through their own accessors.
 */
#include <gtest/gtest.h>

#include "app/settings/AppSettings.h"
#include "core/goods/SecurityId.h"
#include "core/util/Period.h"
#include "tests/app/AppFixture.h"

namespace {

class AppSettingsTest : public ::testing::Test, public AppFixture {
 protected:
  AppSettingsTest() : AppFixture("settings_test") {}
  CAppSettings Read(std::uint32_t date = 20240102) {
    CAppSettings s;
    s.ReadStartup(date);
    return s;
  }
};

TEST_F(AppSettingsTest, DefaultsOfAnEmptyProfile) {
  const CAppSettings s = Read();
  EXPECT_EQ(s.valueDate, 20020601);
  EXPECT_EQ(s.statusIndexCount, 4);
  EXPECT_EQ(s.statusIndices[3], 1399006);
  EXPECT_EQ(s.skinTemplate, "深海蓝");
  EXPECT_EQ(s.colorScheme, "自定义");
  EXPECT_EQ(s.sysBuyFei, 7500);
  EXPECT_EQ(s.closeType, 1);
  EXPECT_EQ(s.taskbarText[2], 180);
  EXPECT_EQ(s.taskbarClose[2], 192);
  EXPECT_EQ(s.programVersion, 2011100501);
  EXPECT_EQ(s.programFolder, GetDefaultDataFolder());
}

// Without a stored value the date decides: up to 20110306 gives 0, from 20110307 gives 1, from
// 20120305 gives 2. A stored 1 wins over the date, but a stored 0 counts as not stored, so
// 20200101 still gives 2. The cases that store a value come last because the key stays in the
// profile for the rest of the loop.
TEST_F(AppSettingsTest, HongKongVariantByDateUnlessStored) {
  const struct {
    int stored;  // -1: not stored
    std::uint32_t date;
    int expected;
  } cases[] = {{-1, 20110306, 0}, {-1, 20110307, 1}, {-1, 20120304, 1}, {-1, 20120305, 2}, {1, 20200101, 1}, {0, 20200101, 2}};
  for (const auto& c : cases) {
    if (c.stored >= 0) WriteProfileInt("System", "HKTimeVer", c.stored);
    EXPECT_EQ(Read(c.date).hkTimeVer, c.expected) << c.stored << " " << c.date;
    EXPECT_EQ(GetHongKongVariant(), c.expected);
  }
}

TEST_F(AppSettingsTest, Corrections) {
  const struct {
    int num;
    int expected;
  } counts[] = {{1, 4}, {2, 2}, {3, 3}, {4, 4}, {7, 4}, {0, 4}};
  // Counts from 2 to 4 are kept; 0, 1 and 7 fall back to 4.
  for (const auto& c : counts) {
    WriteProfileInt("IndexInStatus", "Num", c.num);
    EXPECT_EQ(Read().statusIndexCount, c.expected) << c.num;
  }
  const struct {
    int stored, expected;
  } fonts[] = {{0, 0}, {1, 1}, {2, 0}, {5, 0}};
  for (const auto& c : fonts) {
    WriteProfileInt("System", "FontType", c.stored);
    EXPECT_EQ(Read().fontType, c.expected) << c.stored;
  }
  for (int stored : {-1, 0}) {
    WriteProfileInt("System", "IS98", stored);
    EXPECT_EQ(Read().is98, 0) << stored;
  }
  WriteProfileInt("System", "IS98", 3);
  EXPECT_EQ(Read().is98, 1);
  // Both switches read as 0 even though the profile holds 1.
  WriteProfileInt("System", "ShowMRTS", 1);
  WriteProfileInt("System", "ShowCWBJ", 1);
  EXPECT_EQ(Read().showMRTS, 0);
  EXPECT_EQ(Read().showCWBJ, 0);
}

TEST_F(AppSettingsTest, FoldersGetTheirFinalSeparator) {
  // One path is stored without the final separator and one with it; both must end in exactly one.
  const std::string share = (dir.path() / "data").string();
  WriteProfileString("System", "SharePath", share);
  WriteProfileString("System", "Path", share + "/");
  const CAppSettings s = Read();
  EXPECT_EQ(s.sharedFolder, share + "/");
  EXPECT_EQ(s.programFolder, share + "/");
  EXPECT_EQ(GetSharedFolder(), share + "/");
}

TEST_F(AppSettingsTest, ClosingJobDatesAreReadWhereTheyAreWritten) {
  CAppSettings s = Read();
  s.WriteAutoSaveDate(20240105);
  s.WriteSaveDate(20240104);
  const CAppSettings next = Read();
  EXPECT_EQ(next.autoSaveDate, 20240105);
  EXPECT_EQ(next.saveDate, 20240104);
  EXPECT_EQ(GetProfileInt("SystemL2", "AutoSaveDate", 0), 20240105);
}

TEST_F(AppSettingsTest, ColourSchemeNameAndChartDefaults) {
  WriteProfileString("User", "Color", "经典");
  EXPECT_EQ(Read().colorScheme, "经典");
  // Color is still stored here, so this shows that ColorZL takes precedence over it.
  WriteProfileString("User", "ColorZL", "深海");
  EXPECT_EQ(Read().colorScheme, "深海");
  const CAppSettings s = Read();
  LastChartKind() = 4;
  LastChartPeriod() = -1;
  s.SaveChartDefaults();
  EXPECT_EQ(GetProfileInt("BlockPic", "sPeriod", 0), -1);
  // Moving the kind away from 4 first means that the 4 found below can only have come from the
  // read.
  LastChartKind() = 2;
  Read();
  EXPECT_EQ(LastChartKind(), 4);
  EXPECT_EQ(LastChartPeriod(), -1);
}

}  // namespace
