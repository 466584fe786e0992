#pragma once

#include <memory>
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/base/Types.h"

class QImage;
class CDC;

// An image over QImage: loaded from a file or bytes (PNG, BMP, JPEG, GIF), drawn with its alpha
// or a colour key, read and written by pixel.
class CImage {
 public:
  CImage();
  CImage(const CImage& other);
  CImage& operator=(const CImage& other);
  ~CImage();

  // 0 on success, as the image library reports it; an error code otherwise.
  long Load(const std::string& path);
  long LoadFromMemory(const void* data, std::size_t size);
  // The bitmap resource of that id (the placeholder when missing: then FALSE).
  BOOL LoadFromResource(UINT id);
  BOOL Create(int width, int height, int bitsPerPixel, DWORD flags = 0);
  BOOL Save(const std::string& path) const;
  void Destroy();
  bool IsNull() const;

  int GetWidth() const;
  int GetHeight() const;
  int GetBPP() const;
  bool HasAlpha() const;
  COLORREF GetPixel(int x, int y) const;
  void SetPixel(int x, int y, COLORREF color);
  // Colour key used by Draw when set (CLR_INVALID: none).
  void SetTransparentColor(COLORREF color) { m_key = color; }
  COLORREF GetTransparentColor() const { return m_key; }

  // Draws the whole image (or srcRect of it) at dest, stretched; with alpha or the colour key.
  BOOL Draw(CDC* dc, int x, int y) const;
  BOOL Draw(CDC* dc, const CRect& dest) const;
  BOOL Draw(CDC* dc, const CRect& dest, const CRect& src) const;
  BOOL BitBlt(CDC* dc, int x, int y, DWORD rop = 0x00CC0020) const;
  BOOL StretchBlt(CDC* dc, const CRect& dest, const CRect& src, DWORD rop = 0x00CC0020) const;
  // As StretchBlt, drawing only the part of dest inside part, with the pixels the whole blit
  // gives there, and leaving the DC's clip as it is.
  BOOL StretchBltPart(CDC* dc, const CRect& dest, const CRect& src, const CRect& part, DWORD rop = 0x00CC0020) const;
  BOOL AlphaBlend(CDC* dc, const CRect& dest, const CRect& src, BYTE alpha = 255) const;
  BOOL TransparentBlt(CDC* dc, const CRect& dest, const CRect& src, COLORREF key) const;

  // A DC drawing into the image; release it with ReleaseDC.
  CDC* GetDC();
  void ReleaseDC();

  const QImage& GetQImage() const;
  void SetQImage(const QImage& image);

 private:
  struct ScaledCopy;
  struct ScaledCopies;
  // The stretched copies drawn since the image last changed, one a target size and mode.
  const ScaledCopy* ScaledFor(CDC* dc, const CRect& dest, const CRect& src, DWORD rop) const;
  void DropScaled() const;

  std::unique_ptr<QImage> m_image;
  std::unique_ptr<CDC> m_dc;
  mutable std::unique_ptr<ScaledCopies> m_scaled;
  COLORREF m_key = 0xFFFFFFFF;
};

// Whether the image is there and holds a picture.
inline bool ImageLoaded(const CImage* image) { return image != nullptr && !image->IsNull(); }
