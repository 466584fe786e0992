// Cutting a skin button image into its looks.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "skin/core/SkinLooks.h"

namespace {

TEST(SkinLooks, WideImagesHoldFourLooksSideBySideTallOnesStackThem) {
  struct {
    int width, height, stacked;
    CRect look0, look2;
  } const cases[] = {
      {240, 20, 3, CRect(0, 0, 60, 20), CRect(120, 0, 180, 20)},  // normal, hovered, pressed, disabled
      {16, 48, 3, CRect(0, 0, 16, 16), CRect(0, 32, 16, 48)},
      {16, 64, 4, CRect(0, 0, 16, 16), CRect(0, 32, 16, 48)},
      {20, 20, 4, CRect(0, 0, 20, 5), CRect(0, 10, 20, 15)},  // square: stacked
  };
  for (const auto& c : cases) {
    CImage image;
    ASSERT_TRUE(image.Create(c.width, c.height, 32));
    const SkinLooks looks(image, c.stacked);
    EXPECT_EQ(looks.Look(0), c.look0) << c.width << "x" << c.height;
    EXPECT_EQ(looks.Look(2), c.look2) << c.width << "x" << c.height;
    EXPECT_EQ(looks.width, c.look0.Width());
    EXPECT_EQ(looks.height, c.look0.Height());
  }
}

}  // namespace
