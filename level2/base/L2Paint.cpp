/*
 * Gives the Level-2 panels their fonts, cell sizes, small drawing helpers and the reading and
 * writing of their saved settings. Fonts and sizes are asked from SharedFonts at each call, so
 * nothing here owns or caches them. Helpers that select a pen or font put the old one back, either
 * at once or when their object goes. The record functions work in pairs: a writer and its reader
 * must keep the same field order, with the base panel's settings first.
 */
#include "level2/base/L2Paint.h"

#include <QImage>

#include <cstdarg>
#include <cstdio>

#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "panels/base/BlockWnd.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "skin/fonts/SharedFonts.h"

namespace l2 {

namespace {
constexpr int kTextFont = 3;
constexpr int kSmallTextFont = 5;
constexpr int kNumberFont = 7;
constexpr int kFractionFont = 11;
constexpr int kTitleFont = 13;
}  // namespace

CFont* TextFont() { return SharedFonts().Font(kTextFont); }
CFont* NumberFont() { return SharedFonts().Font(kNumberFont); }
CFont* FractionFont() { return SharedFonts().Font(kFractionFont); }
CFont* SmallTextFont() { return SharedFonts().Font(kSmallTextFont); }
CFont* SmallNumberFont() { return SharedFonts().Font(CSharedFonts::kSmallNumberFont); }
CFont* TitleFont() { return SharedFonts().Font(kTitleFont); }
int CharWidth() { return SharedFonts().MainCell().width; }
int CharHeight() { return SharedFonts().MainCell().height; }
int SmallCharWidth() { return SharedFonts().SmallCell().width; }
int SmallCharHeight() { return SharedFonts().SmallCell().height; }
int TitleCharWidth() { return SharedFonts().LargeCell().width; }
int TitleCharHeight() { return SharedFonts().LargeCell().height; }
int LineSkipSpace() { return 3; }

// A level outside 0 to 9 gives an empty string and not null, so the result can go straight into
// text.
const char* CircledDigit(int level) {
  static const char* const kCircled[10] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩"};
  return level >= 0 && level < 10 ? kCircled[level] : "";
}

int TextWidth(CDC* dc, CFont* font, const std::string& text) {
  CFont* old = dc->SelectObject(font);
  const int w = dc->GetTextExtent(text).cx;
  dc->SelectObject(old);
  return w;
}

void FillTitleStrip(CDC* dc, const CRect& strip) { dc->FillSolidRect(&strip, Color(42)); }

// The pen is a member because the DC holds it from here until the destructor runs. Background mode
// and text colour are not saved, so they stay changed afterwards.
CTitleStripPaint::CTitleStripPaint(CDC* dc, const CRect& strip) : m_dc(dc), m_pen(PS_SOLID, 1, Color(43)) {
  FillTitleStrip(dc, strip);
  m_oldPen = dc->SelectObject(&m_pen);
  m_oldFont = dc->SelectObject(SmallTextFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(Color(44));
}

// This body runs before m_pen is destroyed, so the DC has let go of the pen by then.
CTitleStripPaint::~CTitleStripPaint() {
  m_dc->SelectObject(m_oldFont);
  m_dc->SelectObject(m_oldPen);
}

void DrawLine(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

void DrawText(CDC* dc, const std::string& text, const CRect& rect, unsigned format) {
  // The DC gets a copy because it takes a rectangle it may change; the caller's stays as it was.
  CRect r = rect;
  dc->DrawText(text, &r, format);
}

void DrawDottedRows(CDC* dc, int left, int right, int firstY, int pitch, int count, COLORREF color) {
  if (right <= left || count <= 0) return;
  // The brush of the last colour, kept: the lists draw their separators in one or two colours.
  static COLORREF brushColor = CLR_INVALID;
  static CBrush brush;
  if (color != brushColor) {
    // The pattern is four pixels wide with only the first one coloured, so filling a row one pixel
    // high gives the dots and leaves the background between them.
    QImage dot(4, 1, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::transparent);
    dot.setPixel(0, 0, qRgb(GetRValue(color), GetGValue(color), GetBValue(color)));
    CBitmap bitmap;
    bitmap.CreateFromImage(dot);
    brush.CreatePatternBrush(&bitmap);
    brushColor = color;
  }
  for (int i = 0; i < count; ++i) {
    const CRect row(left, firstY + i * pitch, right, firstY + i * pitch + 1);
    dc->FillRect(&row, &brush);
  }
}

int ReadStockRecord(CBlockWnd& panel, CBuffer& buffer, int key, std::uint16_t& version, std::int32_t& stockId,
                    int (*extraBytes)(std::uint16_t)) {
  // The qualified call runs the base version even when the panel overrides LoadState, so an
  // override can call this function without recursing.
  const int base = panel.CBlockWnd::LoadState(buffer, key);
  if (base != 0) return base;
  try {
    version = buffer.ReadShort();
    for (int n = extraBytes != nullptr ? extraBytes(version) : 0; n > 0; --n) buffer.ReadByte();
    stockId = static_cast<std::int32_t>(buffer.ReadInt());
  } catch (const CStreamError& e) {
    // Only a short record becomes -1; other stream errors go on to the caller. stockId is then
    // untouched, but version may already be set.
    if (!e.IsShortData()) throw;
    return -1;
  }
  if (GoodsFind(static_cast<SecurityId>(stockId)) == nullptr) stockId = 1;
  return 0;
}

// No extra bytes are written, so the record reads back properly only under a version for which the
// reader's extraBytes gives 0.
void WriteStockRecord(CBlockWnd& panel, CBuffer& buffer, int key, std::uint16_t version) {
  panel.CBlockWnd::SaveState(buffer, key);
  buffer.WriteShort(version);
  buffer.WriteInt(static_cast<std::uint32_t>(panel.m_nStockId));
}

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t n = static_cast<std::int64_t>(a) * b;
  // Half the divisor is added to the magnitude and the sign put back last, so both signs round
  // alike: 7 × 1 / 2 gives (7 + 1) / 2 = 4, and -7 gives -4. The product is 64-bit because two
  // ints can overflow 32 bits.
  const std::int64_t half = (c < 0 ? -c : c) / 2;
  const bool negative = (n < 0) != (c < 0);
  const std::int64_t q = ((n < 0 ? -n : n) + half) / (c < 0 ? -c : c);
  return static_cast<int>(negative ? -q : q);
}

void RepaintNow(CBlockWnd& panel) {
  if (panel.m_bHidden || panel.GetSafeHwnd() == nullptr) return;
  panel.Invalidate();
  panel.UpdateWindow();
}

int ReadVersionRecord(CBlockWnd& panel, CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  // The version is read to move past it and then dropped.
  return panel.LoadVersionedState(buffer, key, version) < 0 ? -1 : 0;
}

void WriteVersionRecord(CBlockWnd& panel, CBuffer& buffer, int key) {
  panel.CBlockWnd::SaveState(buffer, key);
  buffer.WriteShort(1);
}

std::string Format(const char* format, ...) {
  // The result holds at most 255 bytes; longer output is cut.
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

}  // namespace l2
