#include "fuzz/support/OffscreenApp.h"

#include <QApplication>
#include <QEvent>

extern "C" {
// Fontconfig keeps caches the application cannot free; our own code stays checked.
const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
}

void StartOffscreenApplication() {
  if (QApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

void DeleteDestroyedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
