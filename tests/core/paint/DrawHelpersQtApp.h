#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

// Drawing and desktop tests need a Qt application; this test program has none of its own.
class DrawHelpersQtApp : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QCoreApplication::instance() != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    m_app = std::make_unique<QApplication>(m_argc, m_argv);
  }
  void TearDown() override { m_app.reset(); }

 private:
  int m_argc = 1;
  char m_name[16] = "test_core_util";
  char* m_argv[2] = {m_name, nullptr};
  std::unique_ptr<QApplication> m_app;
};

inline ::testing::Environment* const kDrawHelpersQtApp = ::testing::AddGlobalTestEnvironment(new DrawHelpersQtApp);
