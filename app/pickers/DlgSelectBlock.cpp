/*
 * Lets the user pick from the tree of board classes and boards, and edit that tree in place. The
 * constructor registers controls and handlers, while OnInitDialog applies the inputs, so these
 * must be set before DoModal. A button starts an edit and turns the edit buttons off; the tree's
 * message at the end of the edit leads to OnEditDone, which turns them on again. OnOK ends a
 * running edit first, then fills m_result according to the mode.
 */
#include "app/pickers/DlgSelectBlock.h"

#include <fmt/format.h>

#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "platform/sys/Profile.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr const char* kCaption = "信息提示";

}  // namespace

CDlgSelectBlock::CDlgSelectBlock(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("选择板块")
      .Size(190, 214)
      .Control(L::At(7, 7, 120, 200),
               [this](CDialog& d, const CRect& r) {
                 return m_tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                                          TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS,
                                      r, &d, kTree);
               })
      .Button(IDOK, "确  定", L::At(134, 7, 50, 14), BS_DEFPUSHBUTTON | WS_TABSTOP)
      .Button(IDCANCEL, "取  消", L::At(134, 25, 50, 14), WS_TABSTOP)
      .Button(kNewClass, "新建类", L::At(134, 115, 50, 14), WS_TABSTOP)
      .Button(kNewBoard, "新建板块", L::At(134, 133, 50, 14), WS_TABSTOP)
      .Button(kRename, "重命名", L::At(134, 151, 50, 14), WS_TABSTOP)
      .Button(kDelete, "删  除", L::At(134, 169, 50, 14), WS_TABSTOP);
  OnMessage(kShowPresetMessage, [this](WPARAM, LPARAM) -> LRESULT {
    ShowPreset();
    return 0;
  });
  // A nonzero wParam marks the end of naming a new board, zero the end of another edit.
  OnMessage(UM_BLOCKTREE_EDIT_DONE, [this](WPARAM w, LPARAM) -> LRESULT {
    OnEditDone(w != 0);
    return 0;
  });
  OnMessage(UM_BLOCKTREE_SELCHANGE, [this](WPARAM, LPARAM) -> LRESULT {
    OnSelectionChanged();
    return 0;
  });
  OnControlNotify(BN_CLICKED, kNewBoard, [this] {
    // The buttons go off only when AddBlock reports success; OnEditDone or OnCancel turns them on
    // again.
    if (m_tree.AddBlock("", "")) SetEditButtons(false);
  });
  OnControlNotify(BN_CLICKED, kNewClass, [this] {
    m_tree.AddClass();
    SetEditButtons(false);
  });
  OnControlNotify(BN_CLICKED, kRename, [this] {
    if (!m_tree.RenameSelected()) return;
    SetEditButtons(false);
    m_bChanged = 1;
  });
  OnControlNotify(BN_CLICKED, kDelete, [this] {
    if (m_tree.DeleteSelected()) m_bChanged = 1;
  });
}

void CDlgSelectBlock::Enable(UINT id, bool on) {
  if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on ? TRUE : FALSE);
}

void CDlgSelectBlock::Tell(const std::string& text) { MessageBox(text, kCaption, MB_OK | MB_ICONINFORMATION); }

BOOL CDlgSelectBlock::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  if (m_nMode == 0) {
    SetWindowText("请选择结果板块");
  } else if (m_nMode == 4) {
    if (const CGoods* goods = GoodsFind(m_nStockKey))
      SetWindowText(fmt::format("板块联想[{} {}]", goods->GetCodeText(), goods->GetName()));
  } else if (m_nMode == 5) {
    SetWindowText("请选择目标板块类");
  }
  m_tree.m_bShowUserClasses = m_bShowUserClasses;
  if (!m_strClass.empty()) m_tree.m_strDefaultClass = m_strClass;
  // Modes 0 and 5 choose a target, so the system classes are not offered there.
  if (m_nMode == 0 || m_nMode == 5) m_tree.m_bShowSystemClasses = 0;
  if (m_nMode != 0 && m_nMode != 5) {
    Enable(kNewClass, false);
    Enable(kDelete, false);
  }
  if (m_nMode != 0) Enable(kNewBoard, false);
  m_tree.SetMultiSelect(m_nMode == 2 ? TRUE : FALSE);
  // Posted rather than called, so that ShowPreset runs after Fill below has loaded the nodes it
  // selects among.
  if (m_nMode == 0 && !m_strBoard.empty()) PostMessage(kShowPresetMessage);
  if (m_nMode == 4) m_tree.m_nFilterId = m_nStockKey;
  m_tree.Fill();
  return TRUE;
}

void CDlgSelectBlock::ShowPreset() {
  // The same fallback class serves both the lookup and a newly added node.
  const std::string cls = m_strClass.empty() ? m_tree.m_strDefaultClass : m_strClass;
  if (BoardExists(cls, m_strBoard)) {
    m_tree.SelectBlock(cls, m_strBoard);
    return;
  }
  // A board that is not there yet is offered under its name, to be confirmed or changed.
  if (m_tree.AddBlock(cls, m_strBoard)) SetEditButtons(false);
}

void CDlgSelectBlock::SetEditButtons(bool enable) {
  // In the other modes OnInitDialog turned these buttons off, and the end of a rename there leaves
  // them as they are.
  if (m_nMode != 0 && m_nMode != 5) return;
  Enable(kNewClass, enable);
  Enable(kDelete, enable);
  if (m_nMode == 5) Enable(kNewBoard, enable);
}

// The item must be a board node, since the class is read from its parent: board "B" under class
// "A" gives {"A", "B"}.
CBoardRef CDlgSelectBlock::BoardOf(HTREEITEM item) const {
  return CBoardRef{m_tree.GetItemText(m_tree.GetParentItem(item)), m_tree.GetItemText(item)};
}

void CDlgSelectBlock::OnEditDone(bool newBoard) {
  if (newBoard) {
    // The tree made the file of the board it named; a node whose file is not there goes.
    const HTREEITEM item = m_tree.GetSelectedItem();
    if (m_tree.IsBlock(item)) {
      const CBoardRef board = BoardOf(item);
      // CreateBoard runs only for a board the store lacks; a board found there counts as a change
      // too.
      if (BoardExists(board.className, board.boardName) || CreateBoard(board.className, board.boardName))
        m_bChanged = 1;
      else
        m_tree.DeleteItem(item);
    }
  } else {
    m_bChanged = 1;
  }
  SetEditButtons(true);
}

void CDlgSelectBlock::OnSelectionChanged() {
  const HTREEITEM item = m_tree.GetSelectedItem();
  if (m_tree.GetSelectedCount() == 0 || item == nullptr) return;
  const std::string cls = m_tree.IsBlock(item) ? m_tree.GetItemText(m_tree.GetParentItem(item)) : m_tree.GetItemText(item);
  // A board is judged by its parent's class and a class node by its own text, so everything under
  // a system class is closed to editing.
  const bool fixed = IsSystemBoardClass(cls) != 0;
  for (UINT id : {kRename, kNewBoard, kDelete}) Enable(id, !fixed);
}

BOOL CDlgSelectBlock::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (wParam == kTree && hdr != nullptr && hdr->code == NM_DBLCLK) {
    const HTREEITEM item = m_tree.GetSelectedItem();
    // A double click on a class is an answer only in mode 5. In the other modes it closes nothing,
    // but the notification still counts as handled.
    if (item != nullptr && (m_nMode == 5 || !IsClassNode(item))) OnOK();
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgSelectBlock::OnCancel() {
  // Cancel during an edit gives up that edit alone; the dialog closes only when none is running.
  if (m_tree.CancelPendingEdit()) {
    SetEditButtons(true);
    return;
  }
  EndDialog(IDCANCEL);
}

void CDlgSelectBlock::OnOK() {
  // A result of 0 keeps the dialog open. The selection is read after this call, so it reflects the
  // tree as the edit left it.
  if (m_tree.EndPendingEdit() == 0) return;
  m_result.clear();
  const HTREEITEM item = m_tree.GetSelectedItem();
  switch (m_nMode) {
    case 0: {
      if (!m_tree.IsBlock(item)) return Tell("请选择结果板块!");
      const CBoardRef board = BoardOf(item);
      // The question is put only when the caller wants it and the board holds something. Any
      // answer but yes leaves the dialog open for another choice.
      if (m_bAskOverwrite && !IsBoardEmpty(board.className, board.boardName) &&
          MessageBox("是否覆盖原有板块内容？", kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
      m_result.push_back(board);
      break;
    }
    case 2: {
      const HTREEITEM first = m_tree.GetFirstSelectedItem();
      // The first selected node decides: if it is a class, OK is refused. Classes further on are
      // skipped, so boards B1 and B2 followed by a class give B1 and B2.
      if (first == nullptr || IsClassNode(first)) return Tell("请选择板块!");
      for (HTREEITEM i = first; i != nullptr; i = m_tree.GetNextSelectedItem(i))
        if (m_tree.IsBlock(i)) m_result.push_back(BoardOf(i));
      break;
    }
    case 5:
      if (item == nullptr) return Tell("请选择目标板块类!");
      // A class is returned as a board reference with an empty board name, such as {"A", ""}.
      m_result.push_back(CBoardRef{m_tree.GetItemText(item), ""});
      break;
    // Modes 1, 3 and 4 end here, each with exactly one board.
    default: {
      if (!m_tree.IsBlock(item)) return Tell("请选择板块!");
      const CBoardRef board = BoardOf(item);
      // The class chosen in is where the next picker opens.
      WriteProfileString("GroupSet", "DefaultClass", board.className);
      m_result.push_back(board);
      break;
    }
  }
  EndDialog(IDOK);
}
