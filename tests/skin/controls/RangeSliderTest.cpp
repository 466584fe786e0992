// The two-thumb range slider: its values kept in the range, the messages every change sends to the
// parent, drags of either thumb and of the band, the arrow keys and what it paints.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/util/ColorScheme.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Folders.h"
#include "platform/ui/Dc.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/WndImpl.h"
#include "skin/controls/RangeSlider.h"
#include "skin/core/ParentBackground.h"
#include "skin/core/SkinManager.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr QRgb kUpColor = qRgb(200, 0, 0);
constexpr QRgb kDisabledColor = qRgb(128, 128, 128);
constexpr int kThumb = 10;

bool ColumnHas(const QImage& image, int x, QRgb color) {
  for (int y = 0; y < image.height(); ++y)
    if ((image.pixel(x, y) & 0xffffff) == (color & 0xffffff)) return true;
  return false;
}

// A folder skin whose slider images are one colour each: thumbs 10 x 12, the band 4 x 6.
class SliderSkin {
 public:
  SliderSkin() {
    SetProgramFolder(dir.str() + "/prog/");
    SetSharedFolder(dir.str() + "/share/");
    FreeSkinManager();
    std::filesystem::create_directories(dir.path() / "share/Skin/T");
    const std::filesystem::path skin = dir.path() / "prog/Skin/T";
    std::filesystem::create_directories(skin);
    const struct {
      const char* file;
      int w, h;
      QRgb color;
    } images[] = {{"up.png", kThumb, 12, kUpColor},
                  {"over.png", kThumb, 12, qRgb(0, 200, 0)},
                  {"down.png", kThumb, 12, qRgb(0, 0, 200)},
                  {"off.png", kThumb, 12, kDisabledColor},
                  {"band.png", 4, 6, qRgb(200, 200, 0)}};
    for (const auto& i : images) {
      QImage image(i.w, i.h, QImage::Format_RGB32);
      image.fill(i.color);
      image.save(QString::fromStdString((skin / i.file).string()), "PNG");
    }
    std::ofstream(skin / "ZtSkin.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zt_skin><RangeSlider><SliderUp image=\"up.png\"/>"
           "<SliderOver image=\"over.png\"/><SliderDown image=\"down.png\"/><SliderDisabled image=\"off.png\"/>"
           "<SliderSelBK image=\"band.png\"/></RangeSlider></zt_skin>\n";
    GetSkinManager()->SetFolderMode(true);
    GetSkinManager()->SetCurrentSkinName("T");
    LoadStartupSkin();
  }
  ~SliderSkin() { FreeSkinManager(); }

  quotarium::test::TempDir dir;
};

// The slider's parent: notes every RANGE_CHANGED and every background request.
class SliderParent : public CWnd {
 public:
  SliderParent() {
    CreateEx(0, nullptr, "slider", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 100), nullptr, 0);
    OnMessage(RangeChangedMessage(), [this](WPARAM w, LPARAM l) -> LRESULT {
      changes.push_back(static_cast<int>(w));
      handles.push_back(reinterpret_cast<HWND>(l));
      return 0;
    });
    OnMessage(kPaintParentBkMessage, [this](WPARAM w, LPARAM l) -> LRESULT {
      auto* dc = reinterpret_cast<CDC*>(w);
      const CRect rect = *reinterpret_cast<const CRect*>(l);
      backgrounds.push_back(rect);
      dc->FillSolidRect(0, 0, rect.Width(), rect.Height(), RGB(0, 0, 0));
      return 0;
    });
  }
  std::vector<int> Taken() { return std::exchange(changes, {}); }
  std::vector<int> changes;
  std::vector<HWND> handles;
  std::vector<CRect> backgrounds;
};

class RangeSliderTest : public ::testing::Test {
 protected:
  // A slider of that width at (10, 20) in the parent; the span is the width less two thumbs.
  void Make(int width, double min, double max, double lower, double upper) {
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(10, 20, 10 + width, 60), &parent, 10000));
    slider.SetRange(min, max);
    slider.SetPosition(lower, upper);
    parent.Taken();
  }
  void Press(int x) { slider.OnLButtonDown(MK_LBUTTON, CPoint(x, 30)); }
  void Move(int x) { slider.OnMouseMove(MK_LBUTTON, CPoint(x, 30)); }
  void Release(int x) { slider.OnLButtonUp(0, CPoint(x, 30)); }
  void Key(UINT vk, Qt::KeyboardModifiers mods = {}) {
    wndlayer::NoteModifiers(mods);
    slider.SendMessage(WM_KEYDOWN, vk, 0);
    wndlayer::NoteModifiers({});
  }
  QImage Shot() {
    slider.Invalidate();
    slider.UpdateWindow();
    return GrabWindow(slider);
  }

  SliderSkin skin;
  SliderParent parent;
  CRangeSlider slider;
};

TEST_F(RangeSliderTest, PositionsStayInTheRangeWithOneMessageForEachValueMoved) {
  Make(220, 0, 100, 10, 90);
  slider.SetPosition(80, 20);  // inside the range: kept as given, nothing sent
  EXPECT_EQ(slider.m_dLower, 80);
  EXPECT_EQ(slider.m_dUpper, 20);
  EXPECT_TRUE(parent.Taken().empty());
  slider.SetPosition(-5, 50);
  EXPECT_EQ(slider.m_dLower, 0);
  EXPECT_EQ(slider.m_dUpper, 50);
  EXPECT_EQ(parent.Taken(), std::vector<int>{0});
  EXPECT_EQ(parent.handles.back(), slider.GetSafeHwnd());
  // Both below: the upper value follows the lower one; both above: the lower follows the upper.
  slider.SetPosition(-20, -10);
  EXPECT_EQ(parent.Taken(), (std::vector<int>{0, 1}));
  EXPECT_EQ(slider.m_dUpper, 0);
  slider.SetPosition(120, 130);
  EXPECT_EQ(parent.Taken(), (std::vector<int>{1, 0}));
  EXPECT_EQ(slider.m_dLower, 100);
  slider.SetRange(50, 20);
  EXPECT_EQ(slider.m_dMin, 20);
  EXPECT_EQ(slider.m_dMax, 50);
  EXPECT_EQ(slider.m_dUpper, 50);
}

TEST_F(RangeSliderTest, EveryDragStepSendsOneMessageAndTheThumbsAndBandStopAtTheirLimits) {
  // Span 200 for 0..100: the lower thumb of 20 covers [40, 50), the upper one of 60 [130, 140).
  Make(220, 0, 100, 20, 60);
  Press(45);
  Move(200);  // past the upper thumb: stops at the upper value
  EXPECT_EQ(slider.m_dLower, 60);
  Move(210);  // still there: a step that changed nothing
  EXPECT_EQ(parent.Taken(), (std::vector<int>{0, -1}));
  Release(210);

  slider.SetPosition(20, 60);
  Press(135);
  Move(10);  // the upper thumb stops at the lower value
  EXPECT_EQ(slider.m_dUpper, 20);
  EXPECT_EQ(parent.Taken(), std::vector<int>{1});
  Release(10);

  // The band keeps its width against either end.
  slider.SetPosition(20, 60);
  Press(90);
  Move(-100);
  EXPECT_EQ(slider.m_dLower, 0);
  EXPECT_EQ(slider.m_dUpper, 40);
  Move(400);
  EXPECT_EQ(slider.m_dLower, 60);
  EXPECT_EQ(slider.m_dUpper, 100);
  Move(400);
  EXPECT_EQ(parent.Taken(), (std::vector<int>{2, 2, -1}));
  Release(400);
  Move(300);  // no drag: hover only
  EXPECT_TRUE(parent.Taken().empty());
}

TEST_F(RangeSliderTest, ArrowKeysMoveTheRangeByAPixelAndShiftMovesTheUpperEnd) {
  Make(220, 0, 200, 20, 60);  // one pixel is one unit
  Key(VK_RIGHT);
  EXPECT_EQ(slider.m_dLower, 21);
  EXPECT_EQ(slider.m_dUpper, 61);
  Key(VK_LEFT, Qt::ShiftModifier);
  EXPECT_EQ(slider.m_dLower, 21);
  EXPECT_EQ(slider.m_dUpper, 60);
  Key(VK_RIGHT, Qt::ControlModifier);
  EXPECT_EQ(parent.Taken(), (std::vector<int>{2, 0}));
  // At the end of the range the values stay, and the message still goes.
  slider.SetPosition(150, 200);
  parent.Taken();
  Key(VK_RIGHT);
  EXPECT_EQ(slider.m_dUpper, 200);
  EXPECT_EQ(parent.Taken(), std::vector<int>{2});
  // Shift+Left never takes the upper end below the lower one.
  slider.SetPosition(30, 30);
  parent.Taken();
  Key(VK_LEFT, Qt::ShiftModifier);
  EXPECT_EQ(slider.m_dUpper, 30);
}

TEST_F(RangeSliderTest, ASliderNarrowerThanItsThumbsSendsNothing) {
  Make(15, 0, 100, 20, 60);
  Key(VK_RIGHT);
  Press(2);
  Move(12);
  Release(12);
  EXPECT_TRUE(parent.Taken().empty());
  EXPECT_EQ(slider.m_dLower, 20);
  EXPECT_EQ(slider.m_dUpper, 60);
}

TEST_F(RangeSliderTest, AnEmptyRangeDisablesBothThumbsAndTheKeys) {
  Make(220, 5, 5, 5, 5);
  Key(VK_RIGHT);
  EXPECT_TRUE(parent.Taken().empty());
  const QImage shot = Shot();
  EXPECT_TRUE(ColumnHas(shot, 2, kDisabledColor));
  EXPECT_TRUE(ColumnHas(shot, kThumb + 2, kDisabledColor));
  EXPECT_FALSE(ColumnHas(shot, 2, kUpColor));
}

TEST_F(RangeSliderTest, TheParentPaintsTheBackgroundAndTheLabelsVanishAtTheEnds) {
  GetColorScheme()[1] = RGB(255, 255, 255);
  Make(220, 0, 100, 0, 100);
  // Only white text could be white: none at the ends.
  const auto whiteRows = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += qRed(image.pixel(x, y)) > 200 && qBlue(image.pixel(x, y)) > 200;
    return n;
  };
  QImage shot = Shot();
  EXPECT_EQ(whiteRows(shot), 0);
  ASSERT_FALSE(parent.backgrounds.empty());
  EXPECT_EQ(parent.backgrounds.back(), CRect(10, 20, 230, 60));
  EXPECT_TRUE(ColumnHas(shot, 2, kUpColor));
  slider.SetPosition(30, 70);
  shot = Shot();
  EXPECT_GT(whiteRows(shot), 0);
}

}  // namespace
