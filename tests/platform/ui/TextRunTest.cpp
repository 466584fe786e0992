#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Dc.h"
#include "platform/ui/TextRunCache.h"

// Text drawn from kept glyphs is the text QPainter::drawText draws, pixel for pixel, and measures
// as QFontMetrics does.

namespace {

struct FontCase {
  const char* face;
  int height;
  int weight;
  bool underline;
};

// The faces and sizes the terminal's fonts are made with.
const FontCase kFonts[] = {
    {"宋体", -12, FW_NORMAL, false},  {"宋体", -14, FW_NORMAL, false},     {"宋体", -14, FW_BOLD, false},
    {"宋体", -16, FW_MEDIUM, false},  {"Arial", -12, FW_NORMAL, false},    {"Arial", -14, FW_NORMAL, false},
    {"Arial", -14, FW_BOLD, false},   {"Arial", -16, FW_MEDIUM, false},    {"Tahoma", -12, FW_BOLD, false},
    {"Tahoma", -11, FW_NORMAL, true}, {"微软雅黑", -14, FW_NORMAL, false}, {"微软雅黑", -19, FW_SEMIBOLD, false},
};

const char* const kTexts[] = {
    "12.34",
    "-0.56%",
    "+1,234万",
    "3.52亿",
    " — ",
    "600000",
    "10:35:07",
    "AVWAY To fi ff Ta.",
    "浦发银行",
    "ST国华",
    "*ST海润",
    "",
    "7",
    " 1 2 ",
    "a\tb",
    "(5,10,20)",
    "Ω≈€",
    "\xF0\x9F\x93\x88up",
};

constexpr int kRow = 24;
constexpr COLORREF kInk = RGB(255, 60, 60);

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

struct Page {
  CDC dc;
  CBitmap bitmap;
  CFont font;
  explicit Page(const FontCase& f, int width = 420, int height = kRow * static_cast<int>(std::size(kTexts))) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, width, height);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, width, height, RGB(0, 0, 0));
    font.CreateFont(f.height, 0, 0, 0, f.weight, 0, f.underline ? 1 : 0, 0, GB2312_CHARSET, 0, 0, 0, 0, f.face);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kInk);
  }
  QImage Image() const { return dc.GetTargetImage()->copy(); }
  // The same picture drawn by QPainter alone.
  QImage Reference(const std::function<void(QPainter&, const QFontMetrics&)>& draw) const {
    QImage image(dc.GetTargetImage()->size(), dc.GetTargetImage()->format());
    image.fill(Qt::black);
    QPainter p(&image);
    p.setFont(font.GetQFont());
    p.setPen(QColor(255, 60, 60));
    draw(p, QFontMetrics(font.GetQFont()));
    return image;
  }
};

std::string Name(const FontCase& f) {
  return std::string(f.face) + " " + std::to_string(f.height) + "/" + std::to_string(f.weight) +
         (f.underline ? " u" : "");
}

TEST(KeptGlyphs, TextsDrawAsDrawTextDrawsThem) {
  for (const FontCase& f : kFonts) {
    Page page(f);
    const QImage expected = page.Reference([](QPainter& p, const QFontMetrics& fm) {
      for (std::size_t i = 0; i < std::size(kTexts); ++i)
        p.drawText(QPoint(3, static_cast<int>(i) * kRow + fm.ascent()), Q(kTexts[i]));
    });
    // Twice: the first time fills the tables, the second draws from them.
    for (int pass = 0; pass < 2; ++pass) {
      page.dc.FillSolidRect(0, 0, 420, kRow * static_cast<int>(std::size(kTexts)), RGB(0, 0, 0));
      page.dc.SetBkMode(TRANSPARENT);
      for (std::size_t i = 0; i < std::size(kTexts); ++i) page.dc.TextOut(3, static_cast<int>(i) * kRow, kTexts[i]);
      EXPECT_TRUE(page.Image() == expected) << Name(f) << " pass " << pass;
    }
  }
}

TEST(KeptGlyphs, MeasuredWidthsAreQFontMetricsWidths) {
  for (const FontCase& f : kFonts) {
    Page page(f);
    const QFontMetrics fm(page.font.GetQFont());
    for (const char* t : kTexts) {
      EXPECT_EQ(page.dc.GetTextExtent(t).cx, fm.horizontalAdvance(Q(t))) << Name(f) << " [" << t << "]";
      EXPECT_EQ(page.dc.GetTextExtent(t).cx, fm.horizontalAdvance(Q(t))) << Name(f) << " again [" << t << "]";
    }
  }
}

// Numbers are what the table is for: they must not fall back to shaping.
TEST(KeptGlyphs, NumbersComeFromTheTable) {
  for (const FontCase& f : kFonts) {
    Page page(f);
    int width = 0;
    for (const char* t : {"12.34", "-0.56%", "600000", "10:35:07"})
      EXPECT_TRUE(page.font.GetTextRuns().PlainWidth(Q(t), &width)) << Name(f) << " [" << t << "]";
    EXPECT_FALSE(page.font.GetTextRuns().PlainWidth(Q("浦发银行"), &width)) << Name(f);
  }
}

TEST(KeptGlyphs, SpacedCharactersOpaqueBoxesAndClips) {
  const char* const texts[] = {"12.34", "+1,234万", "ST国华"};
  for (const FontCase& f : kFonts) {
    Page page(f);
    const QFontMetrics& fm = page.font.GetMetrics();
    // Per-character advances of 9 pixels, then the font's own advances plus 2.
    for (std::size_t i = 0; i < std::size(texts); ++i) {
      const int n = static_cast<int>(Q(texts[i]).size());
      const std::vector<int> dx(static_cast<std::size_t>(n), 9);
      page.dc.ExtTextOut(3, static_cast<int>(i) * kRow, 0, nullptr, texts[i], dx.data());
    }
    page.dc.SetTextCharacterExtra(2);
    for (std::size_t i = 0; i < std::size(texts); ++i) page.dc.TextOut(150, static_cast<int>(i) * kRow, texts[i]);
    page.dc.SetTextCharacterExtra(0);
    // An opaque box behind the text, and a clip that cuts the text through.
    page.dc.SetBkMode(OPAQUE);
    page.dc.SetBkColor(RGB(0, 0, 128));
    for (std::size_t i = 0; i < std::size(texts); ++i) page.dc.TextOut(280, static_cast<int>(i) * kRow, texts[i]);
    page.dc.SetBkMode(TRANSPARENT);
    const CRect cut(3, 4 * kRow + 2, 3 + fm.horizontalAdvance(Q("12")) + 1, 4 * kRow + 9);
    page.dc.ExtTextOut(3, 4 * kRow, ETO_CLIPPED, &cut, "12.34", nullptr);

    const QImage expected = page.Reference([&](QPainter& p, const QFontMetrics& m) {
      for (std::size_t i = 0; i < std::size(texts); ++i) {
        const QString s = Q(texts[i]);
        for (qsizetype k = 0; k < s.size(); ++k)
          p.drawText(QPoint(3 + 9 * static_cast<int>(k), static_cast<int>(i) * kRow + m.ascent()), s.mid(k, 1));
        int cx = 150;
        for (qsizetype k = 0; k < s.size(); ++k) {
          p.drawText(QPoint(cx, static_cast<int>(i) * kRow + m.ascent()), s.mid(k, 1));
          cx += m.horizontalAdvance(s.mid(k, 1)) + 2;
        }
        p.fillRect(QRect(280, static_cast<int>(i) * kRow, m.horizontalAdvance(s), m.height()), QColor(0, 0, 128));
        p.drawText(QPoint(280, static_cast<int>(i) * kRow + m.ascent()), s);
      }
      p.setClipRect(QRect(cut.left, cut.top, cut.Width(), cut.Height()));
      p.drawText(QPoint(3, 4 * kRow + m.ascent()), QStringLiteral("12.34"));
    });
    EXPECT_TRUE(page.Image() == expected) << Name(f);
  }
}

// Glyphs copied over one colour, and drawn by the painter where the background under them is not
// plain: over stripes, over an earlier text, in a second colour.
TEST(KeptGlyphs, TextsOverCellsStripesAndOtherTextsDrawAsDrawTextDrawsThem) {
  const char* const texts[] = {"12.34", "-0.56%", "+1,234万", " — "};
  const COLORREF cells[] = {RGB(0, 0, 0), RGB(0, 0, 128), RGB(40, 40, 40)};
  for (const FontCase& f : kFonts) {
    Page page(f);
    auto paint = [&](auto fill, auto text, auto ink) {
      for (std::size_t i = 0; i < std::size(texts); ++i) {
        const int top = static_cast<int>(i) * kRow;
        fill(QRect(0, top, 140, kRow), cells[i % 3]);
        fill(QRect(140, top, 140, kRow), cells[(i + 1) % 3]);
        fill(QRect(280, top, 140, kRow), cells[(i + 2) % 3]);
        fill(QRect(300, top, 2, kRow), RGB(200, 200, 0));  // a stripe under the third text
        ink(i % 2 == 0 ? RGB(255, 60, 60) : RGB(0, 230, 0));
        text(3, top, texts[i]);
        text(3 + 1, top + 2, texts[i]);  // over the first one's glyphs
        text(150, top, texts[i]);
        text(290, top, texts[i]);
      }
    };
    for (int pass = 0; pass < 2; ++pass)
      paint([&](QRect r, COLORREF c) { page.dc.FillSolidRect(r.x(), r.y(), r.width(), r.height(), c); },
            [&](int x, int y, const char* t) { page.dc.TextOut(x, y, t); },
            [&](COLORREF c) { page.dc.SetTextColor(c); });
    const QImage expected = page.Reference([&](QPainter& p, const QFontMetrics& fm) {
      paint([&](QRect r, COLORREF c) { p.fillRect(r, QColor(GetRValue(c), GetGValue(c), GetBValue(c))); },
            [&](int x, int y, const char* t) { p.drawText(QPoint(x, y + fm.ascent()), Q(t)); },
            [&](COLORREF c) { p.setPen(QColor(GetRValue(c), GetGValue(c), GetBValue(c))); });
    });
    EXPECT_TRUE(page.Image() == expected) << Name(f);
  }
}

// A text right after a fill takes the fill's pixels as they were filled, and looks only at the
// pixels outside it: a text reaching past the fill over other colours, over the glyphs of a text
// drawn on the fill before it, over a pixel and a line drawn on the fill, and a unit beside its
// number on one fill.
TEST(KeptGlyphs, TextsAfterAFillOverWhatItDoesNotCoverDrawAsDrawTextDrawsThem) {
  constexpr int kRows = 5;
  for (const FontCase& f : kFonts) {
    Page page(f, 420, kRows * kRow);
    auto paint = [&](auto fill, auto text, auto pixel, auto line) {
      fill(QRect(0, 0, 420, kRows * kRow), RGB(0, 0, 128));
      fill(QRect(0, 0, 14, kRow), RGB(0, 0, 0));  // the text reaches past it over the navy
      text(3, 0, "12.34");
      fill(QRect(0, kRow, 140, kRow), RGB(0, 0, 0));
      text(3, kRow, "12.34");
      text(4, kRow + 2, "56.78");  // over the glyphs just drawn
      fill(QRect(0, 2 * kRow, 140, kRow), RGB(0, 0, 0));
      pixel(9, 2 * kRow + kRow / 2, RGB(255, 255, 0));
      text(3, 2 * kRow, "8888");
      fill(QRect(0, 3 * kRow, 140, kRow), RGB(0, 0, 0));
      line(QPoint(6, 3 * kRow), QPoint(6, 4 * kRow));
      text(3, 3 * kRow, "8888");
      fill(QRect(0, 4 * kRow, 140, kRow), RGB(0, 0, 0));
      text(60, 4 * kRow, "万");
      text(3, 4 * kRow, "1,234");
    };
    const auto qcolor = [](COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); };
    const QImage expected = page.Reference([&](QPainter& p, const QFontMetrics& fm) {
      paint([&](QRect r, COLORREF c) { p.fillRect(r, qcolor(c)); },
            [&](int x, int y, const char* t) { p.drawText(QPoint(x, y + fm.ascent()), Q(t)); },
            [&](int x, int y, COLORREF c) { p.fillRect(QRect(x, y, 1, 1), qcolor(c)); },
            [&](QPoint a, QPoint b) { p.fillRect(QRect(a, QPoint(b.x(), b.y() - 1)), Qt::white); });
    });
    page.dc.SelectStockObject(WHITE_PEN);
    for (int pass = 0; pass < 2; ++pass) {
      paint([&](QRect r, COLORREF c) { page.dc.FillSolidRect(r.x(), r.y(), r.width(), r.height(), c); },
            [&](int x, int y, const char* t) { page.dc.TextOut(x, y, t); },
            [&](int x, int y, COLORREF c) { page.dc.SetPixel(x, y, c); },
            [&](QPoint a, QPoint b) {
              page.dc.MoveTo(a.x(), a.y());
              page.dc.LineTo(b.x(), b.y());
            });
      EXPECT_TRUE(page.Image() == expected) << Name(f) << " pass " << pass;
    }
  }
}

// Labels over a chart: over pixels each of its own colour, over lines, and over each other a pixel
// or two apart, in colours whose channels differ, first while the blend is learnt and then from
// it. The numbers are blended here, not handed to the painter.
TEST(KeptGlyphs, TextsOverMixedPixelsAndEachOtherDrawAsDrawTextDrawsThem) {
  const char* const texts[] = {"23.6%(10.52)", "161.8%(9.64)", "-0.56%", "1234"};
  const COLORREF inks[] = {RGB(255, 255, 0), RGB(255, 60, 60), RGB(0, 230, 0), RGB(90, 170, 250)};
  constexpr int kWidth = 420, kHeight = 6 * kRow;
  const auto noise = [](int x, int y) {
    const std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    return RGB(h & 255, (h >> 8) & 255, (h >> 16) & 255);
  };
  for (const FontCase& f : kFonts) {
    Page page(f, kWidth, kHeight);
    auto paint = [&](auto pixel, auto fill, auto text, auto ink) {
      for (int y = 0; y < 2 * kRow; ++y)
        for (int x = 0; x < kWidth; ++x) pixel(x, y, noise(x, y));
      fill(QRect(0, 2 * kRow, kWidth, 4 * kRow), RGB(0, 0, 0));
      for (int x = 5; x < kWidth; x += 9) fill(QRect(x, 2 * kRow, 1, 4 * kRow), RGB(200, 0, 200));  // lines
      for (std::size_t i = 0; i < std::size(texts); ++i) {
        const int top = static_cast<int>(i) * kRow / 2;
        ink(inks[i]);
        text(3 + static_cast<int>(i) * 37, top, texts[i]);  // over the noise
        for (int k = 0; k < 4; ++k) {  // over the lines and the labels before
          ink(inks[(i + static_cast<std::size_t>(k)) % std::size(inks)]);
          text(3 + k, 2 * kRow + static_cast<int>(i) * kRow + k * 2, texts[i]);
        }
      }
    };
    const auto qcolor = [](COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); };
    const QImage expected = page.Reference([&](QPainter& p, const QFontMetrics& fm) {
      paint([&](int x, int y, COLORREF c) { p.fillRect(QRect(x, y, 1, 1), qcolor(c)); },
            [&](QRect r, COLORREF c) { p.fillRect(r, qcolor(c)); },
            [&](int x, int y, const char* t) { p.drawText(QPoint(x, y + fm.ascent()), Q(t)); },
            [&](COLORREF c) { p.setPen(qcolor(c)); });
    });
    for (int pass = 0; pass < 3; ++pass) {
      paint([&](int x, int y, COLORREF c) { page.dc.SetPixel(x, y, c); },
            [&](QRect r, COLORREF c) { page.dc.FillSolidRect(r.x(), r.y(), r.width(), r.height(), c); },
            [&](int x, int y, const char* t) { page.dc.TextOut(x, y, t); },
            [&](COLORREF c) { page.dc.SetTextColor(c); });
      EXPECT_TRUE(page.Image() == expected) << Name(f) << " pass " << pass;
    }
    if (f.underline) continue;  // the painter draws the line through such a text
    // Learnt: a number over the noise is blended from the kept coverages.
    QImage* image = page.dc.GetTargetImage();
    const QFontMetrics& fm = page.font.GetMetrics();
    QRect ink;
    EXPECT_TRUE(page.font.GetTextRuns().DrawKept(CGlyphTarget{image, QPoint(), image->rect(), qRgb(255, 255, 0)}, 3,
                                                 fm.ascent(), Q("23.6%(10.52)"), &ink))
        << Name(f);
    EXPECT_FALSE(ink.isEmpty()) << Name(f);
  }
}

// More colours than the kept glyphs are made for: they are made afresh, never drawn wrong.
TEST(KeptGlyphs, TextsInManyColoursDrawAsDrawTextDrawsThem) {
  Page page(kFonts[4], 420, 100 * 12);
  auto ink = [](int i) { return RGB(60 + i, 255 - i, (i * 37) % 256); };
  for (int i = 0; i < 100; ++i) {
    page.dc.SetTextColor(ink(i));
    page.dc.TextOut(3 + (i % 4) * 100, (i / 4) * 40, "-12.34%");
  }
  const QImage expected = page.Reference([&](QPainter& p, const QFontMetrics& fm) {
    for (int i = 0; i < 100; ++i) {
      p.setPen(QColor(GetRValue(ink(i)), GetGValue(ink(i)), GetBValue(ink(i))));
      p.drawText(QPoint(3 + (i % 4) * 100, (i / 4) * 40 + fm.ascent()), QStringLiteral("-12.34%"));
    }
  });
  EXPECT_TRUE(page.Image() == expected);
}

// More shaped texts than a font keeps: the kept ones are let go and made again, never drawn wrong.
TEST(KeptGlyphs, ShapedTextsPastTheBoundAreMadeAgain) {
  Page page(kFonts[1], 200, 40);
  const QImage expected =
      page.Reference([](QPainter& p, const QFontMetrics& fm) { p.drawText(QPoint(3, fm.ascent()), Q("浦发银行")); });
  page.dc.TextOut(3, 0, "浦发银行");
  for (int i = 0; i < 1500; ++i) {
    const QString name = Q("股") + QString::number(i);
    page.dc.TextOut(3, 20, name.toStdString());
  }
  page.dc.FillSolidRect(0, 0, 200, 40, RGB(0, 0, 0));
  page.dc.SetBkMode(TRANSPARENT);
  page.dc.TextOut(3, 0, "浦发银行");
  EXPECT_TRUE(page.Image() == expected);
}

}  // namespace
