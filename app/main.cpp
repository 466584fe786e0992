// quotarium [--screenshot file.png [--chart-screenshot file.png]]: the terminal. With a screenshot
// file it saves the maximised main window once the quote session is up, and quits; with a chart
// screenshot it then opens the chart page of the first Shanghai share, as F3 does for the index,
// and saves that too.
//
// Built with the end-to-end tests' equipment it also takes [--state-file file.json] [--command-file
// file]: with a state file it writes there, four times a second, which page, stocks and panels the
// main window shows, for scripts that drive it; with a command file it sends the main window the
// command ids a script writes there, as their buttons would.

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string>

#include "app/frame/MainFrame.h"
#include "app/shell/StockApp.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "platform/ui/browser/webengine/WebEngineBrowser.h"
#ifdef QUOTARIUM_TEST_EQUIPMENT
#include "app/probe/AlarmState.h"
#include "app/probe/InputSync.h"
#include "app/probe/ProbeCommands.h"
#include "app/probe/ScreenState.h"
#endif

namespace {

struct ProgramOptions {
  std::string screenshot, chartShot, stateFile, commandFile;
};

#ifdef QUOTARIUM_TEST_EQUIPMENT
constexpr char kUsage[] =
    "用法: quotarium [--screenshot 文件 [--chart-screenshot 文件]] [--state-file 文件] [--command-file 文件]\n";
#else
constexpr char kUsage[] = "用法: quotarium [--screenshot 文件 [--chart-screenshot 文件]]\n";
#endif

// The options left after Qt took its own; false (after saying why) for one the program does not
// know or one without its file.
bool ReadOptions(int argc, char** argv, ProgramOptions& options) {
  struct Option {
    const char* name;
    std::string ProgramOptions::*value;
  };
  static constexpr Option kOptions[] = {
      {"--screenshot", &ProgramOptions::screenshot},
      {"--chart-screenshot", &ProgramOptions::chartShot},
#ifdef QUOTARIUM_TEST_EQUIPMENT
      {"--state-file", &ProgramOptions::stateFile},
      {"--command-file", &ProgramOptions::commandFile},
#endif
  };
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const Option* known = nullptr;
    for (const Option& option : kOptions)
      if (word == option.name) known = &option;
    if (known == nullptr) {
      std::fprintf(stderr, "quotarium: 未知的选项 %s\n%s", word.c_str(), kUsage);
      return false;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "quotarium: %s 后缺少文件名\n%s", word.c_str(), kUsage);
      return false;
    }
    options.*(known->value) = argv[++i];
  }
  return true;
}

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

#ifdef QUOTARIUM_TEST_EQUIPMENT
// The state file written four times a second, the command file read ten times a second.
void StartTestEquipment(QApplication& qt, CStockApp& app, const ProgramOptions& options) {
  if (!options.stateFile.empty()) {
    InstallInputSync();
    InstallAlarmProbe();
    auto* writer = new QTimer(&qt);
    QObject::connect(writer, &QTimer::timeout, [&app, file = options.stateFile] {
      if (CMainFrame* frame = app.MainFrame()) WriteScreenState(*frame, file);
    });
    writer->start(250);
  }
  if (!options.commandFile.empty()) {
    auto* reader = new QTimer(&qt);
    QObject::connect(reader, &QTimer::timeout, [&app, file = options.commandFile] {
      if (CMainFrame* frame = app.MainFrame()) RunProbeCommands(*frame, file);
    });
    reader->start(100);
  }
}
#endif

}  // namespace

int main(int argc, char** argv) {
  PrepareWebEngineProcess();
  QApplication qt(argc, argv);
  ProgramOptions options;
  if (!ReadOptions(argc, argv, options)) return 2;
  InstallWebEngineBrowser();
  CStockApp app;
#ifdef QUOTARIUM_TEST_EQUIPMENT
  StartTestEquipment(qt, app, options);
#endif
  if (const std::string screenshot = options.screenshot, chartShot = options.chartShot; !screenshot.empty()) {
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
