/*
 * Edits stock blocks: a tree picks the block, m_goods holds its stocks and m_list shows them. A
 * tree selection arrives as UM_BLOCKTREE_SELCHANGE and makes OnTreeSelChange load the stocks and
 * set the buttons. Adding, removing or moving a stock changes m_goods and the list alike and then
 * writes the block through SaveCurrent, which finds its target from the tree's caret. While a
 * label edit is pending, EnableEditing keeps the editing buttons off. Copies, combinations and
 * imports go to the board store first, and the tree or list is then read again.
 */
#include "app/blocks/DlgBlockDef.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "app/navigation/KeyboardWizard.h"
#include "platform/base/AtomicFile.h"
#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/dialogs/BoardPickers.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

// Compared with the class label in the tree, so it must equal that text exactly.
// IsSystemBoardClass is a separate test.
constexpr const char* kBlockDefSystemClass = "系统板块类";
constexpr const char* kBlockDefTextFilter = "数据文件 (*.txt)|*.txt|";

}  // namespace

// Tries up to two ids and returns the first that the goods table knows. "000001" parses to 1 and
// is looked up as a Shenzhen code, then as a Shanghai one; "600000" is looked up as it stands,
// then as a Shenzhen code. Text without a leading number gives 0, which gets the first lookup
// only.
std::uint32_t ImportedSecurityId(const std::string& line) {
  const long n = std::atol(line.c_str());
  const std::uint32_t ruled = n >= 0 && n < 100000 ? MakeSecurityId(kMarketShenzhen, static_cast<std::uint32_t>(n))
                                                   : static_cast<std::uint32_t>(n);
  if (GoodsFind(ruled) != nullptr) return ruled;
  // Six-digit codes name a stock of either market: Shenzhen codes from 100000 up come back here.
  if (n > 0 && n < 1000000) {
    const std::uint32_t code = static_cast<std::uint32_t>(n);
    const std::uint32_t other = n < 100000 ? MakeSecurityId(kMarketShanghai, code) : MakeSecurityId(kMarketShenzhen, code);
    if (GoodsFind(other) != nullptr) return other;
  }
  return 0;
}

CDlgBlockDef::CDlgBlockDef(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("板块定义")
      .Size(362, 222)
      .Button(65535, "板块目录", L::At(7, 4, 130, 212), BS_GROUPBOX)
      .Control(L::At(12, 16, 120, 195),
               [this](CDialog& d, const CRect& r) {
                 return m_tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES |
                                          TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS,
                                      r, &d, kTree);
               })
      .Control(L::At(143, 4, 212, 150),
               [this](CDialog& d, const CRect& r) {
                 return m_stockGroup.Create("股票", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, r, &d, kStockGroup);
               })
      .Control(L::At(148, 16, 202, 133),
               [this](CDialog& d, const CRect& r) {
                 return m_list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_HSCROLL | LBS_NOTIFY |
                                          LBS_MULTICOLUMN,
                                      r, &d, kStocks);
               });
  struct ButtonPlace {
    UINT id;
    const char* text;
  };
  // The place in the table is the place on screen, with steps of 43 across and 19 down: kExport,
  // in row 2 and column 3, stands at 272, 198.
  const ButtonPlace rows[3][5] = {
      {{kNewClass, "新建类"}, {kNewBlock, "新建板块"}, {kRename, "重命名"}, {kDelete, "删  除"}, {kDeleteBlocks, "板块删除"}},
      {{kCopy, "复制板块"}, {kMove, "移动板块"}, {kIntersect, "板块交集"}, {kUnite, "板块并集"}, {kSort, "代码排序"}},
      {{kUp, "前移"}, {kDown, "后移"}, {kImport, "板块导入"}, {kExport, "板块导出"}, {kClose, "确  定"}}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c)
      Layout().Button(rows[r][c].id, rows[r][c].text, L::At(143 + c * 43, 160 + r * 19, 40, 15), WS_TABSTOP);

  OnMessage(UM_BLOCKTREE_SELCHANGE, [this](WPARAM w, LPARAM) {
    OnTreeSelChange(reinterpret_cast<HTREEITEM>(w));
    return LRESULT(0);
  });
  // The end of a label edit brings back the buttons that the handlers below switch off when they
  // start one.
  OnMessage(UM_BLOCKTREE_EDIT_DONE, [this](WPARAM, LPARAM) {
    EnableEditing(true);
    return LRESULT(0);
  });
  OnControlNotify(BN_CLICKED, kNewClass, [this] {
    m_tree.AddClass();
    EnableEditing(false);
  });
  OnControlNotify(BN_CLICKED, kNewBlock, [this] {
    // When AddBlock fails, the list must go on showing the current block. After a success it is
    // emptied by hand, as the new block has no stocks yet.
    if (!m_tree.AddBlock("", "")) return;
    m_goods.clear();
    m_list.ResetContent();
    m_stockGroup.SetWindowText("0支股票");
    EnableEditing(false);
  });
  OnControlNotify(BN_CLICKED, kRename, [this] {
    if (m_tree.RenameSelected()) EnableEditing(false);
  });
  OnControlNotify(BN_CLICKED, kDelete, [this] {
    if (m_list.GetCount() > 0 && m_list.GetCurSel() >= 0) RemoveCurrentStock();
    else m_tree.DeleteSelected();
  });
  OnControlNotify(BN_CLICKED, kDeleteBlocks, [this] { m_tree.DeleteSelected(); });
  OnControlNotify(BN_CLICKED, kClose, [this] { EndDialog(IDOK); });
  OnControlNotify(BN_CLICKED, kCopy, [this] { CopyOrMoveBlocks(false); });
  OnControlNotify(BN_CLICKED, kMove, [this] { CopyOrMoveBlocks(true); });
  OnControlNotify(BN_CLICKED, kIntersect, [this] { CombineBlocks(true); });
  OnControlNotify(BN_CLICKED, kUnite, [this] { CombineBlocks(false); });
  OnControlNotify(BN_CLICKED, kSort, [this] { SortStocks(); });
  OnControlNotify(BN_CLICKED, kUp, [this] { MoveCurrentStock(-1); });
  OnControlNotify(BN_CLICKED, kDown, [this] { MoveCurrentStock(1); });
  OnControlNotify(BN_CLICKED, kImport, [this] { ImportBlock(); });
  OnControlNotify(BN_CLICKED, kExport, [this] { ExportBlock(); });
  OnControlNotify(LBN_SELCHANGE, kStocks, [this] { SetMoveButtons(); });
}

void CDlgBlockDef::Enable(UINT id, bool on) {
  if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on ? TRUE : FALSE);
}

BOOL CDlgBlockDef::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  for (UINT id : {kCopy, kMove, kIntersect, kUnite}) Enable(id, false);
  m_tree.Fill();
  Enable(kDeleteBlocks, false);
  Enable(kImport, false);
  return TRUE;
}

// The two directions differ: switching off also disables copy, move and combine, but switching on
// leaves them alone, because they depend on the selection. OnTreeSelChange enables those when no
// edit is pending.
void CDlgBlockDef::EnableEditing(bool on) {
  for (UINT id : {kNewClass, kNewBlock, kDelete, kRename}) Enable(id, on);
  if (!on)
    for (UINT id : {kCopy, kMove, kIntersect, kUnite}) Enable(id, false);
}

// The labels serve as keys to the store: the parent's text is the class, the item's own text the
// block. On a class node or no selection the result is false and both strings stay as they were.
bool CDlgBlockDef::CaretBlock(std::string& cls, std::string& name) const {
  const HTREEITEM caret = m_tree.GetSelectedItem();
  if (!m_tree.IsBlock(caret)) return false;
  cls = m_tree.GetItemText(m_tree.GetParentItem(caret));
  name = m_tree.GetItemText(caret);
  return true;
}

void CDlgBlockDef::OnTreeSelChange(HTREEITEM item) {
  // The handle comes in a message and may have left the tree by now, so it is checked before its
  // text is read and replaced by the present selection.
  if (item != nullptr && !m_tree.HasItem(item)) item = m_tree.GetSelectedItem();
  std::string cls;
  // Several selected items have no single stock list to show. The combine buttons keep their state
  // here, since this is the selection that CombineBlocks needs.
  if (m_tree.GetSelectedCount() > 1) {
    m_goods.clear();
    m_list.ResetContent();
    m_stockGroup.SetWindowText("股票");
  } else if (m_tree.IsBlock(item)) {
    cls = m_tree.GetItemText(m_tree.GetParentItem(item));
    LoadBoardGoods(cls, m_tree.GetItemText(item), m_goods);
    RefillList();
    // The selection can change during a label edit, and enabling these then would undo
    // EnableEditing(false).
    if (m_tree.GetPendingEdit() == 0) {
      Enable(kCopy, cls != kBlockDefSystemClass);
      for (UINT id : {kMove, kIntersect, kUnite}) Enable(id, true);
    }
    Enable(kExport, !m_goods.empty());
    Enable(kImport, cls == "自定义板块");
  } else {
    if (item != nullptr) cls = m_tree.GetItemText(item);
    m_goods.clear();
    m_list.ResetContent();
    m_stockGroup.SetWindowText("股票");
    for (UINT id : {kCopy, kMove, kIntersect, kUnite, kUp, kDown, kExport, kImport}) Enable(id, false);
  }
  // This has to follow the branches above: a block of a system class has just had kMove enabled,
  // and here it is disabled again. For a class node, cls is the node's own label.
  if (IsSystemBoardClass(cls)) {
    for (UINT id : {kRename, kNewBlock, kDelete, kDeleteBlocks, kMove}) Enable(id, false);
  } else {
    for (UINT id : {kRename, kNewBlock, kDelete, kDeleteBlocks}) Enable(id, true);
  }
}

// Line i must stand for m_goods[i], because removing and moving use one index for both. SetCurSel
// sends no LBN_SELCHANGE, so the move buttons are updated by a direct call.
void CDlgBlockDef::RefillList() {
  m_list.ResetContent();
  for (CGoods* g : m_goods) m_list.AddString(fmt::format("({}){}", g->GetCodeText(), g->GetName()));
  if (!m_goods.empty()) m_list.SetCurSel(0);
  SetMoveButtons();
  m_stockGroup.SetWindowText(fmt::format("{}支股票", m_list.GetCount()));
}

void CDlgBlockDef::SetMoveButtons() {
  const int at = m_list.GetCurSel();
  Enable(kUp, at > 0);
  Enable(kDown, at >= 0 && at < m_list.GetCount() - 1);
}

// Writes m_goods over the block at the caret, so m_goods must hold that block's stocks when this
// is called. False means that the caret is on no block or that the save returned 0.
bool CDlgBlockDef::SaveCurrent() {
  std::string cls, name;
  return CaretBlock(cls, name) && SaveBoardGoods(cls, name, m_goods) != 0;
}

// Enter arrives here and must not close the dialog, so EndDialog is not called; the kClose button
// calls it directly.
void CDlgBlockDef::OnOK() { m_tree.EndPendingEdit(); }

void CDlgBlockDef::OnCancel() {
  if (!m_tree.CancelPendingEdit()) {
    EndDialog(IDCANCEL);
    return;
  }
  EnableEditing(true);
}

BOOL CDlgBlockDef::PreTranslateMessage(MSG* msg) {
  // isalnum is defined only for unsigned char values and EOF, so the bound is tested first. During
  // a label edit the characters belong to the edit box and pass on.
  if (msg->message == WM_CHAR && msg->wParam < 128 && std::isalnum(static_cast<int>(msg->wParam)) &&
      m_tree.GetPendingEdit() == 0) {
    std::string cls, name;
    if (CaretBlock(cls, name) && cls != kBlockDefSystemClass) {
      AddTypedStock(static_cast<UINT>(msg->wParam));
      return TRUE;
    }
  }
  // Unlike a typed character, the Delete key is not consumed: after the removal the message still
  // goes to the base class.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE && m_tree.GetPendingEdit() == 0 && m_list.GetCount() > 0 &&
      m_list.GetCurSel() >= 0)
    RemoveCurrentStock();
  return CDialog::PreTranslateMessage(msg);
}

BOOL CDlgBlockDef::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (wParam == kTree && hdr->code == NM_DBLCLK && m_tree.IsBlock(m_tree.GetSelectedItem())) {
    // Posted, so the rename starts after this notification has returned, and it runs the same
    // handler as the rename button.
    PostMessage(WM_COMMAND, MAKEWPARAM(kRename, BN_CLICKED), 0);
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgBlockDef::AddTypedStock(UINT ch) {
  CDlgKeyboard wizard(&m_list);
  wizard.m_bStockOnly = 1;
  wizard.m_nFirstChar = static_cast<int>(ch);
  if (wizard.DoModal() != IDOK || wizard.m_chosen.kind != kEntryStock) return;
  CGoods* g = GoodsFind(static_cast<SecurityId>(std::strtoul(wizard.m_chosen.code.c_str(), nullptr, 10)));
  // An unknown stock or one already in the block ends here, with the list unchanged and nothing
  // saved.
  if (g == nullptr || std::find(m_goods.begin(), m_goods.end(), g) != m_goods.end()) return;
  m_goods.push_back(g);
  m_list.AddString(fmt::format("({}){}", g->GetCodeText(), g->GetName()));
  m_stockGroup.SetWindowText(fmt::format("{}支股票", m_list.GetCount()));
  SetMoveButtons();
  SaveCurrent();
}

void CDlgBlockDef::RemoveCurrentStock() {
  const int at = m_list.GetCurSel();
  if (at < 0 || at >= static_cast<int>(m_goods.size())) return;
  m_goods.erase(m_goods.begin() + at);
  m_list.DeleteString(at);
  if (m_list.GetCount() > 0) m_list.SetCurSel(at < m_list.GetCount() ? at : 0);
  SetMoveButtons();
  m_stockGroup.SetWindowText(fmt::format("{}支股票", m_list.GetCount()));
  SaveCurrent();
}

void CDlgBlockDef::MoveCurrentStock(int step) {
  const int at = m_list.GetCurSel();
  const int to = at + step;
  if (m_list.GetCount() < 2 || at < 0 || to < 0 || to >= m_list.GetCount()) return;
  CGoods* g = m_goods[static_cast<std::size_t>(at)];
  // The target index needs no correction after the erase: moving A down in A, B, C gives B, C and
  // then B, A, C; moving C up gives A, B and then A, C, B.
  m_goods.erase(m_goods.begin() + at);
  m_goods.insert(m_goods.begin() + to, g);
  const std::string line = m_list.GetText(at);
  m_list.DeleteString(at);
  m_list.InsertString(to, line);
  m_list.SetCurSel(to);
  SetMoveButtons();
  SaveCurrent();
}

void CDlgBlockDef::SortStocks() {
  std::string cls, name;
  // The list is saved first because Load below reads the block from the store. The order comes
  // from CBoard under its two sort fields, and the second save makes it last.
  if (m_tree.GetPendingEdit() != 0 || !CaretBlock(cls, name) || !SaveCurrent()) return;
  CBoard board(0, cls);
  board.boardName = name;
  board.sortField = -1;
  board.sortDirection = 1;
  board.Load();
  m_goods = board.members;
  SaveCurrent();
  RefillList();
}

void CDlgBlockDef::CopyOrMoveBlocks(bool move) {
  CBoardPickRequest request;
  request.mode = 5;
  CBoardPickResult result;
  IBoardPickers* pickers = GetBoardPickers();
  const INT_PTR answer = pickers != nullptr ? pickers->PickBoards(this, request, result) : IDCANCEL;
  bool any = false;
  std::string target;
  if (answer == IDOK && result.boards.size() == 1) {
    target = result.boards.front().className;
    std::vector<std::pair<std::string, std::string>> blocks;
    // The names are gathered before anything is copied, since RefillClass changes the tree during
    // a move and a walk by item handles could not go on.
    for (HTREEITEM i = m_tree.GetFirstSelectedItem(); i != nullptr; i = m_tree.GetNextSelectedItem(i))
      if (m_tree.IsBlock(i)) blocks.emplace_back(m_tree.GetItemText(m_tree.GetParentItem(i)), m_tree.GetItemText(i));
    for (const auto& [source, name] : blocks) {
      if (!move) {
        // The call stands before the ||, so it runs for each block even when any is already true.
        any = CopyBoard(source, target, name) != 0 || any;
        continue;
      }
      // A failed copy skips the delete, so the block stays in its source class.
      if (!CopyBoardToClass(source, target, name)) continue;
      // A move leaves the block in its target class only.
      DeleteBoard(source, name);
      m_tree.RefillClass(source);
      any = true;
    }
  }
  // Tested whatever the answer was, because the picker can report changes even when no target was
  // chosen.
  if (result.changed) m_tree.Fill();
  if (any) {
    if (HTREEITEM node = m_tree.RefillClass(target)) m_tree.Expand(node, TVE_EXPAND);
  }
}

void CDlgBlockDef::CombineBlocks(bool intersect) {
  m_tree.SetFocus();
  if (m_tree.GetSelectedCount() < 2) {
    MessageBox("请选择两个以上板块!", "信息提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The opposite operator: a name that contains it needs brackets to keep its meaning.
  // Intersecting "A∪B" with "C" gives "(A∪B)∩C", but "A∩B" with "C" gives "A∩B∩C".
  const char* other = intersect ? "∪" : "∩";
  const auto wrap = [other](const std::string& name) {
    return name.find(other) != std::string::npos ? "(" + name + ")" : name;
  };
  HTREEITEM item = m_tree.GetFirstSelectedItem();
  const std::string firstClass = m_tree.GetItemText(m_tree.GetParentItem(item));
  // m_goods is the running result and starts as the first block; the count test above ensures that
  // there is one.
  LoadBoardGoods(firstClass, m_tree.GetItemText(item), m_goods);
  std::string resultName = wrap(m_tree.GetItemText(item));
  for (item = m_tree.GetNextSelectedItem(item); item != nullptr; item = m_tree.GetNextSelectedItem(item)) {
    std::vector<CGoods*> scratch;
    LoadBoardGoods(m_tree.GetItemText(m_tree.GetParentItem(item)), m_tree.GetItemText(item), scratch);
    // From 1, 2 and a block with 2, 3, intersecting leaves 2 and uniting gives 1, 2, 3. The
    // earlier order is kept and new stocks go to the end.
    if (intersect) {
      std::erase_if(m_goods, [&scratch](CGoods* g) { return std::find(scratch.begin(), scratch.end(), g) == scratch.end(); });
    } else {
      const std::vector<CGoods*> before = m_goods;
      for (CGoods* g : scratch)
        if (std::find(before.begin(), before.end(), g) == before.end()) m_goods.push_back(g);
    }
    resultName += (intersect ? "∩" : "∪") + wrap(m_tree.GetItemText(item));
  }
  RefillList();
  if (m_goods.empty()) {
    MessageBox(intersect ? "交集为空!" : "并集为空!", "信息提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  CBoardPickRequest request;
  request.mode = 0;
  // A result of system boards goes to the user's own class.
  request.className = IsSystemBoardClass(firstClass) ? "自定义板块" : firstClass;
  request.boardName = resultName;
  // Must be read before the picker opens. If no board is chosen, a block of this name that was not
  // there before is deleted below, while one that existed stays.
  const bool existed = BoardExists(request.className, request.boardName) != 0;
  CBoardPickResult result;
  IBoardPickers* pickers = GetBoardPickers();
  if (pickers != nullptr && pickers->PickBoards(this, request, result) == IDOK && result.boards.size() == 1) {
    const CBoardRef& board = result.boards.front();
    if (SaveBoardGoods(board.className, board.boardName, m_goods)) {
      // The tree is filled before SelectBlock, so that a newly made block has a node to select.
      m_tree.Fill();
      m_tree.SelectBlock(board.className, board.boardName);
    } else if (result.changed) {
      m_tree.Fill();
    }
    return;
  }
  if (!existed && BoardExists(request.className, request.boardName)) DeleteBoard(request.className, request.boardName);
  if (result.changed) m_tree.Fill();
}

void CDlgBlockDef::ExportBlock() {
  // A save dialog, so that a new file can be named.
  CFileDialog dialog(FALSE, "*.txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kBlockDefTextFilter, this);
  if (dialog.DoModal() != IDOK) return;
  std::string text;
  for (CGoods* g : m_goods) text += g->GetCodeText() + "\r\n";
  // Written anew: a longer old file keeps no tail.
  CAtomicFile file(dialog.GetPathName());
  // The message below appears only after opening, writing and committing have each succeeded.
  if (!file.IsOpen() || !file.Write(text) || !file.Commit()) return;
  MessageBox("板块数据导出成功！", "", MB_OK);
}

void CDlgBlockDef::ImportBlock() {
  std::string cls, name;
  if (!CaretBlock(cls, name)) return;
  CFileDialog dialog(TRUE, "*.txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kBlockDefTextFilter, this);
  if (dialog.DoModal() != IDOK) return;
  std::ifstream in(dialog.GetPathName());
  if (!in) return;
  CBoard board(0, cls);
  board.boardName = name;
  // The block's present stocks are loaded first, so those of the file join them instead of
  // replacing them.
  board.Load();
  for (std::string line; std::getline(in, line);) {
    // A '\r' at the end of the line does no harm, as atol stops at the first character that is not
    // a digit.
    const std::uint32_t id = ImportedSecurityId(line);
    CGoods* g = id != 0 ? GoodsFind(id) : nullptr;
    if (g == nullptr) continue;
    board.InsertGoods(g);
    board.Save();
  }
  // The imported stocks went into board, not m_goods. Without this reload the next SaveCurrent
  // would write the old list over them.
  LoadBoardGoods(cls, name, m_goods);
  RefillList();
  MessageBox("导入成功！", "", MB_OK);
}
