#pragma once

#include <QColor>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestEnvironment.h"

// Two theme files in a temporary folder, with bitmaps drawn here: every frame of a bitmap has a
// colour of its own (FrameColor), so a picture tells which frame it shows. Theme "b" has another
// caption height and other colours than theme "a".
class ThemeFixture {
 public:
  ThemeFixture() {
    Write("a", 24, "200 200 200");
    Write("b", 30, "10 200 10");
  }
  std::string Theme(const std::string& name) const { return (dir.path() / name / "theme.ini").string(); }
  std::filesystem::path Folder(const std::string& name) const { return dir.path() / name; }

  // The colour of frame index of a bitmap of theme seed (1 for "a", 2 for "b").
  static QColor FrameColor(int seed, int index) { return QColor(20 * seed, 10 + 12 * index, 100 + 7 * index); }

  static void Bitmap(const std::filesystem::path& path, int width, int frames, int frameHeight, int seed) {
    QImage image(width, frames * frameHeight, QImage::Format_RGB32);
    for (int i = 0; i < frames; ++i)
      for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < width; ++x) image.setPixelColor(x, i * frameHeight + y, FrameColor(seed, i));
    // One transparent pixel at each bitmap's top-left corner.
    image.setPixelColor(0, 0, QColor(255, 0, 255));
    image.save(QString::fromStdString(path.string()), "PNG");
  }

  void Write(const std::string& name, int caption, const std::string& captionText) {
    const auto folder = dir.path() / name;
    std::filesystem::create_directories(folder);
    const int seed = name == "a" ? 1 : 2;
    Bitmap(folder / "Push.png", 20, 5, 10, seed);
    Bitmap(folder / "Check.png", 13, 12, 13, seed);
    Bitmap(folder / "Radio.png", 13, 8, 13, seed);
    Bitmap(folder / "Left.png", 4, 2, 20, seed);
    Bitmap(folder / "Right.png", 5, 2, 20, seed);
    Bitmap(folder / "Top.png", 40, 2, caption, seed);
    Bitmap(folder / "Bottom.png", 40, 2, 4, seed);
    for (const char* b : {"Close", "Max", "Min", "Restore", "Help"}) Bitmap(folder / (std::string(b) + ".png"), 16, 8, 16, seed);
    std::ofstream ini(folder / "theme.ini");
    ini << "[Personality]\nPushButton=Push.png\nCheckButton=sub\\Check.png\nRadioButton=Radio.png\nLeft=Left.png\n"
           "Right=Right.png\nTop=Top.png\nBottom=Bottom.png\nButtonClose=Close.png\nButtonMax=Max.png\n"
           "ButtonMin=Min.png\nButtonRestore=Restore.png\nButtonHelp=Help.png\n"
           "[Colours]\nButtonText=1 2 3\n3DFace=40 40 40\nTransparent=255 0 255\nCaptionText="
        << captionText << "\n";
  }

  quotarium::test::TempDir dir;
};
