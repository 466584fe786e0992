#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/base/Types.h"

class QImage;
class QFont;
class QFontMetrics;
class QString;
class QRegion;
class CDC;
class CImage;
class CTextRunCache;

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

// Hatch styles.
inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;
inline constexpr int HS_BDIAGONAL = 3;
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;

// Font weights and character sets.
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_THIN = 100;
inline constexpr int FW_LIGHT = 300;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_MEDIUM = 500;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;
inline constexpr int FW_HEAVY = 900;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE GB2312_CHARSET = 134;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE PROOF_QUALITY = 2;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;

// Region combination and results.
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;

struct LOGFONT {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  std::string lfFaceName;  // UTF-8
};

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 32;
  void* bmBits = nullptr;
};

// A GDI object. Handles are the objects themselves, opaque to callers.
class CGdiObject {
 public:
  CGdiObject() = default;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  virtual ~CGdiObject() = default;
  void* GetSafeHandle() const { return IsCreated() ? const_cast<CGdiObject*>(this) : nullptr; }
  virtual BOOL DeleteObject() { m_created = false; return TRUE; }
  bool IsCreated() const { return m_created; }
  // A stock object (never delete it).
  static CGdiObject* GetStockObject(int index);

 protected:
  bool m_created = false;
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  BOOL CreatePen(int style, int width, COLORREF color);
  int Style() const { return m_style; }
  int Width() const { return m_width; }
  COLORREF Color() const { return m_color; }

 private:
  int m_style = PS_SOLID;
  int m_width = 1;
  COLORREF m_color = 0;
};

class CBitmap;

class CBrush : public CGdiObject {
 public:
  enum class Kind { Null, Solid, Hatch, Pattern };
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
  BOOL CreateSolidBrush(COLORREF color);
  BOOL CreateHatchBrush(int hatch, COLORREF color);
  BOOL CreatePatternBrush(const CBitmap* bitmap);
  BOOL CreateNullBrush();
  Kind GetKind() const { return m_kind; }
  COLORREF Color() const { return m_color; }
  int Hatch() const { return m_hatch; }
  const QImage* Pattern() const { return m_pattern.get(); }

 private:
  Kind m_kind = Kind::Solid;
  COLORREF m_color = 0;
  int m_hatch = 0;
  std::shared_ptr<QImage> m_pattern;
};

// A font from the description the Windows calls give; the face goes through the face table.
class CFont : public CGdiObject {
 public:
  CFont();
  ~CFont() override;
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, const std::string& face);
  BOOL CreateFontIndirect(const LOGFONT* logFont);
  // pointSize in tenths of a point, at 96 pixels per inch.
  BOOL CreatePointFont(int pointSize, const std::string& face, CDC* dc = nullptr);
  int GetLogFont(LOGFONT* logFont) const;
  BOOL DeleteObject() override;
  // The Qt font it stands for (the default font when not created).
  const QFont& GetQFont() const;
  // Its metrics, made once per font.
  const QFontMetrics& GetMetrics() const;
  // Its line height and ascent in pixels, as its metrics give them.
  int GetHeight() const;
  int GetAscent() const;
  // The advance of a line of text, measured once per text while the font stays: pages draw the
  // same texts paint after paint. On the user-interface thread, as all drawing.
  int GetTextWidth(const QString& text) const;
  // The same for UTF-8 text. The text last measured is known by its bytes: a list cell's value is
  // measured to place it and again for what stands beside it.
  int GetTextWidth(std::string_view utf8) const;
  // The same, with text already made from utf8.
  int GetTextWidth(std::string_view utf8, const QString& text) const;
  // Its texts as positioned glyphs, kept while the font stays (the window layer draws with them).
  CTextRunCache& GetTextRuns() const;

 private:
  struct TextWidths;
  int MeasureUtf8(std::string_view utf8, const QString* text) const;

  LOGFONT m_logFont;
  std::unique_ptr<QFont> m_font;
  mutable std::unique_ptr<QFontMetrics> m_metrics;
  mutable int m_height = 0;
  mutable int m_ascent = 0;
  mutable std::unique_ptr<TextWidths> m_widths;
  mutable std::unique_ptr<CTextRunCache> m_runs;
};

class CBitmap : public CGdiObject {
 public:
  CBitmap();
  ~CBitmap() override;
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  // The bitmap resource of that id; a missing id gives the visible placeholder (and FALSE).
  BOOL LoadBitmap(UINT resourceId);
  BOOL CreateFromImage(const QImage& image);
  int GetBitmap(BITMAP* info) const;
  CSize GetBitmapDimension() const;
  BOOL DeleteObject() override;
  QImage* GetImage() const { return m_image.get(); }

 private:
  std::unique_ptr<QImage> m_image;
};

class CRgn : public CGdiObject {
 public:
  CRgn();
  ~CRgn() override;
  BOOL CreateRectRgn(int left, int top, int right, int bottom);
  BOOL CreateRectRgnIndirect(const CRect* rect);
  BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
  BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
  BOOL CreatePolygonRgn(const CPoint* points, int count, int fillMode);
  // The pixels of image that are not the key colour.
  BOOL CreateFromImageKey(const QImage& image, COLORREF key);
  int CombineRgn(const CRgn* a, const CRgn* b, int mode);
  int OffsetRgn(int dx, int dy);
  BOOL PtInRegion(int x, int y) const;
  BOOL RectInRegion(const CRect* rect) const;
  int GetRgnBox(CRect* rect) const;
  BOOL EqualRgn(const CRgn* other) const;
  BOOL DeleteObject() override;
  const QRegion& GetQRegion() const;
  void SetQRegion(const QRegion& region);

 private:
  std::unique_ptr<QRegion> m_region;
};

// Windows face names to installed faces: Chinese faces go to an installed CJK face.
std::string MapFaceName(const std::string& windowsFace);
