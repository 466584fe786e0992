/*
 * Runs each picker as a modal dialog on the stack: the inputs go into its public fields before
 * DoModal, and the outputs are read from them after it.
 */
#include "app/pickers/BoardPickerDialogs.h"

#include "app/pickers/DlgSelectBlock.h"
#include "app/pickers/DlgSelectStock.h"

INT_PTR CBoardPickerDialogs::PickBoards(CWnd* parent, const CBoardPickRequest& request, CBoardPickResult& result) {
  CDlgSelectBlock dialog(parent);
  dialog.m_nMode = request.mode;
  dialog.m_bShowUserClasses = request.showUserClasses;
  dialog.m_strClass = request.className;
  dialog.m_strBoard = request.boardName;
  dialog.m_nStockKey = request.stockKey;
  dialog.m_bAskOverwrite = request.askOverwrite;
  const INT_PTR answer = dialog.DoModal();
  // Taken whatever the answer, because edits made in the tree stay made when the dialog is
  // cancelled.
  result.changed = dialog.m_bChanged;
  result.boards = answer == IDOK ? dialog.m_result : CBoardRefArray{};
  return answer;
}

INT_PTR CBoardPickerDialogs::PickStocks(CWnd* parent, bool multiSelect, std::vector<std::uint32_t>& ids) {
  CDlgSelectStock dialog(parent);
  dialog.m_bMultiSelect = multiSelect ? 1 : 0;
  const INT_PTR answer = dialog.DoModal();
  // An answer other than IDOK empties the caller's list.
  ids = answer == IDOK ? dialog.m_result : std::vector<std::uint32_t>{};
  return answer;
}
