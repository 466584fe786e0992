#pragma once

#include <QApplication>
#include <QImage>

#include "core/util/ColorScheme.h"
#include "net/series/SeriesKinds.h"
#include "panels/base/BlockWnd.h"
#include "panels/base/PanelHost.h"
#include "panels/colors/DefaultColors.h"
#include "platform/ui/Dc.h"
#include "skin/core/SkinManager.h"

// What the Level-2 panel benchmarks share: the offscreen application with the skin and colours,
// a page view to hold the panels, and a paint into an image as the panel's window paints.
namespace level2bench {

inline void Setup() {
  static const bool done = [] {
    static int argc = 1;
    static char name[] = "bench_level2";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    RegisterSeriesKinds();
    LoadStartupSkin();
    BuildDefaultColorTable(GetColorScheme(), FALSE);
    return true;
  }();
  (void)done;
}

class HostView : public CWnd, public IPanelOwnerView {
 public:
  HostView(int width, int height) {
    CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0);
  }
  CWnd* GetViewWnd() override { return this; }
  CTradeHighlight* GetTradeHighlight() override { return &highlight; }
  CTradeHighlight highlight;
};

// Paints the panel the way its window paints: the background, then OnDraw into the image.
inline void Paint(CBlockWnd& panel, QImage& image) {
  CDC dc;
  dc.AttachImage(&image);
  const CRect all(0, 0, image.width(), image.height());
  dc.FillSolidRect(&all, GetColorScheme()[0]);
  panel.OnDraw(&dc);
}

}  // namespace level2bench
