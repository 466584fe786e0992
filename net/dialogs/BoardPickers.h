#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/boards/BoardRef.h"
#include "platform/ui/Messages.h"

class CWnd;

// What a window asks of the board picker.
struct CBoardPickRequest {
  // 0 the result board, 1 one board (3 likewise), 2 several boards, 4 the boards that hold a stock,
  // 5 a board class.
  int mode = 1;
  int showUserClasses = 1;
  std::string className;  // the class the tree opens at; empty: the tree's default class
  std::string boardName;  // mode 0: the board offered, added in label editing when it is missing
  std::uint32_t stockKey = 0;  // mode 4
  int askOverwrite = 1;        // mode 0: ask before a board that holds stocks is chosen
};

// What the board picker chose, and whether it changed the board store meanwhile (boards or
// classes created, renamed or deleted: they are so on disk also after Cancel).
struct CBoardPickResult {
  CBoardRefArray boards;
  int changed = 0;
};

// The board and stock pickers over the board tree. The application installs them; the windows
// below it reach them here.
class IBoardPickers {
 public:
  virtual ~IBoardPickers() = default;
  // IDOK with the chosen boards, or IDCANCEL.
  virtual INT_PTR PickBoards(CWnd* parent, const CBoardPickRequest& request, CBoardPickResult& result) = 0;
  // The stocks chosen from a board's list (one unless multiSelect), or a stock typed into the
  // keyboard wizard: IDOK with at least one security id, or IDCANCEL.
  virtual INT_PTR PickStocks(CWnd* parent, bool multiSelect, std::vector<std::uint32_t>& ids) = 0;
};

// Null until the application installs its pickers (and after it removed them).
IBoardPickers* GetBoardPickers();
void SetBoardPickers(IBoardPickers* pickers);

// One board (mode 1) in the class given, which it opens at; false when none was chosen or no
// picker is installed.
bool PickOneBoard(CWnd* parent, std::string& className, std::string& boardName);
