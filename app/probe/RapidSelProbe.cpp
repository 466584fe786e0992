/*
 * Hosts a rapid-screening grid in a window of its own. OpenRapidSelProbe finds the board's id,
 * replaces any earlier window and calls Open, which sets the criteria and the handler that hands
 * them out before it creates the grid and requests data. RapidSelProbeGrid then lends the grid to
 * the state writer.
 */
#include "app/probe/RapidSelProbe.h"

#include <memory>
#include <vector>

#include "core/boards/BoardList.h"
#include "formula/XGCondItem.h"
#include "panels/grid/kinds/BlockRapidSelGrid.h"

namespace {

class CRapidSelProbeWindow : public CWnd {
 public:
  CBlockRapidSelGrid grid{nullptr};
  std::vector<CXGCondItem> criteria;

  BOOL Open(std::uint32_t boardId) {
    // An industry board, and the market group of the A shares of both markets.
    criteria = {{"行业板块", "", 0, 0, static_cast<std::int32_t>(boardId), 0, 1, 2}, {"市场", "", 0x2002, 0, 0, 0, 1, 1}};
    OnMessage(kMsgGetScreeningCriteria, [this](WPARAM w, LPARAM) -> LRESULT {
      // WPARAM carries the asker's vector; the criteria are appended, keeping what it already
      // holds.
      auto* out = reinterpret_cast<std::vector<CXGCondItem>*>(w);
      out->insert(out->end(), criteria.begin(), criteria.end());
      return 0;
    });
    if (!CreateEx(0, nullptr, "快速选股", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(180, 140, 1180, 560), nullptr, 0))
      return FALSE;
    grid.AddDefaultColumns();
    grid.m_board.className = "股票池";
    grid.m_board.boardName = "快速选股";
    if (!grid.Create(this)) return FALSE;
    CRect r;
    GetClientRect(&r);
    grid.MoveWindow(r.left, r.top, r.Width(), r.Height());
    grid.ResetContent();
    grid.RequestData();
    SetFocus();
    return TRUE;
  }

  // Keys reach the grid as a page's view hands them to its active panel.
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override {
    if (!grid.OnKeyDown(key)) CWnd::OnKeyDown(key, repeat, flags);
  }

  void OnSize(UINT type, int cx, int cy) override {
    CWnd::OnSize(type, cx, cy);
    // Sizes can arrive before the grid has a window.
    if (grid.GetSafeHwnd() != nullptr) grid.MoveWindow(0, 0, cx, cy);
  }
};

std::unique_ptr<CRapidSelProbeWindow>& RapidSelWindow() {
  static std::unique_ptr<CRapidSelProbeWindow> window;
  return window;
}

}  // namespace

void OpenRapidSelProbe(const std::string& boardName) {
  std::uint32_t id = 0;
  BoardList().ForEach([&](const CBoard& b) {
    // Only ids 2000 to 2999 qualify (2015 / 1000 is 2), and the first match wins.
    if (id == 0 && b.boardName == boardName && b.GetId() / 1000 == 2) id = b.GetId();
  });
  if (id == 0) return;
  auto& window = RapidSelWindow();
  window = std::make_unique<CRapidSelProbeWindow>();
  if (!window->Open(id)) window.reset();
}

const CBlockWnd* RapidSelProbeGrid() {
  const auto& window = RapidSelWindow();
  // A closed window's object stays until the next opening, so the handle is tested too.
  return window != nullptr && window->GetSafeHwnd() != nullptr ? &window->grid : nullptr;
}
