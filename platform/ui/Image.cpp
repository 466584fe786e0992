/*
 * Keeps a bitmap as a QImage and draws it onto a CDC, by colour key, by alpha or as a plain
 * stretch. Plain stretches pass through ScaledFor, which keeps recently scaled copies so that
 * repeated draws at one size only copy pixels. The DC from GetDC paints straight into the same
 * QImage, so operations that replace the image first end that DC and drop the copies. While such a
 * DC exists no scaled copies are used.
 */
#include "platform/ui/Image.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/Dc.h"
#include "platform/ui/Resources.h"

namespace {

constexpr long kLoadFailed = static_cast<long>(0x80004005);  // E_FAIL

// A DC over the image, for the blits below.
struct SourceDC : CDC {
  // The const is cast away only to attach the image; these DCs serve as the source of a blit.
  explicit SourceDC(const QImage* image) { AttachImage(const_cast<QImage*>(image)); }
};

// Enough for the panels of a page sharing one background at their own sizes.
constexpr std::size_t kMaxScaledCopies = 16;

}  // namespace

// A stretch of the area src (source pixels) to size (target pixels) at the target's pixel ratio,
// smooth or not.
struct CImage::ScaledCopy {
  // The first five fields are the key and must all match for a copy to be used again.
  QRect src;
  QSize size;
  qreal ratio = 1;
  bool smooth = false;
  QImage::Format format = QImage::Format_Invalid;
  QImage image;
  bool solid = false;  // every pixel of the 32-bit image is opaque and of colour
  QRgb colour = 0;

  // The pixels from (x, y) of the image copied to at: one colour's pixels are filled with it, the
  // DC's background colour kept as it was.
  BOOL CopyTo(CDC* dc, const CRect& at, int x, int y) const {
    // With one colour everywhere the offset (x, y) makes no difference, and a fill replaces the
    // blit.
    if (solid) {
      const COLORREF background = dc->GetBkColor();
      dc->FillSolidRect(&at, RGB(qRed(colour), qGreen(colour), qBlue(colour)));
      dc->SetBkColor(background);
      return TRUE;
    }
    SourceDC s(&image);
    return dc->StretchBlt(at.left, at.top, at.Width(), at.Height(), &s, x, y, at.Width(), at.Height(), SRCCOPY);
  }
};

// The most recently drawn first.
struct CImage::ScaledCopies {
  // The QImage's cacheKey when the copies were made; another key means that the pixels have
  // changed since.
  qint64 sourceKey = 0;
  std::vector<ScaledCopy> entries;
};

CImage::CImage() : m_image(std::make_unique<QImage>()) {}
// The pixels are shared until one side changes them. An open DC and the scaled copies stay with
// the original.
CImage::CImage(const CImage& other) : m_image(std::make_unique<QImage>(*other.m_image)), m_key(other.m_key) {}

CImage& CImage::operator=(const CImage& other) {
  if (this != &other) {
    ReleaseDC();
    *m_image = *other.m_image;
    m_key = other.m_key;
  }
  return *this;
}

CImage::~CImage() { ReleaseDC(); }

long CImage::Load(const std::string& path) {
  // Done before reading, so a failed load also ends the DC handed out by GetDC, while the old
  // pixels stay.
  ReleaseDC();
  QImageReader reader(QString::fromStdString(path));
  // The format is taken from the data and not from the file's extension, so a PNG named .bmp still
  // loads.
  reader.setDecideFormatFromContent(true);
  QImage img = reader.read();
  if (img.isNull()) return kLoadFailed;
  SetQImage(img);
  return 0;
}

long CImage::LoadFromMemory(const void* data, std::size_t size) {
  ReleaseDC();
  QImage img;
  if (data == nullptr || size == 0 || !img.loadFromData(static_cast<const uchar*>(data), static_cast<int>(size)))
    return kLoadFailed;
  SetQImage(img);
  return 0;
}

BOOL CImage::LoadFromResource(UINT id) {
  bool found = false;
  // The image is replaced whether or not the resource was found; only the return value tells the
  // two apart.
  SetQImage(LoadResourceImage(ResourceKind::Bitmap, id, &found));
  return found ? TRUE : FALSE;
}

BOOL CImage::Create(int width, int height, int bitsPerPixel, DWORD) {
  ReleaseDC();
  *m_image = QImage(std::max(1, width), std::max(1, height),
                    bitsPerPixel == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  // New QImage pixels are uninitialised, hence the fill. Only 32 bits gives an alpha channel,
  // starting transparent; any other depth gives opaque black. Sizes below 1 are raised, so 0 x 20
  // becomes 1 x 20.
  m_image->fill(bitsPerPixel == 32 ? Qt::transparent : Qt::black);
  return TRUE;
}

BOOL CImage::Save(const std::string& path) const { return m_image->save(QString::fromStdString(path)) ? TRUE : FALSE; }

void CImage::Destroy() {
  ReleaseDC();
  *m_image = QImage();
}

bool CImage::IsNull() const { return m_image->isNull(); }
int CImage::GetWidth() const { return m_image->width(); }
int CImage::GetHeight() const { return m_image->height(); }
// Follows the alpha channel and not the storage: an RGB32 image takes four bytes a pixel but
// reports 24.
int CImage::GetBPP() const { return m_image->isNull() ? 0 : (m_image->hasAlphaChannel() ? 32 : 24); }
bool CImage::HasAlpha() const { return m_image->hasAlphaChannel(); }

COLORREF CImage::GetPixel(int x, int y) const {
  if (!m_image->rect().contains(x, y)) return CLR_INVALID;
  const QRgb c = m_image->pixel(x, y);
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

void CImage::SetPixel(int x, int y, COLORREF color) {
  if (!m_image->rect().contains(x, y)) return;
  if (m_dc) m_dc->DeleteDC();  // no painter may hold the image while its pixels change
  m_image->setPixel(x, y, qRgb(GetRValue(color), GetGValue(color), GetBValue(color)));
  DropScaled();
  // The same CDC object is attached again, so a pointer obtained from GetDC earlier still refers
  // to a DC on this image.
  if (m_dc) m_dc->AttachImage(m_image.get());
}

BOOL CImage::Draw(CDC* dc, int x, int y) const { return Draw(dc, CRect(x, y, x + GetWidth(), y + GetHeight())); }

BOOL CImage::Draw(CDC* dc, const CRect& dest) const { return Draw(dc, dest, CRect(0, 0, GetWidth(), GetHeight())); }

BOOL CImage::Draw(CDC* dc, const CRect& dest, const CRect& src) const {
  if (dc == nullptr || IsNull()) return FALSE;
  // CLR_INVALID in m_key means no key. A key takes precedence over an alpha channel.
  if (m_key != CLR_INVALID) return TransparentBlt(dc, dest, src, m_key);
  if (HasAlpha()) return AlphaBlend(dc, dest, src, 255);
  return StretchBlt(dc, dest, src, SRCCOPY);
}

BOOL CImage::BitBlt(CDC* dc, int x, int y, DWORD rop) const {
  return StretchBlt(dc, CRect(x, y, x + GetWidth(), y + GetHeight()), CRect(0, 0, GetWidth(), GetHeight()), rop);
}

BOOL CImage::StretchBlt(CDC* dc, const CRect& dest, const CRect& src, DWORD rop) const {
  if (dc == nullptr || IsNull()) return FALSE;
  if (const ScaledCopy* scaled = ScaledFor(dc, dest, src, rop)) return scaled->CopyTo(dc, dest, 0, 0);
  SourceDC s(m_image.get());
  return dc->StretchBlt(dest.left, dest.top, dest.Width(), dest.Height(), &s, src.left, src.top, src.Width(),
                        src.Height(), rop);
}

BOOL CImage::StretchBltPart(CDC* dc, const CRect& dest, const CRect& src, const CRect& part, DWORD rop) const {
  if (dc == nullptr || IsNull()) return FALSE;
  CRect shown;
  // No overlap means nothing to draw, which counts as success.
  if (!shown.IntersectRect(dest, part)) return TRUE;
  // The copy is of the whole stretch, so the shown part starts at its distance from dest: with
  // dest at 100 and the part at 130, copying begins at x = 30.
  if (const ScaledCopy* scaled = ScaledFor(dc, dest, src, rop))
    return scaled->CopyTo(dc, shown, shown.left - dest.left, shown.top - dest.top);
  // Without a copy the whole stretch is drawn under a clip, so the part gets the same scaling as
  // in a full draw. RestoreDC takes the clip off again.
  dc->SaveDC();
  dc->IntersectClipRect(&shown);
  const BOOL drawn = StretchBlt(dc, dest, src, rop);
  dc->RestoreDC(-1);
  return drawn;
}

// The stretched copy for a plain copy of src onto dest: scaled once, as the DC would scale it at
// every blit, then copied pixel for pixel. Null where a blit needs no scaling or could differ
// from a direct one: another raster operation, a mirrored or partly outside area, a fractional
// pixel ratio, or a DC still drawing into the image.
const CImage::ScaledCopy* CImage::ScaledFor(CDC* dc, const CRect& dest, const CRect& src, DWORD rop) const {
  const QImage* target = dc->GetTargetImage();
  if (rop != SRCCOPY || m_dc || target == nullptr || dest.Width() <= 0 || dest.Height() <= 0) return nullptr;
  if (dest.Width() == src.Width() && dest.Height() == src.Height()) return nullptr;
  const qreal ratio = target->devicePixelRatio();
  // A fractional ratio can give a size that is not whole: 33 units at 1.5 would be 49.5 pixels.
  if (ratio != std::floor(ratio)) return nullptr;
  const qreal own = m_image->devicePixelRatio();
  // src is in the image's logical units and is turned into its pixels: at ratio 2 an area at 10,
  // 20 wide, becomes one at 20, 40 wide.
  const QRect pixels = own == 1 ? QRect(src.left, src.top, src.Width(), src.Height())
                                : QRectF(src.left * own, src.top * own, src.Width() * own, src.Height() * own).toRect();
  if (pixels.isEmpty() || !m_image->rect().contains(pixels)) return nullptr;
  const QSize size(static_cast<int>(dest.Width() * ratio), static_cast<int>(dest.Height() * ratio));
  const bool smooth = dc->GetStretchBltMode() == HALFTONE;
  // Scaled into the target's own format, the copy is a plain copy at every blit.
  const QImage::Format targetFormat = target->format();
  const QImage::Format format =
      targetFormat == QImage::Format_RGB32 || targetFormat == QImage::Format_ARGB32_Premultiplied ? targetFormat
                                                                                                  : m_image->format();

  // A QImage gets a new cacheKey when it is changed or replaced, so copies of older pixels are
  // thrown away here even if nobody called DropScaled.
  if (!m_scaled || m_scaled->sourceKey != m_image->cacheKey()) {
    m_scaled = std::make_unique<ScaledCopies>();
    m_scaled->sourceKey = m_image->cacheKey();
  }
  auto& entries = m_scaled->entries;
  auto hit = std::find_if(entries.begin(), entries.end(), [&](const ScaledCopy& e) {
    return e.src == pixels && e.size == size && e.ratio == ratio && e.smooth == smooth && e.format == format;
  });
  if (hit == entries.end()) {
    // Each hit moves to the front, so the last entry is the one unused for longest.
    if (entries.size() >= kMaxScaledCopies) entries.pop_back();
    QImage image(size, format);
    // Set before painting, so the painter works in the units of dest: 50 units at ratio 2 fill 100
    // pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
      // The inner block ends the painter before the image is moved into its entry.
      QPainter p(&image);
      // Source mode writes the scaled pixels with their alpha instead of blending them over the
      // transparent fill.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
      p.drawImage(QRectF(0, 0, dest.Width(), dest.Height()), *m_image, QRectF(pixels));
    }
    ScaledCopy made{pixels, size, ratio, smooth, format, std::move(image)};
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied) {
      const QRgb* first = reinterpret_cast<const QRgb*>(made.image.constBits());
      // Full alpha is forced into the colour compared with, so a first pixel that is not opaque
      // fails the test at once and the copy is not taken as solid.
      made.colour = *first | 0xFF000000u;
      made.solid = true;
      for (int y = 0; y < made.image.height() && made.solid; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(made.image.constScanLine(y));
        made.solid = std::all_of(line, line + made.image.width(), [&](QRgb p) { return p == made.colour; });
      }
    }
    entries.insert(entries.begin(), std::move(made));
  } else if (hit != entries.begin()) {
    // Brings the hit to the front and keeps the order of the others.
    std::rotate(entries.begin(), hit, hit + 1);
  }
  // The pointer holds only until the next lookup or DropScaled, so callers use it at once.
  return &entries.front();
}

void CImage::DropScaled() const { m_scaled.reset(); }

BOOL CImage::AlphaBlend(CDC* dc, const CRect& dest, const CRect& src, BYTE alpha) const {
  if (dc == nullptr || IsNull()) return FALSE;
  SourceDC s(m_image.get());
  BLENDFUNCTION blend;
  blend.SourceConstantAlpha = alpha;
  // The image's own alpha is used only if it has a channel; the constant alpha is passed on in
  // both cases.
  blend.AlphaFormat = HasAlpha() ? AC_SRC_ALPHA : 0;
  return dc->AlphaBlend(dest.left, dest.top, dest.Width(), dest.Height(), &s, src.left, src.top, src.Width(),
                        src.Height(), blend);
}

BOOL CImage::TransparentBlt(CDC* dc, const CRect& dest, const CRect& src, COLORREF key) const {
  if (dc == nullptr || IsNull()) return FALSE;
  SourceDC s(m_image.get());
  return dc->TransparentBlt(dest.left, dest.top, dest.Width(), dest.Height(), &s, src.left, src.top, src.Width(),
                            src.Height(), key);
}

CDC* CImage::GetDC() {
  // The caller may draw through the DC at any time without notice, so the copies go now and
  // ScaledFor makes none until ReleaseDC. The CImage keeps ownership of the DC.
  DropScaled();
  if (!m_dc) {
    m_dc = std::make_unique<CDC>();
    m_dc->AttachImage(m_image.get());
  }
  return m_dc.get();
}

void CImage::ReleaseDC() {
  m_dc.reset();
  DropScaled();
}


const QImage& CImage::GetQImage() const { return *m_image; }

void CImage::SetQImage(const QImage& image) {
  // The DC must let go of the old image before it is replaced. What is stored afterwards is always
  // one of two 32-bit formats, premultiplied when the source has an alpha channel.
  ReleaseDC();
  *m_image = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                     : image.convertToFormat(QImage::Format_RGB32);
}
