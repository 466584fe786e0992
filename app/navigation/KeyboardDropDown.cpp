#include "app/navigation/KeyboardDropDown.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <cstdio>

#include "app/navigation/KeyboardBox.h"
#include "platform/ui/Dc.h"
#include "platform/ui/controls/Edit.h"

namespace {

constexpr COLORREF kNoteBackground = RGB(255, 255, 255);
constexpr COLORREF kNoteText = RGB(28, 86, 107);
constexpr int kNoteIndent = 10;

}  // namespace

CDlgKeyBoradList::CDlgKeyBoradList() : CDialog(IDD) {
  m_dialogStyle = WS_POPUP | WS_BORDER;
  Layout().Size(108, 90).Control(CDialogLayout::At(0, 0, 108, 90), [this](CDialog& d, const CRect& r) {
    return m_list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
                             LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER,
                         r, &d, kListId);
  });
  // The list lost the keyboard: the box looks where it went once the focus has settled.
  OnMessage(UM_LIST_KILLFOCUS, [this](WPARAM, LPARAM) -> LRESULT {
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr) m_pOwner->PostMessage(UM_KBD_FOCUS_CHECK);
    return 0;
  });
}

BOOL CDlgKeyBoradList::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SetAllowHScroll(FALSE);
  m_list.InsertColumn(0, "代码", LVCFMT_LEFT, 150);
  m_list.SetTextIndent(10);
  m_list.SetRowHeight(20);
  // The list and its scroll bar cover every pixel they own: a keystroke repaints them alone, not
  // the drop-down window under them as well.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(m_list.GetWidget())) {
    area->setAttribute(Qt::WA_OpaquePaintEvent);
    area->verticalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
  }
  return TRUE;
}

void CDlgKeyBoradList::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_list.GetSafeHwnd() != nullptr) m_list.MoveWindow(0, 0, cx, cy);
}

void CDlgKeyBoradList::ShowNoMatch(bool noMatch) {
  if (noMatch == m_bNoMatch) return;
  m_bNoMatch = noMatch;
  if (m_list.GetSafeHwnd() != nullptr) m_list.ShowWindow(noMatch ? SW_HIDE : SW_SHOW);
  Invalidate();
}

BOOL CDlgKeyBoradList::OnEraseBkgnd(CDC* dc) {
  CRect rc;
  GetClientRect(&rc);
  dc->FillSolidRect(&rc, kNoteBackground);
  return TRUE;
}

void CDlgKeyBoradList::OnPaint() {
  CPaintDC dc(this);
  if (!m_bNoMatch) return;
  CRect rc;
  GetClientRect(&rc);
  rc.left += kNoteIndent;
  CFont* old = dc.SelectObject(m_list.GetFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kNoteText);
  dc.DrawText(kKeyboardNoMatch, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  dc.SelectObject(old);
}

BOOL CDlgKeyBoradList::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_CHAR && m_pOwner != nullptr) {
    m_pOwner->HandleChar(static_cast<UINT>(msg->wParam));
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

BOOL CDlgKeyBoradList::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr->idFrom != kListId || m_pOwner == nullptr) return CDialog::OnNotify(wParam, lParam, result);
  CKeyboardSearch& search = m_pOwner->GetSearch();
  switch (hdr->code) {
    case LVN_GETDISPINFO: {
      auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
      if ((info->item.mask & LVIF_TEXT) != 0 && info->item.pszText != nullptr && info->item.cchTextMax > 0)
        std::snprintf(info->item.pszText, static_cast<std::size_t>(info->item.cchTextMax), "%s",
                      search.GetDispInfo(info->item.iItem, info->item.iSubItem).c_str());
      *result = 0;
      return TRUE;
    }
    case NM_CLICK: {
      const int item = reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem;
      if (item >= 0) {
        search.Select(item);
        m_pOwner->ShowChoice();
      }
      return TRUE;
    }
    case LVN_ITEMCHANGED:
      // The highlight moved by the keys, in the box or in the list: that line is the choice.
      if (const int item = NewlySelectedItem(lParam, kListId); item >= 0) search.Select(item);
      return TRUE;
    case NM_DBLCLK:
      if (reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem >= 0) {
        search.Select(reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem);
        m_pOwner->OnOK();
      }
      return TRUE;
    default: return CDialog::OnNotify(wParam, lParam, result);
  }
}

void CDlgKeyBoradList::OnOK() {
  const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (selected < 0 || m_pOwner == nullptr) return;
  m_pOwner->GetSearch().Select(selected);
  m_pOwner->OnOK();
  ShowWindow(SW_HIDE);
}

void CDlgKeyBoradList::OnCancel() {
  if (m_pOwner != nullptr) m_pOwner->OnCancel();
}
