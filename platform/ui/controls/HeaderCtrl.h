#pragma once

#include <string>

#include "platform/ui/controls/Button.h"  // DRAWITEMSTRUCT
#include "platform/ui/controls/CtrlBase.h"

class QHeaderView;

inline constexpr UINT HDI_WIDTH = 0x1;
inline constexpr UINT HDI_TEXT = 0x2;
inline constexpr UINT HDI_FORMAT = 0x4;
inline constexpr UINT HDI_LPARAM = 0x8;
inline constexpr int HDF_LEFT = 0;
inline constexpr int HDF_RIGHT = 1;
inline constexpr int HDF_CENTER = 2;
inline constexpr int HDF_OWNERDRAW = 0x8000;
inline constexpr int HDF_STRING = 0x4000;
inline constexpr UINT HHT_NOWHERE = 0x1;
inline constexpr UINT HHT_ONHEADER = 0x2;
inline constexpr UINT HHT_ONDIVIDER = 0x4;
inline constexpr UINT ODT_HEADER = 100;

inline constexpr UINT HDN_FIRST = static_cast<UINT>(-300);
inline constexpr UINT HDN_ITEMCHANGED = HDN_FIRST - 1;
inline constexpr UINT HDN_ITEMCLICK = HDN_FIRST - 2;
inline constexpr UINT HDN_DIVIDERDBLCLICK = HDN_FIRST - 5;
inline constexpr UINT HDN_BEGINTRACK = HDN_FIRST - 6;
inline constexpr UINT HDN_ENDTRACK = HDN_FIRST - 7;
inline constexpr UINT HDN_TRACK = HDN_FIRST - 8;

struct HDITEM {
  UINT mask = 0;
  int cxy = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int fmt = 0;
  LPARAM lParam = 0;
};

struct NMHEADER {
  NMHDR hdr;
  int iItem = -1;
  int iButton = 0;
  HDITEM* pitem = nullptr;
};
using LPNMHEADER = NMHEADER*;

struct HDHITTESTINFO {
  CPoint pt;
  UINT flags = 0;
  int iItem = -1;
};

// The header of a list view (the list makes it): items with widths, texts and formats; owner-drawn
// items (HDF_OWNERDRAW) paint through DrawItem. Clicks and width tracking reach the list as
// HDN_ITEMCLICK, HDN_BEGINTRACK, HDN_TRACK, HDN_ENDTRACK and HDN_ITEMCHANGED.
class CHeaderCtrl : public CCtrlBase {
 public:
  int GetItemCount() const;
  BOOL GetItem(int index, HDITEM* item) const;
  BOOL SetItem(int index, const HDITEM* item);
  BOOL GetItemRect(int index, CRect* rect) const;
  int HitTest(HDHITTESTINFO* info) const;
  int GetItemWidth(int index) const;
  // Owner-drawn items paint here; the default draws the text.
  virtual void DrawItem(LPDRAWITEMSTRUCT dis);
  // The header's height when the list lays it out (its HDM_LAYOUT answer); standard is the
  // header's own.
  virtual int LayoutHeight(int standard) const { return standard; }
  // Paints the whole header into dc (client coordinates); FALSE leaves it to the items.
  virtual BOOL PaintHeader(CDC* /*dc*/, const CRect& /*client*/) { return FALSE; }

  // Wraps the header view of a list.
  BOOL Attach(QHeaderView* header, CWnd* list);
  bool IsOwnerDrawn(int index) const;
  void NotifyHeader(UINT code, int item);
};

// The header view lists make; it paints owner-drawn items through the header's object.
QHeaderView* MakeListHeaderView();

// Roles of the list model's header data beside the text.
inline constexpr int kHeaderFormatRole = 0x0101;  // Qt::UserRole + 1
inline constexpr int kHeaderParamRole = 0x0102;
