// quotarium [--screenshot file.png [--chart-screenshot file.png]] [--state-file file.json]
// [--command-file file]: the
// terminal. With a screenshot file it saves the maximised main window once the quote session is
// up, and quits; with a chart screenshot it then opens the chart page of the first Shanghai share, as F3
// does for the index, and saves that too. With a state file it writes there, four times a second,
// which page, stocks and panels the main window shows, for scripts that drive it; with a command
// file it sends the main window the command ids a script writes there, as their buttons would.

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string>

#include "app/frame/MainFrame.h"
#include "app/probe/ProbeCommands.h"
#include "app/probe/InputSync.h"
#include "app/probe/ScreenState.h"
#include "app/shell/StockApp.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "platform/ui/browser/webengine/WebEngineBrowser.h"

namespace {

std::string FirstShanghaiShare() {
  CGoodsTable& table = GoodsTable();
  table.Lock().LockShared();
  std::string code;
  for (std::size_t i = 0; i < table.GetCount() && code.empty(); ++i) {
    const CGoods* g = table.GetAt(i);
    if (g->code >= 600000 && g->code < 700000 && g->code != 0xFFFFFFFF && !g->GetName().empty())
      code = g->GetCode6();
  }
  table.Lock().UnlockShared();
  return code;
}

void Grab(CMainFrame* frame, const std::string& file) {
  frame->GetWidget()->grab().save(QString::fromStdString(file));
  std::printf("screenshot: %s\n", file.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  PrepareWebEngineProcess();
  QApplication qt(argc, argv);
  InstallWebEngineBrowser();
  std::string screenshot, chartShot, stateFile, commandFile;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--screenshot") screenshot = argv[i + 1];
    if (std::string(argv[i]) == "--chart-screenshot") chartShot = argv[i + 1];
    if (std::string(argv[i]) == "--state-file") stateFile = argv[i + 1];
    if (std::string(argv[i]) == "--command-file") commandFile = argv[i + 1];
  }
  CStockApp app;
  if (!stateFile.empty()) {
    InstallInputSync();
    auto* writer = new QTimer(&qt);
    QObject::connect(writer, &QTimer::timeout, [&app, stateFile] {
      if (CMainFrame* frame = app.MainFrame()) WriteScreenState(*frame, stateFile);
    });
    writer->start(250);
  }
  if (!commandFile.empty()) {
    auto* reader = new QTimer(&qt);
    QObject::connect(reader, &QTimer::timeout, [&app, commandFile] {
      if (CMainFrame* frame = app.MainFrame()) RunProbeCommands(*frame, commandFile);
    });
    reader->start(100);
  }
  if (!screenshot.empty()) {
    auto* poll = new QTimer(&qt);
    QObject::connect(poll, &QTimer::timeout, [&app, screenshot, chartShot, poll] {
      CMainFrame* frame = app.MainFrame();
      if (frame == nullptr || frame->ConnectionState() != 4) return;
      poll->stop();
      // Filling the screen, as its maximise button does; the first keep-alive answer (every five
      // seconds) brings the server's clock.
      frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
      QTimer::singleShot(6000, [frame, screenshot, chartShot] {
        Grab(frame, screenshot);
        const std::string code = chartShot.empty() ? std::string() : FirstShanghaiShare();
        if (code.empty()) {
          frame->PostMessage(WM_CLOSE);
          return;
        }
        frame->RunShortcut(4, code);
        QTimer::singleShot(3000, [frame, chartShot] {
          Grab(frame, chartShot);
          frame->PostMessage(WM_CLOSE);
        });
      });
    });
    poll->start(200);
  }
  return app.Run();
}
