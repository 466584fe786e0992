#pragma once

#include <functional>
#include <vector>

#include "net/dialogs/BoardPickers.h"

namespace quotarium::test {

// The board and stock pickers as a test answers them, installed while it lives: each request is
// noted, and the next answer given (by default the boards and stocks set, IDOK when there are).
class FakeBoardPickers : public IBoardPickers {
 public:
  using BoardAnswer = std::function<INT_PTR(const CBoardPickRequest&, CBoardPickResult&)>;

  FakeBoardPickers() : m_previous(GetBoardPickers()) { SetBoardPickers(this); }
  ~FakeBoardPickers() override { SetBoardPickers(m_previous); }
  FakeBoardPickers(const FakeBoardPickers&) = delete;
  FakeBoardPickers& operator=(const FakeBoardPickers&) = delete;

  // The next board picker chooses these (IDCANCEL for none).
  void Answer(CBoardRefArray boards) {
    onBoards = [boards](const CBoardPickRequest&, CBoardPickResult& result) -> INT_PTR {
      result.boards = boards;
      return boards.empty() ? IDCANCEL : IDOK;
    };
  }

  INT_PTR PickBoards(CWnd*, const CBoardPickRequest& request, CBoardPickResult& result) override {
    requests.push_back(request);
    if (!onBoards) return IDCANCEL;
    const BoardAnswer answer = std::move(onBoards);
    onBoards = nullptr;
    return answer(request, result);
  }
  INT_PTR PickStocks(CWnd*, bool multiSelect, std::vector<std::uint32_t>& ids) override {
    stockRequests.push_back(multiSelect);
    ids = stocks;
    return stocks.empty() ? IDCANCEL : IDOK;
  }

  std::vector<CBoardPickRequest> requests;
  std::vector<bool> stockRequests;  // whether each asked for several stocks
  BoardAnswer onBoards;
  std::vector<std::uint32_t> stocks;

 private:
  IBoardPickers* m_previous;
};

}  // namespace quotarium::test
