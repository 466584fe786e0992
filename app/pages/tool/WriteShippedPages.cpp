// Writes the shipped page files: WriteShippedPages <folder> (resources/pages/L2Charts).
#include <QApplication>
#include <cstdio>

#include "app/pages/install/ShippedPages.h"
#include "app/pages/view/StockBaseView.h"
#include "core/streams/Buffer.h"
#include "level2/base/Level2SubPanels.h"
#include "panels/sectors/SectorSubPanels.h"
#include "charts/sub/SubCharts.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Path.h"

// Returns 2 for wrong arguments and 1 when the window or a file fails; files written before the
// failure stay.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  // Has to precede QApplication, which chooses its platform plugin when constructed; offscreen
  // needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  RegisterLevel2SubPanels();
  RegisterSectorSubPanels();
  RegisterSubCharts();
  // A view deletes itself when its window is destroyed.
  auto* view = new CStockBaseView;
  if (!view->CreateEx(0, nullptr, "pages", WS_POPUP, CRect(0, 0, 1000, 600), nullptr, 0)) return 1;
  for (const CShippedPage& page : BuildShippedPages(*view)) {
    const std::string path = JoinPath(argv[1], page.name);
    // "Level2/444.CHT" yields the folder "Level2/". For "111.CHT" find_last_of gives npos, and
    // npos + 1 wraps to 0, so the folder part is empty.
    CreateFolder(JoinPath(argv[1], page.name.substr(0, page.name.find_last_of('/') + 1)));
    if (!SaveFileAtomically(path, page.bytes)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  view->DestroyWindow();
  return 0;
}
