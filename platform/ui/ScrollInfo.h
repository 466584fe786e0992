#pragma once

#include "platform/base/Types.h"

class CWnd;

// The scroll state of a scroll bar: range, page, position and, while the thumb is dragged, the
// track position.
inline constexpr UINT SIF_RANGE = 0x1;
inline constexpr UINT SIF_PAGE = 0x2;
inline constexpr UINT SIF_POS = 0x4;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x8;
inline constexpr UINT SIF_TRACKPOS = 0x10;
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
inline constexpr DWORD SBS_VERT = 0x1;

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;

struct SCROLLINFO {
  UINT cbSize = 28;
  UINT fMask = SIF_ALL;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};

// A scrolling window's own bars (lists, trees, edits): SB_HORZ or SB_VERT. FALSE for a window
// that does not scroll. The range runs from 0 to the last position a page may show (nMax), as
// the system's bars count it.
BOOL GetWindowScrollInfo(const CWnd* wnd, int bar, SCROLLINFO* info);
// Whether the window shows that bar now (what WS_HSCROLL / WS_VSCROLL in its style say).
bool HasWindowScrollBar(const CWnd* wnd, int bar);
// The system's handling of a scroll code on the window's own bar: lines, pages, the thumb's
// position, top and bottom. FALSE when nothing scrolls.
BOOL ScrollWindowByCode(CWnd* wnd, int bar, UINT code, int pos);
// Scrolls the content by pixels (a list by whole rows vertically).
BOOL ScrollWindowByPixels(CWnd* wnd, int dx, int dy);

// A scroll-bar control's state, as its owner sets and reads it (lParam a SCROLLINFO*; wParam of
// the setter: redraw).
inline constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
inline constexpr UINT SBM_GETSCROLLINFO = 0x00EA;
