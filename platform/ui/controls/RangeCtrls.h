#pragma once

#include "platform/base/Color.h"
#include "platform/ui/controls/CtrlBase.h"

// Scroll codes of WM_HSCROLL / WM_VSCROLL that sliders and spin buttons send.
inline constexpr UINT SB_LINEUP = 0;
inline constexpr UINT SB_LINEDOWN = 1;
inline constexpr UINT SB_PAGEUP = 2;
inline constexpr UINT SB_PAGEDOWN = 3;
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_THUMBTRACK = 5;
inline constexpr UINT SB_TOP = 6;
inline constexpr UINT SB_BOTTOM = 7;
inline constexpr UINT SB_ENDSCROLL = 8;
inline constexpr UINT TB_THUMBTRACK = 5;
inline constexpr UINT TB_ENDTRACK = 8;

inline constexpr DWORD PBS_SMOOTH = 0x1;
inline constexpr DWORD PBS_VERTICAL = 0x4;
inline constexpr DWORD TBS_VERT = 0x2;
inline constexpr DWORD TBS_NOTICKS = 0x10;
inline constexpr DWORD UDS_WRAP = 0x1;
inline constexpr DWORD UDS_SETBUDDYINT = 0x2;
inline constexpr DWORD UDS_ALIGNRIGHT = 0x4;
inline constexpr DWORD UDS_AUTOBUDDY = 0x10;
inline constexpr DWORD UDS_ARROWKEYS = 0x20;
inline constexpr DWORD UDS_HORZ = 0x40;
inline constexpr DWORD UDS_NOTHOUSANDS = 0x80;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;
inline constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

struct NMUPDOWN {
  NMHDR hdr;
  int iPos = 0;
  int iDelta = 0;
};
using LPNMUPDOWN = NMUPDOWN*;

// A progress bar over QProgressBar.
class CProgressCtrl : public CCtrlBase {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  int SetPos(int pos);
  int GetPos() const;
  int OffsetPos(int delta) { return SetPos(GetPos() + delta); }
  int SetStep(int step);
  int StepIt();
  COLORREF SetBarColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);

 private:
  int m_step = 10;
};

// A slider (trackbar) over QSlider: moving it sends WM_HSCROLL (WM_VSCROLL with TBS_VERT) to the
// parent with the scroll code and the position, the slider in lParam.
class CSliderCtrl : public CCtrlBase {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  void SetRange(int minPos, int maxPos, BOOL redraw = FALSE);
  void SetRangeMin(int minPos, BOOL redraw = FALSE);
  void SetRangeMax(int maxPos, BOOL redraw = FALSE);
  int GetRangeMin() const;
  int GetRangeMax() const;
  void SetPos(int pos);
  int GetPos() const;
  void SetTicFreq(int freq);
  int SetPageSize(int size);
  int SetLineSize(int size);
};

// The up-down arrows of an edit (its buddy). A click asks the parent with UDN_DELTAPOS (a nonzero
// answer refuses the step), moves the position within the range (wrapping with UDS_WRAP), writes
// it into the buddy with UDS_SETBUDDYINT and sends WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with
// SB_THUMBPOSITION to the parent.
class CSpinButtonCtrl : public CCtrlBase {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void SetRange32(int lower, int upper);
  void GetRange32(int& lower, int& upper) const;
  int SetPos(int pos);
  int SetPos32(int pos) { return SetPos(pos); }
  int GetPos() const;
  int GetPos32(BOOL* error = nullptr) const;
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const;
  // One step up (+1) or down (-1), as a click on an arrow.
  void Step(int delta);

 private:
  int m_lower = 0;
  int m_upper = 100;
  int m_pos = 0;
  HWND m_buddy = nullptr;
};
