#pragma once

#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Wnd.h"
#include "tests/panels/fakes/PopupSkin.h"

namespace quotarium::test {

// A step that puts a skinned button into a state, and the look (the strip image's part, counted
// from the left) it must show then.
struct ButtonLookStep {
  const char* name;
  std::function<void()> act;
  int look;
};

// Pixels of the button's place in grab that differ from the strip's part look (parts as wide as
// the button).
inline int PixelsOffLook(const QImage& grab, const CRect& button, const CImage& strip, int look) {
  int off = 0;
  for (int y = 0; y < button.Height(); ++y)
    for (int x = 0; x < button.Width(); ++x) {
      const QRgb p = grab.pixel(button.left + x, button.top + y);
      if (RGB(qRed(p), qGreen(p), qBlue(p)) != strip.GetPixel(look * button.Width() + x, y)) ++off;
    }
  return off;
}

// Runs the steps in order: after each the window shows the step's look on the button and none of
// the first three others (normal, hovered, pressed).
inline void ExpectButtonLooks(const CWnd& wnd, const CRect& button, const CImage& strip, const std::string& grabName,
                              const std::vector<ButtonLookStep>& steps) {
  for (const ButtonLookStep& step : steps) {
    step.act();
    const QImage grab = SaveGrab(wnd, grabName + step.name);
    EXPECT_EQ(PixelsOffLook(grab, button, strip, step.look), 0) << step.name;
    for (int other = 0; other < 3; ++other)
      if (other != step.look) EXPECT_GT(PixelsOffLook(grab, button, strip, other), 0) << step.name << " " << other;
  }
}

}  // namespace quotarium::test
