// quotarium [--screenshot file.png]: the terminal. With a screenshot file it saves the main
// window once the quote session is up, and quits.

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <string>

#include "app/frame/MainFrame.h"
#include "app/shell/StockApp.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  std::string screenshot;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--screenshot") screenshot = argv[i + 1];
  CStockApp app;
  if (!screenshot.empty()) {
    auto* poll = new QTimer(&qt);
    QObject::connect(poll, &QTimer::timeout, [&app, screenshot, poll] {
      CMainFrame* frame = app.MainFrame();
      if (frame == nullptr || frame->ConnectionState() != 4) return;
      poll->stop();
      QTimer::singleShot(1500, [frame, screenshot] {
        frame->GetWidget()->grab().save(QString::fromStdString(screenshot));
        std::printf("screenshot: %s\n", screenshot.c_str());
        std::fflush(stdout);
        frame->PostMessage(WM_CLOSE);
      });
    });
    poll->start(200);
  }
  return app.Run();
}
