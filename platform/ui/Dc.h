#pragma once

#include <QRect>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Messages.h"

class QImage;
class QPainter;
class CWnd;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Line drawing modes.
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

// Raster operations of BitBlt.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// Stretch modes.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;

// Text alignment.
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;

// DrawText formats.
inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_EXTERNALLEADING = 0x00000200;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;
inline constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;

// ExtTextOut options.
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

// The bounding rectangle a DC gathers of what it draws.
inline constexpr UINT DCB_RESET = 0x0001;
inline constexpr UINT DCB_ACCUMULATE = 0x0002;
inline constexpr UINT DCB_SET = DCB_RESET | DCB_ACCUMULATE;
inline constexpr UINT DCB_ENABLE = 0x0004;
inline constexpr UINT DCB_DISABLE = 0x0008;

// Arc directions.
inline constexpr int AD_COUNTERCLOCKWISE = 1;
inline constexpr int AD_CLOCKWISE = 2;

// GetDeviceCaps.
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

struct TEXTMETRIC {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
};

// Gradient fills.
struct TRIVERTEX {
  LONG x = 0;
  LONG y = 0;
  WORD Red = 0;  // 0x0000 .. 0xff00
  WORD Green = 0;
  WORD Blue = 0;
  WORD Alpha = 0;
};
struct GRADIENT_RECT {
  DWORD UpperLeft = 0;
  DWORD LowerRight = 0;
};
inline constexpr DWORD GRADIENT_FILL_RECT_H = 0;
inline constexpr DWORD GRADIENT_FILL_RECT_V = 1;

struct BLENDFUNCTION {
  BYTE BlendOp = 0;
  BYTE BlendFlags = 0;
  BYTE SourceConstantAlpha = 255;
  BYTE AlphaFormat = 0;  // AC_SRC_ALPHA: the source has per-pixel alpha
};
inline constexpr BYTE AC_SRC_OVER = 0;
inline constexpr BYTE AC_SRC_ALPHA = 1;

// A device context drawing into an image: a window's retained image, or the bitmap selected into
// a memory DC. Coordinates are logical (viewport and window origins apply); right and bottom
// edges of rectangles are outside, lines leave out their end point, as GDI draws them.
class CDC {
 public:
  CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC();

  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  static CDC* FromHandle(HDC hdc);

  // A memory DC with a 1 × 1 bitmap until one is selected.
  BOOL CreateCompatibleDC(CDC* other);
  BOOL DeleteDC();
  // Draws into an image the caller keeps alive (CImage::GetDC, tests).
  BOOL AttachImage(QImage* image, CWnd* window = nullptr);

  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  int SelectObject(CRgn* rgn);
  CGdiObject* SelectStockObject(int index);
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;

  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  int SetBkMode(int mode);
  int GetBkMode() const;
  int SetROP2(int mode);
  int GetROP2() const;
  UINT SetTextAlign(UINT align);
  UINT GetTextAlign() const;
  int SetPolyFillMode(int mode);
  int SetStretchBltMode(int mode);
  int GetStretchBltMode() const;
  int SetArcDirection(int direction);
  int SetTextCharacterExtra(int extra);

  int SaveDC();
  BOOL RestoreDC(int saved);  // a level, or -1 for the last saved

  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(CPoint p) { return SetViewportOrg(p.x, p.y); }
  CPoint OffsetViewportOrg(int dx, int dy);
  CPoint GetViewportOrg() const;
  CPoint SetWindowOrg(int x, int y);
  CPoint GetWindowOrg() const;
  void LPtoDP(CPoint* p) const;
  void DPtoLP(CPoint* p) const;

  // Clipping (rectangles in logical coordinates).
  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(const CRect* rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
  int ExcludeClipRect(int left, int top, int right, int bottom);
  int ExcludeClipRect(const CRect* rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
  int SelectClipRgn(const CRgn* rgn, int mode = RGN_COPY);  // null removes the clipping
  int GetClipBox(CRect* rect) const;
  // The bounding rectangle of what is drawn, in logical coordinates: DCB_ENABLE starts gathering
  // it, DCB_DISABLE stops, DCB_RESET empties it and DCB_ACCUMULATE adds rect. GetBoundsRect gives
  // it (DCB_RESET empties it after); both answer DCB_SET or DCB_RESET (empty), with DCB_ENABLE or
  // DCB_DISABLE.
  UINT SetBoundsRect(const CRect* rect, UINT flags);
  UINT GetBoundsRect(CRect* rect, UINT flags);
  BOOL PtVisible(int x, int y) const;
  BOOL RectVisible(const CRect* rect) const;

  // Lines and shapes with the current pen and brush.
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(CPoint p) { return LineTo(p.x, p.y); }
  CPoint GetCurrentPosition() const;
  BOOL Polyline(const CPoint* points, int count);
  BOOL Polygon(const CPoint* points, int count);
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(const CRect* r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
  BOOL RoundRect(int left, int top, int right, int bottom, int width, int height);
  BOOL Ellipse(int left, int top, int right, int bottom);
  BOOL Ellipse(const CRect* r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
  // From the radial through (x1, y1) to the radial through (x2, y2), counter-clockwise unless the
  // arc direction is clockwise; equal radials draw the whole ellipse.
  BOOL Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  BOOL Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);

  void FillSolidRect(const CRect* rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  void FillRect(const CRect* rect, CBrush* brush);
  void FrameRect(const CRect* rect, CBrush* brush);
  void Draw3dRect(const CRect* rect, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  void InvertRect(const CRect* rect);
  void DrawFocusRect(const CRect* rect);  // dotted and XOR: drawing it twice removes it
  BOOL FillRgn(const CRgn* rgn, CBrush* brush);
  BOOL GradientFill(const TRIVERTEX* vertices, UINT vertexCount, const GRADIENT_RECT* rects, UINT rectCount,
                    DWORD mode);

  COLORREF SetPixel(int x, int y, COLORREF color);
  BOOL SetPixelV(int x, int y, COLORREF color) { SetPixel(x, y, color); return TRUE; }
  COLORREF GetPixel(int x, int y) const;  // CLR_INVALID outside

  BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
  BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                  DWORD rop);
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
  // Copies leaving out the source pixels of the key colour.
  BOOL TransparentBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                      UINT keyColor);
  BOOL AlphaBlend(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                  BLENDFUNCTION blend);

  // Text with the current font, text colour and background mode.
  BOOL TextOut(int x, int y, const std::string& text);
  BOOL ExtTextOut(int x, int y, UINT options, const CRect* rect, const std::string& text, const int* dx = nullptr);
  // Lays out and draws text in rect as DrawText does; returns the text height. With DT_CALCRECT
  // nothing is drawn and rect receives the size the text needs.
  int DrawText(const std::string& text, CRect* rect, UINT format);
  int DrawText(const std::string& text, const CRect& rect, UINT format);
  CSize GetTextExtent(const std::string& text) const;
  CSize GetOutputTextExtent(const std::string& text) const { return GetTextExtent(text); }
  BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
  int GetDeviceCaps(int index) const;

  // The image underneath and the window it belongs to (null for memory DCs).
  QImage* GetTargetImage() const;
  CWnd* GetWindow() const;

  struct State;
  struct Impl;

 protected:
  friend class CMemDC;
  // Points the DC at an image; origin is the device offset of the DC's (0, 0) in that image.
  void SetTarget(QImage* image, CWnd* window, CPoint origin, const QRegion* baseClip);
  void ReleaseTarget();
  Impl& GetImpl() const { return *m_impl; }

 private:
  BOOL ArcOrPie(bool pie, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);

 private:
  HDC m_hDC = nullptr;
  std::unique_ptr<Impl> m_impl;
};

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// The DC of a paint pass (OnPaint): clipped to the area to repaint, which counts as painted.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  CRect m_rcPaint;  // the paint area's bounding rectangle (PAINTSTRUCT::rcPaint)
  BOOL m_fErase = FALSE;
};

// A DC of the client area, usable at any time; what it draws shows in the window.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 private:
  CWnd* m_wnd;
};

// A DC of the whole window (same as the client area here).
class CWindowDC : public CClientDC {
 public:
  explicit CWindowDC(CWnd* wnd) : CClientDC(wnd) {}
};

// Double buffer: draws for the DC it was made from, inside its rectangle (or, given a window, the
// window's client area), starting from the DC's background colour. The window's retained image is
// the buffer: it draws straight into the image of that DC, which shows what it drew when the
// paint pass (or client DC) ends. A DC without an image gets a bitmap copied over on destruction.
class CMemDC : public CDC {
 public:
  explicit CMemDC(CDC* dc, const CRect* rect = nullptr);
  CMemDC(CDC& dc, CWnd* wnd);
  ~CMemDC() override;
  CDC& GetDC() { return *this; }

 private:
  void Begin();

  CDC* m_target;
  CRect m_rect;
  bool m_direct = false;
  QRect m_area;  // device area drawn into, when direct
  CBitmap m_bitmap;
  CBitmap* m_oldBitmap = nullptr;
};

// Text draws recorded while a recorder lives (for tests: what was drawn, where and in what colour).
struct CTextDrawRecord {
  std::string text;
  CRect rect;  // device coordinates of the text's box
  COLORREF color = 0;
  std::string face;  // the installed face used
  CWnd* window = nullptr;
};

class CTextDrawRecorder {
 public:
  CTextDrawRecorder();
  ~CTextDrawRecorder();
  CTextDrawRecorder(const CTextDrawRecorder&) = delete;
  CTextDrawRecorder& operator=(const CTextDrawRecorder&) = delete;
  const std::vector<CTextDrawRecord>& Records() const { return m_records; }
  // The first record whose text contains part, or null.
  const CTextDrawRecord* Find(const std::string& part) const;
  void Clear() { m_records.clear(); }
  static void Record(CTextDrawRecord record);

 private:
  std::vector<CTextDrawRecord> m_records;
};
