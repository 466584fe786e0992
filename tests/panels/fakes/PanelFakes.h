#pragma once

#include <vector>

#include "core/boards/Board.h"
#include "panels/base/BlockWnd.h"
#include "panels/base/PanelHost.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Wnd.h"

namespace quotarium::test {

// A page view for panels: a top-level window that records the events queued on it and the
// background requests it receives (it paints the requested rectangle in its own colour).
class FakeOwnerView : public CWnd, public IPanelOwnerView {
 public:
  struct Queued {
    CWndEvent event;
    int stockId;
  };
  struct BackgroundAsk {
    CRect rect;
  };

  FakeOwnerView() {
    OnMessage(UM_PAINT_PARENT_BK, [this](WPARAM w, LPARAM l) -> LRESULT {
      const CRect rect = *reinterpret_cast<const CRect*>(l);
      asks.push_back({rect});
      // The receiver paints under the panel: in the panel's coordinates that is its client area.
      CDC* dc = reinterpret_cast<CDC*>(w);
      CRect own = rect;
      own.OffsetRect(-rect.left, -rect.top);
      dc->FillSolidRect(&own, kBackground);
      return 1;
    });
  }
  bool CreateTop() { return CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0); }

  CWnd* GetViewWnd() override { return GetSafeHwnd() != nullptr ? this : nullptr; }
  bool IsPageActive() const override { return pageActive; }
  void QueueWndEvent(const CWndEvent& event, int stockId, const CBoard&) override { queued.push_back({event, stockId}); }

  static constexpr COLORREF kBackground = RGB(0, 0, 200);
  bool pageActive = true;
  std::vector<Queued> queued;
  std::vector<BackgroundAsk> asks;
};

// A page cell with a settable place in its split.
class FakePageNode : public IPanelPageNode {
 public:
  CSplitPlacement GetSplitPlacement() const override { return placement; }
  void ToggleFixed() override { ++toggles; }
  CSplitPlacement placement;
  int toggles = 0;
};

}  // namespace quotarium::test
