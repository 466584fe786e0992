#pragma once

#include "platform/base/Geometry.h"

class CImage;

// A skin button image holds its looks (normal, hovered, pressed, disabled) side by side when it is
// wider than tall, or `stackedLooks` of them one above the other otherwise.
struct SkinLooks {
  explicit SkinLooks(const CImage& image, int stackedLooks);
  // The source rectangle of look `index` (0 normal, 1 hovered, 2 pressed, 3 disabled).
  CRect Look(int index) const;

  bool sideBySide = false;
  int width = 0;   // of one look
  int height = 0;  // of one look
};
