#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/browser/webengine/WebEngineBrowser.h"
#include "tests/support/TestEnvironment.h"

int main(int argc, char** argv) {
  quotarium::test::PrepareProcessEnvironment();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  PrepareWebEngineProcess();
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  InstallWebEngineBrowser();
  const int result = RUN_ALL_TESTS();
  // Views closed by the last test go before the engine does.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return result;
}
