/*
 * Runs GoogleTest with a QApplication alive throughout; unless QT_QPA_PLATFORM is set, Qt uses its
 * offscreen platform and needs no display.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/QtTestEnd.h"
#include "tests/support/TestEnvironment.h"

int main(int argc, char** argv) {
  quotarium::test::PrepareProcessEnvironment();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  quotarium::test::InstallQtTestEnd();
  return RUN_ALL_TESTS();
}
