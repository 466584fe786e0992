#pragma once

#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>

#include "app/frame/MainFrame.h"
#include "app/shell/StockApp.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "tests/app/AppFixture.h"

// An application object over folders, a configuration folder and a profile of its own; the
// main window goes with it.
class ShellFixture : public AppFixture {
 public:
  ShellFixture() {
    ::setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
    SetProfileKey("ztBourseX");
    WriteProfileString("System", "Path", Program("").string());
    WriteProfileString("System", "SharePath", Shared("").string());
  }
  ~ShellFixture() { CloseMainWindow(); }
  void CloseMainWindow() {
    if (app->m_pMainWnd != nullptr) {
      app->m_pMainWnd->DestroyWindow();
      app->m_pMainWnd = nullptr;
    }
  }
  CMainFrame* Frame() const { return app->MainFrame(); }
  static bool WaitFor(const std::function<bool()>& condition, int ms = 60000) { return QTest::qWaitFor(condition, ms); }
  std::unique_ptr<CStockApp> app = std::make_unique<CStockApp>();
};
