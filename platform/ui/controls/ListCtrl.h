#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/controls/CtrlBase.h"
#include "platform/ui/controls/HeaderCtrl.h"

class QTreeView;

inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
inline constexpr DWORD LVS_OWNERDATA = 0x1000;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_NOSORTHEADER = 0x8000;

inline constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x0004;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
inline constexpr DWORD LVS_EX_INFOTIP = 0x0400;

inline constexpr UINT LVIF_TEXT = 0x1;
inline constexpr UINT LVIF_IMAGE = 0x2;
inline constexpr UINT LVIF_PARAM = 0x4;
inline constexpr UINT LVIF_STATE = 0x8;
inline constexpr UINT LVIS_FOCUSED = 0x1;
inline constexpr UINT LVIS_SELECTED = 0x2;
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
inline constexpr UINT LVNI_ALL = 0x0;
inline constexpr UINT LVNI_FOCUSED = 0x1;
inline constexpr UINT LVNI_SELECTED = 0x2;
inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_LABEL = 2;
inline constexpr UINT LVHT_NOWHERE = 0x1;
inline constexpr UINT LVHT_ONITEMLABEL = 0x4;
inline constexpr UINT LVHT_ONITEM = 0xE;
inline constexpr int LVSCW_AUTOSIZE = -1;
inline constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
inline constexpr DWORD LVSICF_NOINVALIDATEALL = 0x1;
inline constexpr DWORD LVSICF_NOSCROLL = 0x2;

inline constexpr UINT LVN_FIRST = static_cast<UINT>(-100);
inline constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;
inline constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
inline constexpr UINT LVN_INSERTITEM = LVN_FIRST - 2;
inline constexpr UINT LVN_DELETEITEM = LVN_FIRST - 3;
inline constexpr UINT LVN_DELETEALLITEMS = LVN_FIRST - 4;
inline constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;
inline constexpr UINT LVN_ITEMACTIVATE = LVN_FIRST - 14;
inline constexpr UINT LVN_GETDISPINFO = LVN_FIRST - 50;
inline constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;

// Custom draw.
inline constexpr DWORD CDDS_PREPAINT = 0x1;
inline constexpr DWORD CDDS_POSTPAINT = 0x2;
inline constexpr DWORD CDDS_ITEM = 0x10000;
inline constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
inline constexpr DWORD CDDS_SUBITEM = 0x20000;
inline constexpr LRESULT CDRF_DODEFAULT = 0x0;
inline constexpr LRESULT CDRF_NEWFONT = 0x2;
inline constexpr LRESULT CDRF_SKIPDEFAULT = 0x4;
inline constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x10;
inline constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
inline constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x20;
inline constexpr UINT CDIS_SELECTED = 0x1;
inline constexpr UINT CDIS_FOCUS = 0x10;

struct LVITEM {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  LPARAM lParam = 0;
};

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  CPoint ptAction;
  LPARAM lParam = 0;
};
using LPNMLISTVIEW = NMLISTVIEW*;
// The item that a list's LVN_ITEMCHANGED notification (lParam of WM_NOTIFY) newly selects, or -1
// for any other notification, another control or a change that selects nothing new.
int NewlySelectedItem(LPARAM notify, UINT listId);

struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  CPoint ptAction;
  LPARAM lParam = 0;
  UINT uKeyFlags = 0;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

struct NMLVDISPINFO {
  NMHDR hdr;
  LVITEM item;
};

struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey = 0;
  UINT flags = 0;
};

struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage = 0;
  HDC hdc = nullptr;
  CRect rc;
  UINT_PTR dwItemSpec = 0;
  UINT uItemState = 0;
  LPARAM lItemlParam = 0;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

struct NMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText = 0;
  COLORREF clrTextBk = 0;
  int iSubItem = 0;
};
using LPNMLVCUSTOMDRAW = NMLVCUSTOMDRAW*;

struct LVHITTESTINFO {
  CPoint pt;
  UINT flags = 0;
  int iItem = -1;
  int iSubItem = 0;
};

using PFNLVCOMPARE = int (*)(LPARAM item1, LPARAM item2, LPARAM sortData);
using POSITION = struct POSITION__*;

// A list view in report mode over QTreeView. Rows are the list's own, or with LVS_OWNERDATA only
// a count: each shown cell is asked for with LVN_GETDISPINFO, so a long list costs only its visible
// rows. Notifications (WM_NOTIFY to the parent, reflected first): LVN_ITEMCHANGED for selection
// and focus changes, LVN_COLUMNCLICK, NM_CLICK, NM_DBLCLK, NM_RCLICK, LVN_KEYDOWN, LVN_DELETEITEM,
// NM_CUSTOMDRAW (prepaint, item and sub-item prepaint, postpaint) and the header's notifications, which the
// list passes on. Points and item rectangles are in the coordinates of the item area (below the
// header), which mouse messages of the list also use.
class CListCtrl : public CCtrlBase {
 public:
  using CWnd::Create;
  CListCtrl();
  ~CListCtrl() override;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

  DWORD SetExtendedStyle(DWORD exStyle);
  DWORD GetExtendedStyle() const { return m_exStyle; }
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return m_bkColor; }
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF SetTextBkColor(COLORREF color);
  // Rows of this height in pixels (what an image list of that height gives); 0 for the style's.
  void SetRowHeight(int height);
  // After Create: the small images a row shows before its first cell, by the row's image index
  // (an index outside the list shows none); an empty list shows none at all.
  void SetSmallImages(std::vector<CImage> images);

  int InsertColumn(int column, const std::string& heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL DeleteColumn(int column);
  int GetColumnCount() const;
  BOOL SetColumnWidth(int column, int width);
  int GetColumnWidth(int column) const;
  CHeaderCtrl* GetHeaderCtrl();
  // Makes header the object of the list's header (before GetHeaderCtrl was first called).
  BOOL SubclassHeader(CHeaderCtrl& header);

  int InsertItem(int item, const std::string& text);
  int InsertItem(const LVITEM* item);
  int InsertItem(UINT mask, int item, const std::string& text, UINT state, UINT stateMask, int image, LPARAM lParam);
  BOOL SetItemText(int item, int subItem, const std::string& text);
  std::string GetItemText(int item, int subItem) const;
  BOOL SetItemData(int item, UINT_PTR data);
  UINT_PTR GetItemData(int item) const;
  BOOL SetItemImage(int item, int image);
  int GetItemImage(int item) const;
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  // Owner-data lists: the number of rows.
  void SetItemCount(int count);
  BOOL SetItemCountEx(int count, DWORD flags = LVSICF_NOINVALIDATEALL);

  BOOL SetItemState(int item, UINT state, UINT mask);
  UINT GetItemState(int item, UINT mask) const;
  int GetNextItem(int start, UINT flags) const;
  UINT GetSelectedCount() const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  BOOL SetCheck(int item, BOOL check = TRUE);
  BOOL GetCheck(int item) const;

  BOOL EnsureVisible(int item, BOOL partialOK);
  int GetTopIndex() const;
  int GetCountPerPage() const;
  BOOL GetItemRect(int item, CRect* rect, UINT code) const;
  BOOL GetSubItemRect(int item, int subItem, int code, CRect& rect) const;
  int HitTest(CPoint point, UINT* flags = nullptr) const;
  int HitTest(LVHITTESTINFO* info) const;
  int SubItemHitTest(LVHITTESTINFO* info) const;
  BOOL RedrawItems(int first, int last);
  BOOL Update(int item) { return RedrawItems(item, item); }

  // Sorts the rows with compare over their item data (not for owner-data lists, which their owner
  // sorts). Selection and focus move with their rows.
  BOOL SortItems(PFNLVCOMPARE compare, LPARAM sortData);

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Scroll messages for the list's own bars (no bar control): the system's scrolling.
  void OnHScroll(UINT code, UINT pos, CWnd* bar) override;
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;

  struct State;
  State* m_stateForPaint = nullptr;  // the view's paint passes reach the list's state here

 private:
  QTreeView* View() const;
  void ForwardViewportEvents();

  std::unique_ptr<State> m_state;
  DWORD m_exStyle = 0;
  COLORREF m_bkColor;
  COLORREF m_textColor;
  CHeaderCtrl m_ownHeader;
  CHeaderCtrl* m_header = nullptr;
};
