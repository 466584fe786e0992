/*
 * Holds the installed board picker and wraps the common case of choosing one board.
 */
#include "net/dialogs/BoardPickers.h"

#include "platform/ui/Messages.h"

namespace {

IBoardPickers* g_boardPickers = nullptr;

}  // namespace

IBoardPickers* GetBoardPickers() { return g_boardPickers; }

void SetBoardPickers(IBoardPickers* pickers) { g_boardPickers = pickers; }

bool PickOneBoard(CWnd* parent, std::string& className, std::string& boardName) {
  if (g_boardPickers == nullptr) return false;
  CBoardPickRequest request;
  request.className = className;
  CBoardPickResult result;
  // Both strings are written after this test, so a cancelled or empty pick leaves the caller's
  // values as they were.
  if (g_boardPickers->PickBoards(parent, request, result) != IDOK || result.boards.empty()) return false;
  className = result.boards.front().className;
  boardName = result.boards.front().boardName;
  return true;
}
