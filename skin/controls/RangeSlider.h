#pragma once

#include <cstdint>

#include "platform/base/Geometry.h"
#include "platform/ui/Wnd.h"

class CDC;
class CImage;

// The message a range slider sends (not posts) to its parent on every change: wParam 0 the lower
// value changed, 1 the upper one, 2 the whole range moved, -1 a drag step that changed nothing;
// lParam the slider's handle. Registered under the slider's name.
UINT RangeChangedMessage();

// A horizontal slider with two thumbs choosing a sub-range [lower, upper] of [minimum, maximum],
// drawn from the skin's "RangeSlider" images with the two values as labels. Either thumb or the
// band between them drags; Left and Right move the range by a pixel, with Shift only its upper end.
class CRangeSlider : public CWnd {
 public:
  enum Part { kLowerThumb = 0, kUpperThumb = 1, kBand = 2 };

  CRangeSlider() = default;
  using CWnd::Create;

  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  void SetRange(double a, double b);
  // Keeps the two values as given (no reordering) within the range.
  void SetPosition(double lower, double upper);

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseHover(UINT flags, CPoint point) override;
  void OnMouseLeave() override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;

  double m_dMin = 0.0;
  double m_dMax = 1.0;
  double m_dLower = 0.0;
  double m_dUpper = 1.0;
  int m_nThumbWidth = 10;
  int m_nSpan = 0;
  bool m_bDragging = false;
  int m_nDragPart = kLowerThumb;
  CRect m_rcLowerThumb;
  CRect m_rcUpperThumb;
  CPoint m_ptDragOffset;
  // SliderUp, SliderOver, SliderDown, SliderDisabled, SliderSelBK.
  CImage* m_images[5] = {};
  int m_nBkMode = 4;  // 4: the parent paints the background

 private:
  enum Image { kUp = 0, kOver = 1, kDown = 2, kDisabled = 3, kSelBk = 4 };

  void Notify(int what);
  void Normalise();
  // The thumb width, span and thumb rectangles for the current values.
  void PlaceThumbs();
  int PixelOf(double value) const;
  void DragTo(int x);
  void PaintBackground(CDC* dc, const CRect& client);
  CImage* ThumbImage(bool lower) const;

  bool m_bHot = false;
  CPoint m_ptMouse{-1, -1};
};
