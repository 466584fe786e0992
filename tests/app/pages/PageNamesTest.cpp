// Page numbers from paths and the names of their groups.
#include <gtest/gtest.h>

#include "app/pages/view/PageNames.h"

namespace quotarium::test {
namespace {

TEST(PageNames, GroupNamesAndNumbersFromPaths) {
  EXPECT_EQ(GetPageGroupName(444), "个股分析");
  EXPECT_EQ(GetPageGroupName(57), "自定义57");
  EXPECT_EQ(GetPageGroupName(1300), "1300");
  EXPECT_EQ(GetPageGroupName(1250), "Corvalin");
  EXPECT_EQ(GetPageGroupName(111), "市场全景");
  EXPECT_EQ(PageNumberFromPath("L2Charts\\Level2\\455.CHT"), 455);
  EXPECT_EQ(PageNumberFromPath("L2Charts\\444.CHT"), 444);
  EXPECT_EQ(PageNumberFromPath("/home/u/L2Charts/Index/444.CHT"), 444);
  EXPECT_EQ(PageNumberFromPath("L2Charts\\NewFile.CHT"), 0);
  EXPECT_EQ(PageNumberFromPath("L2Charts\\12ab.x.CHT"), 12);
}

}  // namespace
}  // namespace quotarium::test
