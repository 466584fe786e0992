/*
 * Cuts a button image into equal looks, by its shape, for Look to address.
 */
#include "skin/core/SkinLooks.h"

#include <algorithm>

#include "platform/ui/Image.h"

namespace {
constexpr int kSideBySideLooks = 4;
}  // namespace

SkinLooks::SkinLooks(const CImage& image, int stackedLooks) : sideBySide(image.GetWidth() > image.GetHeight()) {
  width = sideBySide ? image.GetWidth() / kSideBySideLooks : image.GetWidth();
  height = sideBySide ? image.GetHeight() : image.GetHeight() / std::max(stackedLooks, 1);
}

CRect SkinLooks::Look(int index) const {
  // A 64 by 16 image has looks 16 wide, so index 2 is (32, 0, 48, 16).
  return sideBySide ? CRect(index * width, 0, (index + 1) * width, height)
                    : CRect(0, index * height, width, (index + 1) * height);
}
