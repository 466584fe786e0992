#pragma once

#include <memory>
#include <string>

#include "platform/ui/controls/CtrlBase.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/ListCtrl.h"  // NMCUSTOMDRAW and the custom-draw codes

class QTreeWidget;
class QWidget;
class QTreeWidgetItem;

using HTREEITEM = struct TREEITEM__*;
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(-0x10000);
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(-0x0FFFF);
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(-0x0FFFE);
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(-0x0FFFD);

inline constexpr DWORD TVS_HASBUTTONS = 0x0001;
inline constexpr DWORD TVS_HASLINES = 0x0002;
inline constexpr DWORD TVS_LINESATROOT = 0x0004;
inline constexpr DWORD TVS_EDITLABELS = 0x0008;
inline constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
inline constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
inline constexpr DWORD TVS_CHECKBOXES = 0x0100;
inline constexpr DWORD TVS_FULLROWSELECT = 0x1000;

inline constexpr UINT TVIF_TEXT = 0x1;
inline constexpr UINT TVIF_IMAGE = 0x2;
inline constexpr UINT TVIF_PARAM = 0x4;
inline constexpr UINT TVIF_STATE = 0x8;
inline constexpr UINT TVIF_HANDLE = 0x10;
inline constexpr UINT TVIF_SELECTEDIMAGE = 0x20;
inline constexpr UINT TVIF_CHILDREN = 0x40;
inline constexpr UINT TVIS_SELECTED = 0x2;
inline constexpr UINT TVIS_BOLD = 0x10;
inline constexpr UINT TVIS_EXPANDED = 0x20;
inline constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
inline constexpr UINT TVGN_ROOT = 0x0;
inline constexpr UINT TVGN_NEXT = 0x1;
inline constexpr UINT TVGN_PREVIOUS = 0x2;
inline constexpr UINT TVGN_PARENT = 0x3;
inline constexpr UINT TVGN_CHILD = 0x4;
inline constexpr UINT TVGN_FIRSTVISIBLE = 0x5;
inline constexpr UINT TVGN_NEXTVISIBLE = 0x6;
inline constexpr UINT TVGN_PREVIOUSVISIBLE = 0x7;
inline constexpr UINT TVGN_CARET = 0x9;
inline constexpr UINT TVE_COLLAPSE = 0x1;
inline constexpr UINT TVE_EXPAND = 0x2;
inline constexpr UINT TVE_TOGGLE = 0x3;
inline constexpr UINT TVC_UNKNOWN = 0x0;
inline constexpr UINT TVC_BYMOUSE = 0x1;
inline constexpr UINT TVC_BYKEYBOARD = 0x2;
inline constexpr UINT TVHT_NOWHERE = 0x1;
inline constexpr UINT TVHT_ONITEMICON = 0x2;
inline constexpr UINT TVHT_ONITEMLABEL = 0x4;
inline constexpr UINT TVHT_ONITEM = 0x46;
inline constexpr UINT TVHT_ONITEMINDENT = 0x8;
inline constexpr UINT TVHT_ONITEMBUTTON = 0x10;
inline constexpr UINT TVHT_ONITEMRIGHT = 0x20;
inline constexpr UINT TVHT_ONITEMSTATEICON = 0x40;

inline constexpr UINT TVN_FIRST = static_cast<UINT>(-400);
inline constexpr UINT TVN_SELCHANGING = TVN_FIRST - 1;
inline constexpr UINT TVN_SELCHANGED = TVN_FIRST - 2;
inline constexpr UINT TVN_ITEMEXPANDING = TVN_FIRST - 5;
inline constexpr UINT TVN_ITEMEXPANDED = TVN_FIRST - 6;
inline constexpr UINT TVN_BEGINDRAG = TVN_FIRST - 7;
inline constexpr UINT TVN_BEGINRDRAG = TVN_FIRST - 8;
inline constexpr UINT TVN_DELETEITEM = TVN_FIRST - 9;
inline constexpr UINT TVN_BEGINLABELEDIT = TVN_FIRST - 10;
inline constexpr UINT TVN_ENDLABELEDIT = TVN_FIRST - 11;
inline constexpr UINT TVN_KEYDOWN = TVN_FIRST - 12;

struct TVITEM {
  UINT mask = 0;
  HTREEITEM hItem = nullptr;
  UINT state = 0;
  UINT stateMask = 0;
  char* pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  int iSelectedImage = 0;
  int cChildren = 0;
  LPARAM lParam = 0;
};

struct NMTREEVIEW {
  NMHDR hdr;
  UINT action = 0;
  TVITEM itemOld;
  TVITEM itemNew;
  CPoint ptDrag;
};
using LPNMTREEVIEW = NMTREEVIEW*;

// TVN_BEGINLABELEDIT and TVN_ENDLABELEDIT: the item, and at the end the typed text (null when the
// edit was cancelled).
struct NMTVDISPINFO {
  NMHDR hdr;
  TVITEM item;
};
using LPNMTVDISPINFO = NMTVDISPINFO*;

struct NMTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey = 0;
  UINT flags = 0;
};

struct NMTVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText = 0;
  COLORREF clrTextBk = 0;
  int iLevel = 0;
};
using LPNMTVCUSTOMDRAW = NMTVCUSTOMDRAW*;

// A tree view over QTreeWidget: items with texts, data, check boxes (TVS_CHECKBOXES) and bold
// state. Notifications to the parent (reflected first): TVN_SELCHANGING (a nonzero answer keeps
// the old selection) and TVN_SELCHANGED with the old and new items, TVN_ITEMEXPANDING (nonzero:
// the item stays as it was) and TVN_ITEMEXPANDED, TVN_DELETEITEM, TVN_KEYDOWN, NM_CLICK,
// NM_DBLCLK, NM_RCLICK, and NM_CUSTOMDRAW for item colours (prepaint and item prepaint).
// Labels are edited in place (EditLabel): TVN_BEGINLABELEDIT (nonzero: no edit) when the editor
// opens, TVN_ENDLABELEDIT when it closes, on Enter or when it loses the keyboard with the typed
// text, on Esc without; a nonzero answer to the end puts the typed text on the item.
class CTreeCtrl : public CCtrlBase {
 public:
  using CWnd::Create;
  CTreeCtrl();
  ~CTreeCtrl() override;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

  HTREEITEM InsertItem(const std::string& text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(UINT mask, const std::string& text, int image, int selectedImage, UINT state, UINT stateMask,
                       LPARAM lParam, HTREEITEM parent, HTREEITEM after);
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();
  UINT GetCount() const;

  std::string GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, const std::string& text);
  UINT_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, UINT_PTR data);
  UINT GetItemState(HTREEITEM item, UINT mask) const;
  BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
  BOOL GetCheck(HTREEITEM item) const;
  BOOL SetCheck(HTREEITEM item, BOOL check = TRUE);

  HTREEITEM GetRootItem() const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
  HTREEITEM GetFirstVisibleItem() const;
  HTREEITEM GetNextVisibleItem(HTREEITEM item) const;
  HTREEITEM GetPrevVisibleItem(HTREEITEM item) const;
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
  BOOL ItemHasChildren(HTREEITEM item) const;

  HTREEITEM GetSelectedItem() const;
  BOOL SelectItem(HTREEITEM item);
  BOOL Select(HTREEITEM item, UINT code);
  BOOL SelectSetFirstVisible(HTREEITEM item) { return Select(item, TVGN_FIRSTVISIBLE); }
  BOOL Expand(HTREEITEM item, UINT code);
  BOOL EnsureVisible(HTREEITEM item);
  BOOL GetItemRect(HTREEITEM item, CRect* rect, BOOL textOnly) const;
  HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
  BOOL SortChildren(HTREEITEM item);

  // Opens the label editor on item; null when the item is not there or the parent refused.
  CEdit* EditLabel(HTREEITEM item);
  // The open label editor, or null.
  CEdit* GetEditControl() const { return m_labelEdit.get(); }
  // Closes the open label editor as Enter (or, with cancel, Esc) would; FALSE when none is open.
  BOOL EndEditLabelNow(BOOL cancel);
  // Whether item is one of the tree's items now.
  bool HasItem(HTREEITEM item) const;

  // What a tree with many selected items needs of the view:
  // the caret moves as TVM_SELECTITEM moves it, asking TVN_SELCHANGING (FALSE when vetoed) and
  // telling TVN_SELCHANGED, but deselecting only the old caret (null: no caret); the caret
  // itself stays as it is;
  BOOL MoveCaret(HTREEITEM item);
  // the scrolled-away part of the items, in pixels, and scrolling by lines (rows across);
  CPoint GetScrollOrigin() const;
  void ScrollLines(int across, int down);
  // the mouse held by the item area (whose coordinates the handlers get) and let go;
  void CaptureItemArea();
  // the drag frame of a rubber band, drawn inverting what lies under it (null: none).
  void ShowDragFrame(const CRect* rect);

  // Inside the layer: the item of a handle, and the handle of an item.
  QTreeWidgetItem* ItemOf(HTREEITEM item) const;
  static HTREEITEM HandleOf(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }
  mutable UINT m_selectionAction = TVC_UNKNOWN;
  bool m_quietExpand = false;
  bool m_quietCaret = false;

 private:
  QTreeWidget* Tree() const;

  std::unique_ptr<CEdit> m_labelEdit;
  QPointer<QWidget> m_dragFrame;  // a child of the item area
  HTREEITEM m_labelItem = nullptr;
  bool m_labelEnding = false;
};
