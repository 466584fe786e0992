/*
 * Runs GoogleTest with the web engine browser installed: PrepareWebEngineProcess comes before the
 * QApplication is built, InstallWebEngineBrowser after it, and Qt works offscreen unless
 * QT_QPA_PLATFORM is set.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/browser/webengine/WebEngineBrowser.h"
#include "tests/support/QtTestEnd.h"
#include "tests/support/TestEnvironment.h"

int main(int argc, char** argv) {
  quotarium::test::PrepareProcessEnvironment();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  PrepareWebEngineProcess();
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  quotarium::test::InstallQtTestEnd();
  InstallWebEngineBrowser();
  return RUN_ALL_TESTS();
}
