#pragma once

#include <string>

#include "platform/base/Color.h"
#include "platform/ui/controls/CtrlBase.h"

class CImage;

inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_BITMAP = 0x000E;
inline constexpr DWORD SS_NOTIFY = 0x0100;
inline constexpr DWORD SS_CENTERIMAGE = 0x0200;
inline constexpr DWORD SS_SUNKEN = 0x1000;
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
inline constexpr UINT STN_CLICKED = 0;
inline constexpr UINT STN_DBLCLK = 1;

// Static text over QLabel, with its own text and background colours. With SS_NOTIFY a click
// reaches the parent as STN_CLICKED.
class CStatic : public CCtrlBase {
 public:
  using CWnd::Create;
  BOOL Create(const std::string& text, DWORD style, const CRect& rect, CWnd* parent, UINT id = 0xFFFF);
  void SetTextColor(COLORREF color);
  // CLR_NONE: the parent shows through.
  void SetBkColor(COLORREF color);
  // The image is copied; null removes it.
  void SetBitmap(const CImage* image);

  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
};

