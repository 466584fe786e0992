// How the frame's caption buttons look with the shipped skin: each caption stands on a plain face,
// with nothing drawn behind it but the face's own shading.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "tests/panels/fakes/PopupSkin.h"
#include "tests/panels/frame/FrameFixtures.h"

namespace quotarium::test {
namespace {

constexpr SecurityId kLooksStock = MakeSecurityId(0, 600301);

// Distance of colour p from the line between a and b, in RGB units.
double DistanceFromBlend(QRgb p, QRgb a, QRgb b) {
  const double ab[3] = {double(qRed(b) - qRed(a)), double(qGreen(b) - qGreen(a)), double(qBlue(b) - qBlue(a))};
  const double ap[3] = {double(qRed(p) - qRed(a)), double(qGreen(p) - qGreen(a)), double(qBlue(p) - qBlue(a))};
  const double len = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
  double t = len > 0 ? (ab[0] * ap[0] + ab[1] * ap[1] + ab[2] * ap[2]) / len : 0;
  t = std::clamp(t, 0.0, 1.0);
  double d = 0;
  for (int k = 0; k < 3; ++k) d += (ap[k] - t * ab[k]) * (ap[k] - t * ab[k]);
  return std::sqrt(d);
}

struct FaceCheck {
  int textPixels = 0;   // pixels of the caption
  int strayPixels = 0;  // pixels that are neither face nor caption nor a blend of the two
};

// Inside the border every row is one face colour, the one next to the border, wherever the caption
// is not; the caption's colour is the one farthest from the face; anything else is a picture.
FaceCheck CheckFace(const QImage& shot) {
  std::vector<QRgb> face(static_cast<std::size_t>(shot.height()));
  for (int y = 0; y < shot.height(); ++y) face[static_cast<std::size_t>(y)] = shot.pixel(2, y);
  QRgb text = 0;
  double farthest = -1;
  for (int y = 2; y < shot.height() - 2; ++y)
    for (int x = 2; x < shot.width() - 2; ++x) {
      const double d = DistanceFromBlend(shot.pixel(x, y), face[static_cast<std::size_t>(y)], face[static_cast<std::size_t>(y)]);
      if (d > farthest) farthest = d, text = shot.pixel(x, y);
    }
  FaceCheck check;
  for (int y = 2; y < shot.height() - 2; ++y)
    for (int x = 2; x < shot.width() - 2; ++x) {
      const QRgb p = shot.pixel(x, y), f = face[static_cast<std::size_t>(y)];
      if (p == f) continue;
      if (DistanceFromBlend(p, f, text) > 40)
        ++check.strayPixels;
      else
        ++check.textPixels;
    }
  return check;
}

TEST(FrameLooks, EveryCaptionButtonShowsItsTextOnAPlainFace) {
  PopupSkin skin;
  FramePageView view;
  ASSERT_TRUE(view.CreateTop());
  CBlockFrame frame{nullptr};
  ASSERT_TRUE(view.Host(frame, 500));
  NamedStock(kLooksStock, "外观股");
  frame.SetStock(static_cast<int>(kLooksStock), nullptr);
  for (int i = 0; i < 4; ++i) {
    const QImage shot = SaveGrab(frame.GetCaptionButton(i), "caption-button-" + std::to_string(i));
    ASSERT_GT(shot.width(), 20) << i;
    const FaceCheck check = CheckFace(shot);
    EXPECT_GT(check.textPixels, 20) << "button " << i << " shows no caption";
    EXPECT_EQ(check.strayPixels, 0) << "button " << i << " has a picture behind its caption";
  }
  frame.DestroyWindow();
}

}  // namespace
}  // namespace quotarium::test
