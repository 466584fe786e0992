/*
 * Draws, measures and records text for CDC. TextOut and ExtTextOut place one string through
 * OutputText, DrawText lays out lines in a rectangle, and all of them end in Impl::Text, which
 * tries kept glyphs first and the painter second. The drawing state is shared in Impl::st, so a
 * method that changes it for one call has to put it back. Impl::Text also hands each drawn text of
 * known width to the recorders listed in Recorders(), where a CTextDrawRecorder stands from its
 * construction to its destruction.
 */
#include "platform/ui/Dc.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include "platform/ui/DcImpl.h"
#include "platform/ui/TextRunCache.h"
#include "platform/ui/Utf8Text.h"

using dclayer::Recorders;
using dclayer::ToQ;

namespace {

// A coarse test: everything from U+2E80 up counts, so kana and Hangul pass as well as Chinese.
bool IsCjk(char32_t c) { return c >= 0x2E80; }

// The size goes along with the data, so a text with a zero byte in it is converted whole.
QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Characters (code points) of a text, as the per-character spacing array counts them.
int CharCount(const QString& text) {
  // A surrogate pair is one step: "a", one character above U+FFFF and "b" are 4 units of the
  // QString but count as 3. A high surrogate at the very end counts as one.
  int n = 0;
  for (qsizetype i = 0; i < text.size(); ++i, ++n)
    if (text[i].isHighSurrogate() && i + 1 < text.size()) ++i;
  return n;
}

}  // namespace

// A negative width means the text was not measured: any clip then counts as cutting it, and
// neither Touch nor the recorders hear of the text. dx, when given, must hold one advance for each
// character as CharCount counts them.
void CDC::Impl::Text(int x, int y, const QString& text, int width, const QRect* clip, const int* dx) {
  // What a fill just before left of one colour, taken before asking for the painter forgets it.
  const CSolidPixels known = solid;
  QPainter* p = P();
  if (p == nullptr) return;
  const CFont& current = CurrentFont();
  const int height = current.GetHeight();
  const QRect box(x, y, width, height);
  // A clip that leaves the whole box alone costs nothing: it is not set.
  const bool clipped = clip != nullptr && (width < 0 || !dclayer::Holds(*clip, box));
  // Kept glyphs stand for drawText where the painter only moves.
  const bool glyphs = p->deviceTransform().type() <= QTransform::TxTranslate;
  CTextRunCache& runs = current.GetTextRuns();
  const bool spaced = dx != nullptr || st.charExtra != 0;
  const QFont& font = Font();
  const bool decorated = font.underline() || font.strikeOut() || font.overline();
  const int baseline = y + current.GetAscent();
  auto record = [&] {
    if (width < 0 || Recorders().empty()) return;
    const QPoint d = ToDevice(x, y);
    CTextDrawRecorder::Record({text.toStdString(), CRect(d.x(), d.y(), d.x() + width, d.y() + height), st.text,
                               font.family().toStdString(), window});
  };
  bool filled = false;
  if (glyphs && !spaced && !decorated && simpleClip && plainPixels) {
    // Plain text: glyphs kept in its colour over the colours under it are copied.
    const QRect area = clip != nullptr ? dclayer::Common(*clip, box) : box;
    // The background goes down before the glyphs, which are combined with the colours under them.
    // filled stays set if DrawKept declines, so the painter path below does not lay the background
    // a second time.
    if (st.bkMode == OPAQUE && width >= 0 && !area.isEmpty()) {
      p->setCompositionMode(QPainter::CompositionMode_Source);
      if (FillPixels(area, dclayer::ToRgb(st.bk), R2_COPYPEN)) NoteSolid(area, dclayer::ToRgb(st.bk));
      else p->fillRect(area, ToQ(st.bk));
      filled = true;
    }
    // After a fill made here the current note in solid counts; otherwise the copy saved before P()
    // does. under can be solid itself, so nothing may change solid before DrawKept has read it.
    const CSolidPixels& under = filled ? solid : known;
    const QRect deviceClip = clip != nullptr ? dclayer::Common(clipRect, clip->translated(Offset())) : clipRect;
    QRect ink;
    if (runs.DrawKept(CGlyphTarget{image, Offset(), deviceClip, dclayer::ToRgb(st.text), &under}, x, baseline, text,
                      &ink)) {
      // The rest of what was of one colour still is.
      solid = under;
      solid.Drawn(ink);
      // The glyphs' boxes are all the copy changes (a glyph may reach past the text's box).
      if (width >= 0) Touch(filled ? dclayer::Joined(area, ink.translated(-Offset())) : ink.translated(-Offset()));
      record();
      return;
    }
  }
  // Where the painter draws, the glyphs may reach past the box as far as the clip lets them.
  if (width >= 0) Touch(clip != nullptr ? *clip : box);
  // The font is set before save() on purpose: restore() brings back the painter's earlier font,
  // and a font set after save() would be lost while appliedFont still named it.
  if ((!glyphs || spaced || decorated) && (!fontApplied || !(appliedFont == font))) {
    p->setFont(font);
    appliedFont = font;
    fontApplied = true;
  }
  if (clipped) {
    p->save();
    p->setClipRect(*clip, Qt::IntersectClip);
  }
  // The fills above and in ExtTextOut leave the painter in Source mode, which would replace pixels
  // instead of blending the soft edges of the glyphs.
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (st.bkMode == OPAQUE && !filled) p->fillRect(box, ToQ(st.bk));
  p->setPen(ToQ(st.text));
  if (!spaced) {
    if (!glyphs || !runs.Draw(p, x, baseline, text)) p->drawText(QPoint(x, baseline), text);
  } else if (!glyphs || !runs.DrawSpaced(p, x, baseline, text, dx, st.charExtra)) {
    const QFontMetrics& fm = Metrics();
    // i walks the units of the string and k the characters, so dx[k] stays in step after a
    // surrogate pair. With "a", a pair and "b", i is 0, 1, 3 while k is 0, 1, 2.
    int cx = x;
    int k = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++k) {
      const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      const QString ch = text.mid(i, len);
      p->drawText(QPoint(cx, baseline), ch);
      cx += dx != nullptr ? dx[k] : fm.horizontalAdvance(ch) + st.charExtra;
      i += len - 1;
    }
  }
  if (clipped) p->restore();
  record();
}

// ---- text ----

namespace {

// Text placed by the text alignment (and the current position with TA_UPDATECP).
void OutputText(CDC::Impl& d, int x, int y, const QString& s, const QRect* clip, const int* dx) {
  const bool updateCp = (d.st.align & TA_UPDATECP) != 0;
  // TA_CENTER contains the bit of TA_RIGHT, so it serves as the mask for the horizontal choice,
  // and h must be compared for equality rather than tested by bits.
  const UINT h = d.st.align & TA_CENTER;
  int width = -1;  // left-aligned text that shows nothing else needs no measuring
  if (dx != nullptr) {
    width = 0;
    // Given advances replace the font's widths altogether: 7, 9 and 7 make a width of 23, and
    // charExtra is not added.
    for (int i = 0, n = CharCount(s); i < n; ++i) width += dx[i];
  } else if (updateCp || h != TA_LEFT || clip != nullptr || d.TextWidthNeeded()) {
    width = d.CurrentFont().GetTextWidth(s) + d.st.charExtra * static_cast<int>(s.size());
  }
  if (updateCp) {
    x = d.st.pos.x;
    y = d.st.pos.y;
  }
  // With x = 100 and width = 31, centred text starts at 85 and right-aligned text at 69.
  const int left = h == TA_CENTER ? x - width / 2 : h == TA_RIGHT ? x - width : x;
  int top = y;
  // TA_BASELINE includes the bit of TA_BOTTOM, so it is compared in full and tested first; the
  // other order would take baseline text for bottom-aligned text.
  if ((d.st.align & TA_BASELINE) == TA_BASELINE)
    top = y - d.CurrentFont().GetAscent();
  else if (d.st.align & TA_BOTTOM)
    top = y - d.CurrentFont().GetHeight();
  d.Text(left, top, s, width, clip, dx);
  // The position moves to where the next text joins on: from 10 with a width of 40 it goes to 50
  // for left-aligned text and to -30 for right-aligned text.
  if (updateCp) d.st.pos.x = h == TA_RIGHT ? left : left + width;
}

}  // namespace

BOOL CDC::TextOut(int x, int y, const std::string& text) {
  OutputText(*m_impl, x, y, FromUtf8(text), nullptr, nullptr);
  return TRUE;
}

// dx: the advance of each character (code point) of text; without it the font's own.
BOOL CDC::ExtTextOut(int x, int y, UINT options, const CRect* rect, const std::string& text, const int* dx) {
  Impl& d = *m_impl;
  const bool opaque = rect != nullptr && (options & ETO_OPAQUE);
  // The rectangle is filled before the check for empty text, so a call with ETO_OPAQUE and no text
  // is a plain rectangle fill.
  if (opaque) {
    if (QPainter* p = d.P()) {
      const QRect r(rect->left, rect->top, rect->Width(), rect->Height());
      p->setCompositionMode(QPainter::CompositionMode_Source);
      p->fillRect(r, ToQ(d.st.bk));
      d.Touch(r);
    }
  }
  if (text.empty()) return TRUE;
  const int saveMode = d.st.bkMode;
  // The rectangle already has the background colour; in OPAQUE mode the text would fill its own
  // box as well, even where that reaches outside the rectangle. The mode is put back after the
  // call.
  if (opaque) d.st.bkMode = TRANSPARENT;
  QRect clip;
  if (rect != nullptr && (options & ETO_CLIPPED)) clip = QRect(rect->left, rect->top, rect->Width(), rect->Height());
  OutputText(d, x, y, FromUtf8(text), clip.isNull() ? nullptr : &clip, dx);
  d.st.bkMode = saveMode;
  return TRUE;
}

namespace {

struct Line {
  QString text;
  int prefix = -1;  // index of the underlined character
  int width = -1;   // measured width, -1 before it is measured
};

// Removes the prefix marks: "&&" is "&", "&x" underlines x.
QString StripPrefix(const QString& in, int* underline) {
  *underline = -1;
  if (!in.contains('&')) return in;
  QString out;
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] == '&' && i + 1 < in.size()) {
      ++i;
      // The index is the place in the stripped text, and the last mark wins: "A&&B&C" becomes
      // "A&BC" with index 3. A lone "&" at the end is dropped.
      if (in[i] != '&') *underline = static_cast<int>(out.size());
    } else if (in[i] == '&') {
      continue;
    }
    out += in[i];
  }
  return out;
}

// A tab becomes enough blanks to reach the next stop or pass it by less than one blank. With stops
// every 56, blanks 5 wide and w = 60, the next stop is 112, so 11 blanks are added and w becomes
// 115.
QString ExpandTabs(const QString& in, const QFontMetrics& fm) {
  if (!in.contains('\t')) return in;
  const int stop = std::max(1, 8 * fm.averageCharWidth());
  const int space = std::max(1, fm.horizontalAdvance(' '));
  QString out;
  int w = 0;               // width of out up to measured
  qsizetype measured = 0;  // characters of out counted in w
  for (QChar c : in) {
    if (c != '\t') {
      out += c;
      continue;
    }
    w += fm.horizontalAdvance(out.mid(measured));
    const int next = (w / stop + 1) * stop;
    const int blanks = (next - w + space - 1) / space;
    out += QString(blanks, ' ');
    w += blanks * space;
    measured = out.size();
  }
  return out;
}

// Tells whether a line may end just before index i. It looks at the character before too, so i
// must be at least 1. A blank belongs to the piece that follows it.
bool IsBreak(const QString& text, qsizetype i) {
  const char32_t c = text[i].unicode();
  return c == ' ' || IsCjk(c) || IsCjk(text[i - 1].unicode());
}

// Breaks text into lines that fit width: at blanks and next to Chinese characters; a single word
// wider than the line stays whole, as the system does. Each piece between breaks is measured once.
std::vector<Line> WrapLine(const QString& text, int width, const QFontMetrics& fm) {
  std::vector<Line> lines;
  const qsizetype n = text.size();
  qsizetype start = 0;
  while (start < n) {
    int lineWidth = 0;
    qsizetype end = start;  // the line is text[start, end)
    qsizetype piece = start;
    for (qsizetype i = start + 1; i <= n; ++i) {
      if (i < n && !IsBreak(text, i)) continue;
      const int w = fm.horizontalAdvance(text.mid(piece, i - piece));
      // The first piece of a line is taken whatever its width; that keeps an overlong word whole
      // and makes each round move start forward. With width 50 and pieces "one" (30) and " two"
      // (35), the line ends after "one".
      if (end > start && lineWidth + w > width) break;
      lineWidth += w;
      end = i;
      piece = i;
    }
    Line line{text.mid(start, end - start)};
    while (line.text.endsWith(' ')) line.text.chop(1);
    if (end == n) line.width = lineWidth;
    lines.push_back(std::move(line));
    // Blanks at the break are skipped, so the next line starts with "two" and not with a blank.
    start = end;
    while (start < n && text[start] == ' ') ++start;
  }
  // An empty paragraph still gives one line and so keeps its height.
  if (lines.empty()) lines.push_back(Line{QString(), -1, 0});
  return lines;
}

// Cuts the line to fit width with "..." after it, counting character advances once.
void Ellipsize(Line& line, int width, const QFontMetrics& fm) {
  if (line.width < 0) line.width = fm.horizontalAdvance(line.text);
  if (line.width <= width) return;
  const QString dots = QStringLiteral("...");
  // With width 50 and dots 9 wide, room is 41, and four characters of 10 stay. If the dots alone
  // do not fit, room is negative and just the dots are left.
  const int room = width - fm.horizontalAdvance(dots);
  int used = 0;
  qsizetype keep = 0;
  while (keep < line.text.size()) {
    const qsizetype len = line.text[keep].isHighSurrogate() && keep + 1 < line.text.size() ? 2 : 1;
    const int w = fm.horizontalAdvance(line.text.mid(keep, len));
    if (used + w > room) break;
    used += w;
    keep += len;
  }
  line.text = line.text.left(keep) + dots;
  line.width = -1;
}

}  // namespace

int CDC::DrawText(const std::string& text, const CRect& rect, UINT format) {
  // The caller's rectangle is const: the work is done on a copy, and DT_CALCRECT is taken out
  // because its result would be lost.
  CRect r = rect;
  return DrawText(text, &r, format & ~DT_CALCRECT);
}

int CDC::DrawText(const std::string& utf8, CRect* rect, UINT format) {
  Impl& d = *m_impl;
  const QFontMetrics& fm = d.Metrics();
  QString& text = d.textBuffer;
  dclayer::AssignUtf8(text, utf8);
  const int lineHeight = d.CurrentFont().GetHeight() + ((format & DT_EXTERNALLEADING) ? fm.leading() : 0);
  const int width = rect->Width();
  auto top = [&] {
    if (format & DT_VCENTER) return rect->top + (rect->Height() - lineHeight) / 2;
    if (format & DT_BOTTOM) return rect->bottom - lineHeight;
    return rect->top;
  };
  auto left = [&](int lineWidth) {
    if (format & DT_CENTER) return rect->left + (width - lineWidth) / 2;
    if (format & DT_RIGHT) return rect->right - lineWidth;
    return rect->left;
  };
  const QRect clip(rect->left, rect->top, rect->Width(), rect->Height());
  // One line with nothing to take out or cut, as a list cell's value is, goes straight to the text.
  if ((format & (DT_SINGLELINE | DT_CALCRECT | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) == DT_SINGLELINE &&
      utf8.find_first_of("&\t\r\n") == std::string::npos) {
    const int textWidth = d.CurrentFont().GetTextWidth(utf8, text);
    const int y = top();
    d.Text(left(textWidth), y, text, textWidth + d.st.charExtra * static_cast<int>(text.size()),
           (format & DT_NOCLIP) ? nullptr : &clip);
    // Measured from the top of the rectangle to the bottom of the line, as the general path
    // returns it too: 107 + 16 - 100 = 23 in the case above.
    return (format & (DT_VCENTER | DT_BOTTOM)) ? y + lineHeight - rect->top : lineHeight;
  }

  std::vector<Line> lines;
  auto addLine = [&](const QString& raw) {
    Line l;
    l.text = (format & DT_NOPREFIX) ? raw : StripPrefix(raw, &l.prefix);
    if (l.text.contains('\t'))
      l.text = (format & DT_EXPANDTABS) ? ExpandTabs(l.text, fm) : QString(l.text).replace('\t', ' ');
    lines.push_back(std::move(l));
  };
  if (format & DT_SINGLELINE) {
    // Line breaks vanish without a blank in their place: "a\r\nb" is drawn as "ab".
    addLine(text.contains('\r') || text.contains('\n') ? QString(text).remove('\r').remove('\n') : text);
  } else {
    // The pair "\r\n" has to go first; replacing '\r' first would turn it into two breaks and add
    // an empty line.
    const QStringList parts = QString(text).replace("\r\n", "\n").replace('\r', '\n').split('\n');
    for (const QString& part : parts) {
      if (format & DT_WORDBREAK) {
        int prefix = -1;
        const QString clean = (format & DT_NOPREFIX) ? part : StripPrefix(part, &prefix);
        for (Line& w : WrapLine(clean, width, fm)) lines.push_back(std::move(w));
      } else {
        addLine(part);
      }
    }
  }
  const bool ellipsis = (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) != 0;
  int widest = 0;
  for (Line& l : lines) {
    if (ellipsis) Ellipsize(l, width, fm);
    // A width of -1 marks a line not yet measured, or one whose text Ellipsize has changed.
    if (l.width < 0) l.width = d.CurrentFont().GetTextWidth(l.text);
    widest = std::max(widest, l.width);
  }
  const int total = lineHeight * static_cast<int>(lines.size());

  if (format & DT_CALCRECT) {
    // Left and top stay as they are, and nothing is drawn.
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total;
    return total;
  }

  int y = (format & DT_SINGLELINE) ? top() : rect->top;
  for (const Line& l : lines) {
    const int x = left(l.width);
    d.Text(x, y, l.text, l.width + d.st.charExtra * static_cast<int>(l.text.size()),
           (format & DT_NOCLIP) ? nullptr : &clip);
    if (l.prefix >= 0 && l.prefix < l.text.size()) {
      if (QPainter* p = d.P()) {
        // The line starts after the advance of the text before the marked character: index 3 means
        // after the first three.
        const int ux = x + fm.horizontalAdvance(l.text.left(l.prefix));
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->fillRect(QRect(ux, y + fm.ascent() + 1, fm.horizontalAdvance(l.text[l.prefix]), 1), ToQ(d.st.text));
      }
    }
    y += lineHeight;
  }
  if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return y - rect->top;
  return total;
}

CSize CDC::GetTextExtent(const std::string& text) const {
  const CFont& font = m_impl->CurrentFont();
  const int extra = m_impl->st.charExtra;
  // The font measures the UTF-8 text directly; a QString is made just when there is extra spacing
  // to count.
  const int width = font.GetTextWidth(std::string_view(text));
  return CSize(extra == 0 ? width : width + extra * static_cast<int>(FromUtf8(text).size()), font.GetHeight());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
  if (tm == nullptr) return FALSE;
  const QFont& f = m_impl->Font();
  const QFontMetrics& fm = m_impl->Metrics();
  tm->tmHeight = fm.height();
  tm->tmAscent = fm.ascent();
  tm->tmDescent = fm.descent();
  // The part of the height beyond the font's pixel size: height 19 and size 16 give 3. It relies
  // on a font sized in pixels, as pixelSize() is -1 for one set in points.
  tm->tmInternalLeading = std::max(0, fm.height() - f.pixelSize());
  tm->tmExternalLeading = fm.leading();
  tm->tmAveCharWidth = fm.averageCharWidth();
  tm->tmMaxCharWidth = fm.maxWidth();
  tm->tmWeight = f.weight();
  return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
  const QScreen* s = QGuiApplication::primaryScreen();
  switch (index) {
    case LOGPIXELSX:
    // A fixed 96 per inch, whatever the screen's real density, so sizes computed from it are the
    // same on each screen.
    case LOGPIXELSY: return 96;
    // Without a screen a fixed size is reported, so that callers dividing by it do not meet zero.
    case HORZRES: return s != nullptr ? s->geometry().width() : 1024;
    case VERTRES: return s != nullptr ? s->geometry().height() : 768;
    case BITSPIXEL: return 32;
    default: return 0;
  }
}

// ---- recorder ----

CTextDrawRecorder::CTextDrawRecorder() { Recorders().push_back(this); }

CTextDrawRecorder::~CTextDrawRecorder() { std::erase(Recorders(), this); }

// The first match in drawing order; an empty part matches the first record. The pointer leads into
// the recorder's own list and must not outlive it.
const CTextDrawRecord* CTextDrawRecorder::Find(const std::string& part) const {
  for (const CTextDrawRecord& r : m_records)
    if (r.text.find(part) != std::string::npos) return &r;
  return nullptr;
}

void CTextDrawRecorder::Record(CTextDrawRecord record) {
  // Recorders may be nested: each one alive gets its own copy.
  for (CTextDrawRecorder* r : Recorders()) r->m_records.push_back(record);
}
