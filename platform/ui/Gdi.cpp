/*
 * Stands in for the Windows drawing objects with Qt ones: pens and brushes hold plain values,
 * while fonts, bitmaps and regions own a QFont, QImage or QRegion that other code reads through
 * getters. A create call fills the object and sets m_created, and DeleteObject drops the contents
 * so the same object can be created again. Fonts get their face through the face table and build
 * metrics, text widths and glyph runs lazily on first use, discarding them whenever the font
 * changes. A font that holds no QFont passes its queries on to the stock system font, so that one
 * must stay created. The caches have no locking and rely on use from the user-interface thread.
 */
#include "platform/ui/Gdi.h"

#include <utility>
#include <vector>

#include <QBitmap>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPolygon>
#include <QRegion>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "platform/ui/Resources.h"
#include "platform/ui/TextRunCache.h"
#include "platform/ui/Utf8Text.h"
#include "platform/ui/WndImpl.h"

// ---- face table ----

std::string MapFaceName(const std::string& face) {
  // Windows face → installed faces in order of preference.
  struct Row {
    // Compared byte for byte with the requested name, so the Chinese and the English name of one
    // face each need a row.
    const char* windows;
    // Unused places are nullptr, which the search below skips.
    const char* installed[3];
  };
  static const Row kRows[] = {
      {"宋体", {"WenQuanYi Micro Hei", "Noto Sans CJK SC", nullptr}},
      {"新宋体", {"WenQuanYi Micro Hei", "Noto Sans CJK SC", nullptr}},
      {"SimSun", {"WenQuanYi Micro Hei", "Noto Sans CJK SC", nullptr}},
      // Half-width characters exactly half as wide as the others, as in NSimSun (WenQuanYi's
      // mono face draws them at 0.6 em).
      {"NSimSun", {"Noto Sans Mono CJK SC", "WenQuanYi Micro Hei Mono", nullptr}},
      {"黑体", {"Noto Sans CJK SC", "WenQuanYi Micro Hei", nullptr}},
      {"SimHei", {"Noto Sans CJK SC", "WenQuanYi Micro Hei", nullptr}},
      {"微软雅黑", {"Noto Sans CJK SC", "WenQuanYi Micro Hei", nullptr}},
      {"Microsoft YaHei", {"Noto Sans CJK SC", "WenQuanYi Micro Hei", nullptr}},
      {"楷体", {"Noto Serif CJK SC", "Noto Sans CJK SC", nullptr}},
      {"楷体_GB2312", {"Noto Serif CJK SC", "Noto Sans CJK SC", nullptr}},
      {"KaiTi", {"Noto Serif CJK SC", "Noto Sans CJK SC", nullptr}},
      {"仿宋", {"Noto Serif CJK SC", "Noto Sans CJK SC", nullptr}},
      {"华文新魏", {"Noto Serif CJK SC", "Noto Sans CJK SC", nullptr}},
      {"Arial", {"Liberation Sans", "DejaVu Sans", "Noto Sans CJK SC"}},
      {"Tahoma", {"DejaVu Sans", "Liberation Sans", "Noto Sans CJK SC"}},
      {"Verdana", {"DejaVu Sans", "Liberation Sans", "Noto Sans CJK SC"}},
      {"MS Sans Serif", {"DejaVu Sans", "Liberation Sans", "Noto Sans CJK SC"}},
      {"System", {"WenQuanYi Micro Hei", "Noto Sans CJK SC", nullptr}},
      {"Courier New", {"Liberation Mono", "DejaVu Sans Mono", nullptr}},
      {"Times New Roman", {"Liberation Serif", "DejaVu Serif", nullptr}},
  };
  // Holds the answer for each face asked about, fallbacks included, so the family list is fetched
  // only for a new name. A family installed later is not noticed for a name already here.
  static std::map<std::string, std::string> cache;
  if (auto it = cache.find(face); it != cache.end()) return it->second;
  const QStringList families = QFontDatabase::families();
  std::string result;
  for (const Row& row : kRows) {
    if (face != row.windows) continue;
    for (const char* f : row.installed)
      if (f != nullptr && families.contains(QString::fromUtf8(f))) {
        // The first installed candidate wins. For "Arial" with only the DejaVu and Noto faces
        // present, the result is "DejaVu Sans".
        result = f;
        break;
      }
    break;
  }
  // Reached with an empty result when the face has no row or none of its candidates is installed.
  // The name itself is then used if it is an installed family; the last resort is returned without
  // checking that it is installed.
  if (result.empty()) result = families.contains(QString::fromStdString(face)) ? face : "WenQuanYi Micro Hei";
  cache[face] = result;
  return result;
}

// ---- stock objects ----

CGdiObject* CGdiObject::GetStockObject(int index) {
  // Function statics, made on the first call and kept until the program ends, so the pointers
  // returned stay valid and belong to nobody else.
  static CBrush white(RGB(255, 255, 255)), ltgray(RGB(192, 192, 192)), gray(RGB(128, 128, 128)),
      dkgray(RGB(64, 64, 64)), black(RGB(0, 0, 0));
  static CBrush null;
  static CFont systemFont;
  // Runs the two create calls exactly once, as part of initialising a static. Nothing called from
  // here may come back to GetStockObject, because re-entering the initialisation of the same
  // static is undefined behaviour.
  static const bool ready = [] {
    null.CreateNullBrush();
    systemFont.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    return true;
  }();
  (void)ready;
  static CPen whitePen(PS_SOLID, 1, RGB(255, 255, 255)), blackPen(PS_SOLID, 1, 0), nullPen(PS_NULL, 1, 0);
  switch (index) {
    case WHITE_BRUSH: return &white;
    case LTGRAY_BRUSH: return &ltgray;
    case GRAY_BRUSH: return &gray;
    case DKGRAY_BRUSH: return &dkgray;
    case BLACK_BRUSH: return &black;
    case NULL_BRUSH: return &null;
    case WHITE_PEN: return &whitePen;
    case BLACK_PEN: return &blackPen;
    case NULL_PEN: return &nullPen;
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT: return &systemFont;
    // An index without an object gives nullptr, so callers with a variable index must test before
    // casting.
    default: return nullptr;
  }
}

// ---- pens and brushes ----

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  m_style = style;
  // A negative width becomes 0; 0 itself is kept and left for the drawing code to interpret.
  m_width = std::max(0, width);
  m_color = color;
  m_created = true;
  return TRUE;
}

// Creating again switches the kind but leaves the fields of the former kind as they were, so
// readers should look at GetKind before using Hatch or Pattern.
BOOL CBrush::CreateSolidBrush(COLORREF color) {
  m_kind = Kind::Solid;
  m_color = color;
  m_created = true;
  return TRUE;
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) {
  m_kind = Kind::Hatch;
  m_hatch = hatch;
  m_color = color;
  m_created = true;
  return TRUE;
}

BOOL CBrush::CreatePatternBrush(const CBitmap* bitmap) {
  // On failure the brush keeps its former kind and created state.
  if (bitmap == nullptr || bitmap->GetImage() == nullptr) return FALSE;
  m_kind = Kind::Pattern;
  // Copying a QImage shares its pixels until one side is modified, so the brush keeps the pattern
  // as it is now even if the bitmap is drawn on or deleted later.
  m_pattern = std::make_shared<QImage>(*bitmap->GetImage());
  m_created = true;
  return TRUE;
}

BOOL CBrush::CreateNullBrush() {
  m_kind = Kind::Null;
  m_created = true;
  return TRUE;
}

// ---- fonts ----

CFont::CFont() = default;
CFont::~CFont() = default;

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, const std::string& face) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  lf.lfFaceName = face;
  return CreateFontIndirect(&lf);
}

// Turns the description into a QFont. The order matters: the size is settled first, then weight
// and style, and the width last, because the stretch is worked out from the average width of the
// font as it stands by then. Fields such as escapement, character set and pitch are only kept in
// m_logFont for GetLogFont.
BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
  if (logFont == nullptr) return FALSE;
  m_logFont = *logFont;
  auto font = std::make_unique<QFont>(QString::fromStdString(MapFaceName(logFont->lfFaceName)));
  // Negative: the character (em) height; positive: the cell height; 0: the default size.
  int pixels = logFont->lfHeight < 0 ? -logFont->lfHeight : logFont->lfHeight;
  // Stands for the default size, the same 12 pixels as the stock font.
  if (pixels == 0) pixels = 12;
  font->setPixelSize(pixels);
  if (logFont->lfHeight > 0) {
    const int cell = QFontMetrics(*font).height();
    // Scales the em size so that the whole cell comes out near the requested height. For a request
    // of 20 whose trial font has a cell of 24, the size becomes 20 * 20 / 24 = 16; the division
    // rounds down and max keeps the size legal.
    if (cell > 0) font->setPixelSize(std::max(1, pixels * pixels / cell));
  }
  // FW_DONTCARE is 0 and means normal here; other values are held within 1 to 1000, the range
  // QFont accepts.
  const int weight = logFont->lfWeight == 0 ? FW_NORMAL : std::clamp<int>(logFont->lfWeight, 1, 1000);
  font->setWeight(static_cast<QFont::Weight>(weight));
  font->setItalic(logFont->lfItalic != 0);
  font->setUnderline(logFont->lfUnderline != 0);
  font->setStrikeOut(logFont->lfStrikeOut != 0);
  if (logFont->lfWidth > 0) {
    const int natural = QFontMetrics(*font).averageCharWidth();
    // The stretch is a percentage of the natural width: a requested 9 where the average is 6 gives
    // 150. A width of 0 skips this and leaves the face's own proportions.
    if (natural > 0) font->setStretch(std::clamp(100 * logFont->lfWidth / natural, 1, 4000));
  }
  font->setStyleStrategy(QFont::PreferDefault);
  m_font = std::move(font);
  // These were built from the previous QFont and would give its sizes and glyphs; they are made
  // again on demand. References handed out earlier by GetMetrics or GetTextRuns end here.
  m_metrics.reset();
  m_widths.reset();
  m_runs.reset();
  m_created = true;
  return TRUE;
}

BOOL CFont::CreatePointFont(int pointSize, const std::string& face, CDC*) {
  LOGFONT lf;
  // Tenths of a point to pixels: 90 is 9 points and gives 90 * 96 / 720 = 12. The minus sign makes
  // it an em height, so no cell scaling takes place.
  lf.lfHeight = -(pointSize * 96 / 720);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfFaceName = face;
  return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* logFont) const {
  // A font never created, or deleted since, yields 0 and leaves the caller's structure untouched,
  // although the queries below would answer for it with the stock font.
  if (logFont == nullptr || !m_created) return 0;
  *logFont = m_logFont;
  return 1;
}

BOOL CFont::DeleteObject() {
  m_font.reset();
  m_metrics.reset();
  m_widths.reset();
  m_runs.reset();
  m_created = false;
  return TRUE;
}

const QFont& CFont::GetQFont() const {
  if (m_font) return *m_font;
  // If the stock font itself lost its QFont, this would call itself without end; the same holds
  // for the other fallbacks below.
  return static_cast<CFont*>(GetStockObject(SYSTEM_FONT))->GetQFont();
}

const QFontMetrics& CFont::GetMetrics() const {
  if (!m_font) return static_cast<CFont*>(GetStockObject(SYSTEM_FONT))->GetMetrics();
  if (!m_metrics) {
    m_metrics = std::make_unique<QFontMetrics>(*m_font);
    // Filled together with the metrics, so both values are valid exactly while m_metrics exists
    // for the current font.
    m_height = m_metrics->height();
    m_ascent = m_metrics->ascent();
  }
  return *m_metrics;
}

int CFont::GetHeight() const {
  if (!m_font) return static_cast<CFont*>(GetStockObject(SYSTEM_FONT))->GetHeight();
  // Called for its effect: it makes sure m_height belongs to the current font.
  GetMetrics();
  return m_height;
}

int CFont::GetAscent() const {
  if (!m_font) return static_cast<CFont*>(GetStockObject(SYSTEM_FONT))->GetAscent();
  GetMetrics();
  return m_ascent;
}

// The measured widths of one font, at two levels: a map keyed by text, and in front of it the
// single UTF-8 text seen last, which needs neither conversion nor hashing.
struct CFont::TextWidths {
  static constexpr std::size_t kMaxTexts = 4096;  // then the widths are measured afresh
  std::unordered_map<QString, int> widths;
  std::string lastUtf8;  // the UTF-8 text measured last, while lastWidth >= 0
  // Negative means nothing measured yet; without it an empty text would match the empty lastUtf8
  // and return a width that was never measured.
  int lastWidth = -1;
  QString text;  // a UTF-8 text being measured, its buffer kept
};

int CFont::GetTextWidth(std::string_view utf8) const { return MeasureUtf8(utf8, nullptr); }

int CFont::GetTextWidth(std::string_view utf8, const QString& text) const { return MeasureUtf8(utf8, &text); }

// Looks at the last text first, then converts only if the caller has no QString, and leaves the
// measuring to the QString overload. A text passed along must be the same as utf8, since the width
// is remembered under the bytes.
int CFont::MeasureUtf8(std::string_view utf8, const QString* text) const {
  // The whole request is handed over, so the width is remembered in the stock font's cache and
  // cannot survive into a font created here later.
  if (!m_font) return static_cast<CFont*>(GetStockObject(SYSTEM_FONT))->MeasureUtf8(utf8, text);
  if (!m_widths) m_widths = std::make_unique<TextWidths>();
  TextWidths& kept = *m_widths;
  if (kept.lastWidth >= 0 && kept.lastUtf8 == utf8) return kept.lastWidth;
  if (text == nullptr) {
    dclayer::AssignUtf8(kept.text, utf8);
    text = &kept.text;
  }
  // The reference to the kept widths stays good across this call, which may empty the map but does
  // not replace the TextWidths object.
  const int width = GetTextWidth(*text);
  kept.lastUtf8.assign(utf8);
  kept.lastWidth = width;
  return width;
}

int CFont::GetTextWidth(const QString& text) const {
  if (!m_font) return static_cast<CFont*>(GetStockObject(SYSTEM_FONT))->GetTextWidth(text);
  // Numbers change every second: their widths come from the glyph table, not the kept texts.
  if (int plain = 0; GetTextRuns().PlainWidth(text, &plain)) return plain;
  if (!m_widths) m_widths = std::make_unique<TextWidths>();
  auto& widths = m_widths->widths;
  if (const auto it = widths.find(text); it != widths.end()) return it->second;
  // Dropping everything at the limit keeps the map at 4096 entries or fewer without tracking use;
  // texts still on screen come back as they are measured again.
  if (widths.size() >= TextWidths::kMaxTexts) widths.clear();
  const int width = GetMetrics().horizontalAdvance(text);
  widths.emplace(text, width);
  return width;
}

CTextRunCache& CFont::GetTextRuns() const {
  if (!m_font) return static_cast<CFont*>(GetStockObject(SYSTEM_FONT))->GetTextRuns();
  // Built from the font as it is now, which is why every change of m_font also resets m_runs.
  if (!m_runs) m_runs = std::make_unique<CTextRunCache>(*m_font);
  return *m_runs;
}

// ---- bitmaps ----

QImage wndlayer::NewDrawingImage(QSize size, QImage::Format format) {
  constexpr qsizetype kCacheLine = 64;
  const qsizetype bytes = (static_cast<qsizetype>(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8;
  qsizetype stride = (bytes + kCacheLine - 1) / kCacheLine * kCacheLine;
  // A 32-bit row 100 pixels wide needs 400 bytes, rounded up to 448, or 7 lines, and stays. One
  // 256 wide needs 1024, or 16 lines, and is widened to 17, or 1088 bytes.
  if (stride / kCacheLine % 2 == 0) stride += kCacheLine;
  // aligned_alloc wants a size that is a multiple of the alignment, which the rounded stride
  // guarantees.
  void* data = std::aligned_alloc(kCacheLine, static_cast<std::size_t>(stride * std::max(1, size.height())));
  if (data == nullptr) return QImage(size, format);
  // QImage does not copy the buffer; it calls free on it once the last image sharing it is gone.
  return QImage(static_cast<uchar*>(data), size.width(), size.height(), stride, format, std::free, data);
}

CBitmap::CBitmap() = default;
CBitmap::~CBitmap() { DeleteObject(); }

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
  DeleteObject();
  m_image = std::make_unique<QImage>(
      wndlayer::NewDrawingImage(QSize(std::max(1, width), std::max(1, height)), QImage::Format_RGB32));
  m_image->fill(QColor(0, 0, 0));
  m_created = true;
  return TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits) {
  CreateCompatibleBitmap(nullptr, width, height);
  // Without source bits the bitmap stays black as created.
  if (bits == nullptr) return TRUE;
  const auto* b = static_cast<const unsigned char*>(bits);
  if (bitsPerPixel == 1) {
    // A width of 17 needs two 16-bit words, so 4 bytes a row.
    const int stride = ((width + 15) / 16) * 2;  // rows are word-aligned
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // The leftmost pixel is the highest bit: x = 9 reads byte 1, bit 6. Set bits become white
        // and clear ones black.
        const bool on = (b[y * stride + x / 8] >> (7 - x % 8)) & 1;
        m_image->setPixel(x, y, on ? 0xFFFFFFFFu : 0xFF000000u);
      }
  } else if (bitsPerPixel == 32) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Rows follow each other without padding, and the fourth byte of a pixel is ignored
        // because the image is opaque.
        const unsigned char* p = b + (y * width + x) * 4;  // B G R A
        m_image->setPixel(x, y, qRgb(p[2], p[1], p[0]));
      }
  }
  return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT resourceId) {
  bool found = false;
  QImage img = LoadResourceImage(ResourceKind::Bitmap, resourceId, &found);
  // Stores whatever image came back, found or not; only the return value tells the two cases
  // apart.
  CreateFromImage(img);
  return found ? TRUE : FALSE;
}

BOOL CBitmap::CreateFromImage(const QImage& image) {
  // Frees the current image before the source is read, so image must not be this bitmap's own
  // GetImage().
  DeleteObject();
  // Leaves two formats to deal with, both of 32 bits: premultiplied where the source has alpha,
  // opaque otherwise.
  m_image = std::make_unique<QImage>(image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                                             : image.convertToFormat(QImage::Format_RGB32));
  m_created = true;
  return TRUE;
}

int CBitmap::GetBitmap(BITMAP* info) const {
  if (info == nullptr || !m_image) return 0;
  info->bmWidth = m_image->width();
  info->bmHeight = m_image->height();
  info->bmBitsPixel = 32;
  // The packed row size, not the stride in memory: a 100-pixel row reports 400 here while the
  // image may use 448. Code walking the pixels must take the stride from the QImage.
  info->bmWidthBytes = m_image->width() * 4;
  info->bmPlanes = 1;
  return sizeof(BITMAP);
}

CSize CBitmap::GetBitmapDimension() const {
  return m_image ? CSize(m_image->width(), m_image->height()) : CSize();
}

BOOL CBitmap::DeleteObject() {
  // The window layer knows the image by its address, so it is told before the image is freed. The
  // destructor and the calls that replace the image come through here for that reason.
  if (m_image) wndlayer::ForgetImage(m_image.get());
  m_image.reset();
  m_created = false;
  return TRUE;
}

// ---- regions ----

CRgn::CRgn() : m_region(std::make_unique<QRegion>()) {}
CRgn::~CRgn() = default;

// right and bottom lie outside the region, while a QRect made from two points includes both, hence
// the minus one: 10 to 20 covers pixels 10 to 19.
BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
  *m_region = QRegion(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).normalized());
  // Overrides the normalised rectangle, so reversed or zero-sized bounds give an empty region.
  if (right <= left || bottom <= top) *m_region = QRegion();
  m_created = true;
  return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const CRect* r) { return CreateRectRgn(r->left, r->top, r->right, r->bottom); }

BOOL CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int ew, int eh) {
  // Built from the rows of a rounded rectangle, so the region is exact at the pixel level.
  QRegion region;
  const int w = right - left;
  const int h = bottom - top;
  // The ellipse sizes are full diameters; they are capped at the rectangle's size and halved into
  // radii.
  const double rx = std::max(0, std::min(ew, w)) / 2.0;
  const double ry = std::max(0, std::min(eh, h)) / 2.0;
  for (int y = 0; y < h; ++y) {
    double inset = 0;
    const double cy = y + 0.5;
    // Measures the ellipse at the pixel's centre. With both radii 4, the top row has cy = 0.5 and
    // an inset of 4 - 4 * sqrt(1 - 3.5 * 3.5 / 16), about 2.06, so it starts 2 pixels in on each
    // side.
    if (ry > 0 && cy < ry) inset = rx - rx * std::sqrt(std::max(0.0, 1 - (ry - cy) * (ry - cy) / (ry * ry)));
    else if (ry > 0 && cy > h - ry) inset = rx - rx * std::sqrt(std::max(0.0, 1 - (cy - (h - ry)) * (cy - (h - ry)) / (ry * ry)));
    const int in = static_cast<int>(std::lround(inset));
    // Rows that the insets use up entirely add nothing.
    if (w - 2 * in > 0) region += QRect(left + in, top + y, w - 2 * in, 1);
  }
  *m_region = region;
  m_created = true;
  return TRUE;
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom) {
  *m_region = QRegion(QRect(left, top, right - left, bottom - top), QRegion::Ellipse);
  m_created = true;
  return TRUE;
}

BOOL CRgn::CreatePolygonRgn(const CPoint* points, int count, int fillMode) {
  QPolygon poly;
  for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
  *m_region = QRegion(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  m_created = true;
  return TRUE;
}

BOOL CRgn::CreateFromImageKey(const QImage& image, COLORREF key) {
  // qRgb sets the alpha byte, so it is masked off here and in the pixels below; only the colour is
  // compared.
  const QRgb k = qRgb(GetRValue(key), GetGValue(key), GetBValue(key)) & 0xFFFFFF;
  // The other formats are converted because the loop reads whole 32-bit pixels, and premultiplied
  // ones would hold darkened colours that no longer match the key.
  const QImage img = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
                         ? image
                         : image.convertToFormat(QImage::Format_ARGB32);
  const bool alpha = img.hasAlphaChannel();
  const int width = img.width(), height = img.height();
  // Runs of solid pixels, row by row; rows with the same runs as the row above grow its band, so
  // the region is made in one step from rectangles in bands, as a region keeps them.
  std::vector<QRect> rects;
  std::vector<std::pair<int, int>> band, runs;
  std::size_t bandStart = 0;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    runs.clear();
    int start = -1;
    for (int x = 0; x < width; ++x) {
      // Fully transparent pixels are left out as well, whatever their colour.
      const bool solid = (row[x] & 0xFFFFFF) != k && (!alpha || qAlpha(row[x]) != 0);
      if (solid && start < 0) start = x;
      if (!solid && start >= 0) {
        // Runs are half open: solid pixels 2 to 4 are kept as (2, 5).
        runs.emplace_back(start, x);
        start = -1;
      }
    }
    // Closes a run that reaches the right edge, where no further pixel ends it.
    if (start >= 0) runs.emplace_back(start, width);
    if (y > 0 && runs == band) {
      // Only the rectangles from bandStart on belong to the current band. If rows 0 and 1 both
      // have runs (2, 5) and (7, 9), the two rectangles made for row 0 get bottom 1 and nothing is
      // added.
      for (std::size_t i = bandStart; i < rects.size(); ++i) rects[i].setBottom(y);
      continue;
    }
    band = runs;
    bandStart = rects.size();
    for (const auto& [from, to] : runs) rects.emplace_back(from, y, to - from, 1);
  }
  QRegion region;
  // setRects takes the list as given: it must be sorted by row and then column, without overlaps,
  // with equal heights within a band and no rectangles touching sideways. The scan order and the
  // gap between runs ensure this.
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  *m_region = region;
  m_created = true;
  return TRUE;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
  // Both operands are copied before the result is written, so either may be this region. A null
  // one counts as empty.
  const QRegion ra = a != nullptr ? a->GetQRegion() : QRegion();
  const QRegion rb = b != nullptr ? b->GetQRegion() : QRegion();
  switch (mode) {
    case RGN_AND: *m_region = ra & rb; break;
    case RGN_OR: *m_region = ra | rb; break;
    case RGN_XOR: *m_region = ra ^ rb; break;
    case RGN_DIFF: *m_region = ra - rb; break;
    case RGN_COPY: *m_region = ra; break;
    // The region and its created state stay as they were.
    default: return ERROR;
  }
  m_created = true;
  if (m_region->isEmpty()) return NULLREGION;
  return m_region->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CRgn::OffsetRgn(int dx, int dy) {
  m_region->translate(dx, dy);
  return m_region->isEmpty() ? NULLREGION : (m_region->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION);
}

BOOL CRgn::PtInRegion(int x, int y) const { return m_region->contains(QPoint(x, y)); }

BOOL CRgn::RectInRegion(const CRect* r) const {
  // True as soon as one pixel is shared; the rectangle need not lie inside.
  return m_region->intersects(QRect(r->left, r->top, r->Width(), r->Height()));
}

int CRgn::GetRgnBox(CRect* rect) const {
  // Computed as left plus width because QRect::right() is the last pixel inside, whereas CRect's
  // right lies one beyond. An empty region gives an all-zero box.
  const QRect b = m_region->boundingRect();
  *rect = CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
  return m_region->isEmpty() ? NULLREGION : (m_region->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION);
}

BOOL CRgn::EqualRgn(const CRgn* other) const { return other != nullptr && *m_region == other->GetQRegion(); }

// Empties the QRegion but keeps the object, since the other methods use m_region without a null
// test.
BOOL CRgn::DeleteObject() {
  *m_region = QRegion();
  m_created = false;
  return TRUE;
}

const QRegion& CRgn::GetQRegion() const { return *m_region; }

// Also marks the region as created, so one filled this way has a handle.
void CRgn::SetQRegion(const QRegion& region) {
  *m_region = region;
  m_created = true;
}
