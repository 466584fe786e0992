#include "platform/ui/Dc.h"

#include "platform/ui/DcImpl.h"

using dclayer::ToQ;

// ---- blits ----

namespace {

// The source pixels of a blit: an area of the source's image in its own pixels.
struct Source {
  const QImage* image = nullptr;
  QRect pixels;
};

Source SourceOf(const CDC::Impl& src, int xs, int ys, int w, int h) {
  if (src.image == nullptr || src.image->isNull()) return {};
  const QPoint at = src.ToDevice(xs, ys);
  const qreal r = src.Ratio();
  if (r == 1) return {src.image, QRect(at, QSize(w, h))};
  return {src.image, QRectF(at.x() * r, at.y() * r, w * r, h * r).toRect()};
}

// The source's pixels as an image of their own.
QImage CopyOf(const Source& s) { return s.image != nullptr ? s.image->copy(s.pixels) : QImage(); }

// A plain copy of as many pixels as it takes, from an image of the target's 32-bit format, into a
// plain image (after P()): the rows the clip shows are copied as they are, as QPainter would copy
// them; a blit of a list cell's background then costs its pixels. False (nothing copied) otherwise.
bool CopyPixels(const CDC::Impl& d, const QRect& dest, const Source& from) {
  if (!d.DirectPixels(R2_COPYPEN) || from.pixels.size() != dest.size()) return false;
  const QImage::Format format = d.image->format();
  if (from.image->format() != format || from.image == d.image) return false;
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return false;
  const QRect device = dest.translated(d.Offset());
  const QRect shown = dclayer::Common(device, d.clipRect);
  if (!shown.isEmpty())
    dclayer::CopyPixelRows(*d.image, shown, *from.image, shown.topLeft() + from.pixels.topLeft() - device.topLeft());
  return true;
}

}  // namespace

int CDC::GetStretchBltMode() const { return m_impl->st.stretch; }

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
  return StretchBlt(x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     DWORD rop) {
  QPainter* p = m_impl->P();
  if (p == nullptr) return FALSE;
  const QRect dest = QRect(x, y, width, height).normalized();
  switch (rop) {
    case BLACKNESS:
    case WHITENESS:
      p->setCompositionMode(QPainter::CompositionMode_Source);
      p->fillRect(dest, rop == BLACKNESS ? Qt::black : Qt::white);
      m_impl->Touch(dest);
      return TRUE;
    case DSTINVERT:
      p->setCompositionMode(QPainter::RasterOp_NotDestination);
      p->fillRect(dest, Qt::black);
      m_impl->Touch(dest);
      return TRUE;
    case PATCOPY:
      m_impl->FillWithBrush(p, dest, m_impl->Brush(), false);
      return TRUE;
    case PATINVERT:
      p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p->fillRect(dest, ToQ(m_impl->Brush().Color()));
      m_impl->Touch(dest);
      return TRUE;
    default:
      break;
  }
  if (src == nullptr) return FALSE;
  Source from = SourceOf(*src->m_impl, xSrc, ySrc, srcWidth, srcHeight);
  if (from.image == nullptr) return FALSE;
  // Drawn from the source image itself; a copy only where the source is the target, lies partly
  // outside its image or needs another format for a raster operation.
  QImage own;
  if (from.image == m_impl->image || !from.image->rect().contains(from.pixels) || rop != SRCCOPY) {
    own = CopyOf(from);
    if (rop != SRCCOPY) own = std::move(own).convertToFormat(QImage::Format_RGB32);
    from = {&own, own.rect()};
  }
  if (rop == SRCCOPY && CopyPixels(*m_impl, dest, from)) {
    m_impl->Touch(dest);
    return TRUE;
  }
  switch (rop) {
    case SRCAND: p->setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case SRCPAINT: p->setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    case SRCINVERT: p->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case NOTSRCCOPY: p->setCompositionMode(QPainter::RasterOp_NotSource); break;
    default: p->setCompositionMode(QPainter::CompositionMode_Source); break;
  }
  p->setRenderHint(QPainter::SmoothPixmapTransform, m_impl->st.stretch == HALFTONE);
  p->drawImage(QRectF(dest), *from.image, QRectF(from.pixels));
  m_impl->Touch(dest);
  return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
  return StretchBlt(x, y, width, height, nullptr, 0, 0, width, height, rop);
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                         int srcHeight, UINT keyColor) {
  QPainter* p = m_impl->P();
  if (p == nullptr || src == nullptr) return FALSE;
  QImage area = CopyOf(SourceOf(*src->m_impl, xSrc, ySrc, srcWidth, srcHeight)).convertToFormat(QImage::Format_ARGB32);
  if (area.isNull()) return FALSE;
  const QRgb key = qRgb(GetRValue(keyColor), GetGValue(keyColor), GetBValue(keyColor)) & 0xFFFFFF;
  for (int row = 0; row < area.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(area.scanLine(row));
    for (int col = 0; col < area.width(); ++col)
      line[col] = (line[col] & 0xFFFFFF) == key ? 0 : (line[col] | 0xFF000000u);
  }
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  p->drawImage(QRect(x, y, width, height), area);
  m_impl->Touch(QRect(x, y, width, height));
  return TRUE;
}

BOOL CDC::AlphaBlend(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     BLENDFUNCTION blend) {
  QPainter* p = m_impl->P();
  if (p == nullptr || src == nullptr) return FALSE;
  QImage area = CopyOf(SourceOf(*src->m_impl, xSrc, ySrc, srcWidth, srcHeight));
  if (area.isNull()) return FALSE;
  if (!(blend.AlphaFormat & AC_SRC_ALPHA)) area = area.convertToFormat(QImage::Format_RGB32);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->setOpacity(blend.SourceConstantAlpha / 255.0);
  p->setRenderHint(QPainter::SmoothPixmapTransform, true);
  p->drawImage(QRect(x, y, width, height), area);
  p->setOpacity(1.0);
  m_impl->Touch(QRect(x, y, width, height));
  return TRUE;
}

