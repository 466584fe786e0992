// uidemo [--screenshot file.png]: the window layer's example program.

#include <QApplication>

#include <string>

#include "tools/uidemo/DemoApp.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  std::string screenshot;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--screenshot") screenshot = argv[i + 1];
  demo::DemoApp app(screenshot);
  return app.Run();
}
