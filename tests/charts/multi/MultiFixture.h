/*
 * Gives the multi-stock page tests their surroundings: a shell that records opened pages instead
 * of showing them, a host whose pickers answer from fields, and a fixture that resets the profile
 * and builds boards of consecutive stock ids. The shell registers itself when it is constructed,
 * so a page opened during a test lands in its list. A test fills the host's answer fields before
 * it sends the command that opens a picker.
 */
#pragma once

#include <string>
#include <vector>

#include "charts/cells/BlockPicCell.h"
#include "charts/multi/BlockMulti.h"
#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "panels/frame/StockPanelShell.h"
#include "platform/sys/Profile.h"
#include "tests/charts/ChartInteractionFixture.h"

namespace quotarium::test {

// The pages the panels opened, by path and stock.
class OpenedPages : public IStockPanelShell {
 public:
  // Registered for the object's lifetime; the destructor takes the pointer back so that none to a
  // destroyed fixture member remains.
  OpenedPages() { SetStockPanelShell(this); }
  ~OpenedPages() override { SetStockPanelShell(nullptr); }
  int OpenPage(const std::string& path, std::int32_t stockId, const CBoard*, bool) override {
    opened.push_back({path, stockId});
    return 0;
  }
  struct Opened {
    std::string path;
    std::int32_t stock;
  };
  std::vector<Opened> opened;
};

// The board and indicator pickers answer what the test sets.
class PickingChartHost : public FakeChartHost {
 public:
  bool PickBoard(std::string& className, std::string& boardName) override {
    // Logged before the answer is looked at, with the names as they came in, so a refused pick is
    // recorded too.
    calls.push_back("pick board " + className + "/" + boardName);
    if (!answer) return false;
    className = boardClass;
    boardName = board;
    return true;
  }
  bool PickIndicator(const std::string& current, std::string& chosen) override {
    calls.push_back("pick indicator " + current);
    chosen = indicator;
    return answer;
  }
  std::string boardClass = "自定义板块";
  std::string board;
  std::string indicator;
};

class MultiTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    // A global that single tests switch on, hence reset both before and after each test.
    g_bLayoutEdit = FALSE;
    CreateBoardClass("自定义板块");
    ClearProfile();
  }
  void TearDown() override {
    g_bLayoutEdit = FALSE;
    ClearProfile();
  }
  // The page's profile values as a fresh program has them.
  static void ClearProfile() {
    WriteProfileInt("DGTL", "Num", 0);
    WriteProfileString("DGTL", "IndCur", "");
    WriteProfileString("DGTL", "IndHis", "");
  }

  // A user board of `count` stocks 600000, 600001, ... (each in the goods table).
  CBoard MakeBoard(const std::string& name, int count) {
    CreateBoard("自定义板块", name);
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < count; ++i) ids.push_back(StockAt(i));
    // The name carries the id's last two digits without padding: 600003 becomes "股3".
    for (std::uint32_t id : ids) AddGoods(id, 0, 1000, 1000, "股" + std::to_string(id % 100));
    SaveBoardIds("自定义板块", name, ids);
    CBoard board;
    board.className = "自定义板块";
    board.boardName = name;
    return board;
  }
  static std::uint32_t StockAt(int i) { return 600000u + static_cast<std::uint32_t>(i); }

  // The stocks the cells show, in order.
  static std::vector<int> Shown(const CBlockMulti& page) {
    std::vector<int> ids;
    // A cell without a stock contributes 0, so the list is as long as the layout has cells.
    for (int i = 0; i < page.GetCellCount(); ++i) ids.push_back(page.GetCell(i)->m_nStockId);
    return ids;
  }

  PickingChartHost host;
  OpenedPages shell;
};

}  // namespace quotarium::test
