#pragma once

#include <cstdint>
#include <string>

#include "core/util/ColorScheme.h"
#include "platform/base/Geometry.h"
#include "platform/ui/Gdi.h"

class CBuffer;
class CBlockWnd;
class CDC;

// The shared fonts and metrics the Level-2 panels draw with.
namespace l2 {

CFont* TextFont();
CFont* NumberFont();
CFont* FractionFont();
CFont* SmallTextFont();
CFont* SmallNumberFont();
CFont* TitleFont();
int CharWidth();
int CharHeight();
int SmallCharWidth();
int SmallCharHeight();
int TitleCharWidth();
int TitleCharHeight();
int LineSkipSpace();

inline COLORREF Color(int index) { return GetColorScheme()[index]; }
// "①" .. "⑩" for level 0 .. 9.
const char* CircledDigit(int level);

// The text's width in the font (the font is restored).
int TextWidth(CDC* dc, CFont* font, const std::string& text);
// The title strip of a list panel: filled with colour 42, captions in SmallTextFont and colour 44.
void FillTitleStrip(CDC* dc, const CRect& strip);
// Fills the title strip and selects what its captions and rules are drawn with: the grid pen
// (colour 43), SmallTextFont, transparent text in colour 44. The old pen and font come back when
// it goes.
class CTitleStripPaint {
 public:
  CTitleStripPaint(CDC* dc, const CRect& strip);
  ~CTitleStripPaint();
  CTitleStripPaint(const CTitleStripPaint&) = delete;
  CTitleStripPaint& operator=(const CTitleStripPaint&) = delete;

 private:
  CDC* m_dc;
  CPen m_pen;
  CPen* m_oldPen;
  CFont* m_oldFont;
};
void DrawLine(CDC* dc, int x1, int y1, int x2, int y2);
void DrawText(CDC* dc, const std::string& text, const CRect& rect, unsigned format);
// `count` rows of one-pixel dots, one pixel in four, across [left, right), the first at firstY and
// each next one pitch lower; one pattern fill a row.
void DrawDottedRows(CDC* dc, int left, int right, int firstY, int pitch, int count, COLORREF color);

// The panel settings record followed by a 16-bit version and the stock id; the version reads
// into `version`. A stock the goods table does not know becomes security id 1. 0, the base's
// non-zero result, or -1 when the record runs short; `extraBytes(version)` bytes between the
// version and the stock id are skipped.
int ReadStockRecord(CBlockWnd& panel, CBuffer& buffer, int key, std::uint16_t& version, std::int32_t& stockId,
                    int (*extraBytes)(std::uint16_t) = nullptr);
void WriteStockRecord(CBlockWnd& panel, CBuffer& buffer, int key, std::uint16_t version);
// The panel settings record followed by a 16-bit version and nothing else: 0, or -1 when the
// record runs short; written with version 1.
int ReadVersionRecord(CBlockWnd& panel, CBuffer& buffer, int key);
void WriteVersionRecord(CBlockWnd& panel, CBuffer& buffer, int key);

// Paints the panel at once unless it is hidden or has no window.
void RepaintNow(CBlockWnd& panel);

// a × b / c rounded to the nearest integer, halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

// Formats like printf into a string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace l2
