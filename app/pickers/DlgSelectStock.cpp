/*
 * Shows the stocks of the board selected in a tree and returns the ids of those picked. A
 * selection message from the tree reaches OnTreeSelection, which loads m_goods and has RebuildList
 * copy it into the list. Each row carries its security id as item data, and OnOK builds the answer
 * from that. A typed letter or digit bypasses the list and takes the answer from the keyboard
 * wizard.
 */
#include "app/pickers/DlgSelectStock.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdlib>

#include "app/navigation/KeyboardWizard.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "net/dialogs/DialogSkin.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Wnd.h"

CDlgSelectStock::CDlgSelectStock(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("选择股票")
      .Size(290, 214)
      .Control(L::At(7, 7, 110, 200),
               [this](CDialog& d, const CRect& r) {
                 return m_tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                                          TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                      r, &d, kTree);
               })
      .Control(L::At(123, 4, 160, 180),
               [this](CDialog& d, const CRect& r) {
                 return m_group.Create("股票", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, r, &d, kGroup);
               })
      .Control(L::At(129, 16, 148, 162), [this](CDialog& d, const CRect& r) {
        // The style is worked out when the list is created, so m_bMultiSelect must be set before
        // DoModal; a later change would not reach it.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER |
                            LVS_SHOWSELALWAYS | (m_bMultiSelect ? 0 : LVS_SINGLESEL);
        return m_list.Create(style, r, &d, kList);
      });
  Layout().Button(kSelectAll, "全选", L::At(123, 192, 40, 14), WS_TABSTOP);
  Layout().Button(kSelectNone, "全不选", L::At(167, 192, 40, 14), WS_TABSTOP);
  AddSkinButton(Layout(), IDOK, "确  定", L::At(211, 192, 34, 14), BS_DEFPUSHBUTTON, m_ok);
  AddSkinButton(Layout(), IDCANCEL, "取 消", L::At(249, 192, 34, 14), 0, m_cancel);
  OnMessage(UM_BLOCKTREE_SELCHANGE, [this](WPARAM, LPARAM) -> LRESULT {
    OnTreeSelection();
    return 0;
  });
  OnControlNotify(BN_CLICKED, kSelectAll, [this] { SelectAll(true); });
  OnControlNotify(BN_CLICKED, kSelectNone, [this] { SelectAll(false); });
}

BOOL CDlgSelectStock::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_tree.Fill();
  CRect list;
  m_list.GetClientRect(&list);
  // The one column fills the client width, as there is no header by which to widen it.
  m_list.InsertColumn(0, "", LVCFMT_LEFT, list.Width());
  m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  SkinOkCancel(m_ok, m_cancel);
  if (!m_bMultiSelect) {
    for (int id : {kSelectAll, kSelectNone}) {
      if (CWnd* button = GetDlgItem(id)) {
        button->ShowWindow(SW_HIDE);
        button->EnableWindow(FALSE);
      }
    }
  }
  // Called once directly, so that the list and the group caption match the tree's starting
  // selection even if no message announces it.
  OnTreeSelection();
  return TRUE;
}

void CDlgSelectStock::OnTreeSelection() {
  const HTREEITEM item = m_tree.GetSelectedItem();
  // Several selected nodes, or a node that is no board, fall through to the emptying below.
  if (m_tree.GetSelectedCount() < 2 && m_tree.IsBlock(item)) {
    LoadBoardGoods(m_tree.GetItemText(m_tree.GetParentItem(item)), m_tree.GetItemText(item), m_goods);
    RebuildList();
    return;
  }
  m_goods.clear();
  m_list.DeleteAllItems();
  m_group.SetWindowText("股票");
}

void CDlgSelectStock::RebuildList() {
  m_list.DeleteAllItems();
  int n = 0;
  for (CGoods* goods : m_goods) {
    m_list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, n, fmt::format("({}){}", goods->GetCodeText(), goods->GetName()),
                      0, 0, 2, static_cast<LPARAM>(goods->GetId()));
    ++n;
  }
  m_list.Invalidate();
  // The count is taken from the list itself: 12 rows give "12支股票".
  m_group.SetWindowText(fmt::format("{}支股票", m_list.GetItemCount()));
}

void CDlgSelectStock::SelectAll(bool select) {
  // The mask limits the change to the selected bit, so a row's focus and other states are kept.
  for (int i = 0; i < m_list.GetItemCount(); ++i) m_list.SetItemState(i, select ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

bool CDlgSelectStock::PickTyped(UINT ch) {
  CDlgKeyboard wizard(this);
  wizard.m_bStockOnly = 1;
  wizard.m_nFirstChar = static_cast<int>(ch);
  // A cancelled wizard, or an entry that is no stock, leaves m_result untouched.
  if (wizard.DoModal() != IDOK || wizard.m_chosen.kind != kEntryStock) return false;
  // The code is read as a decimal id and replaces the whole result: "1234" leaves the single id
  // 1234.
  m_result = {static_cast<std::uint32_t>(std::strtoul(wizard.m_chosen.code.c_str(), nullptr, 10))};
  return true;
}

BOOL CDlgSelectStock::PreTranslateMessage(MSG* msg) {
  // Only keys typed into the picker itself: those meant for the open wizard pass by on their way.
  const bool mine = msg->hwnd == m_hWnd || IsChild(CWnd::FromHandle(msg->hwnd));
  // The bound of 128 is tested first, because isalnum is undefined for values beyond the range of
  // unsigned char.
  if (mine && msg->message == WM_CHAR && msg->wParam < 128 && std::isalnum(static_cast<int>(msg->wParam))) {
    if (PickTyped(static_cast<UINT>(msg->wParam))) EndDialog(IDOK);
    // The character is swallowed even when the wizard gave nothing, so the tree or list does not
    // act on it as well.
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && m_bMultiSelect && (GetKeyState(VK_CONTROL) & 0x8000) != 0 &&
      (msg->wParam == 'A' || msg->wParam == 'D')) {
    // Ctrl+A selects all rows and Ctrl+D clears them; the high bit of GetKeyState means that the
    // key is down.
    SelectAll(msg->wParam == 'A');
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

BOOL CDlgSelectStock::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (wParam == kList && hdr != nullptr && hdr->code == NM_DBLCLK) {
    OnOK();
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgSelectStock::OnOK() {
  m_result.clear();
  for (int i = 0; i < m_list.GetItemCount(); ++i)
    if (m_list.GetItemState(i, LVIS_SELECTED) != 0) m_result.push_back(static_cast<std::uint32_t>(m_list.GetItemData(i)));
  // With no row selected the picker stays open, so IDOK comes with at least one id, as it does
  // after PickTyped.
  if (!m_result.empty()) EndDialog(IDOK);
}
