#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/frame/MainFrame.h"
#include "platform/ui/Document.h"
#include "platform/ui/Timers.h"
#include "tests/app/shell/ShellFixture.h"

// What the frame asked of the windows above it, on a clock the test sets.
class RecordingServices : public IFrameServices {
 public:
  CLocalTime Now() override { return now; }
  void KeyboardWizardChar(UINT ch) override { typed.push_back(static_cast<char>(ch)); }
  void RunShortcut(int kind, const std::string& text) override { shortcuts.emplace_back(kind, text); }
  void RunTradeInNotice() override { ++notices; }
  std::string UserName() override { return userName; }
  void FlushAnalysisCache() override { ++flushes; }
  void RestartStockScores() override { ++scoreRestarts; }

  CLocalTime now{20101220, 103000, 10 * 3600 + 30 * 60};
  std::string typed;
  std::vector<std::pair<int, std::string>> shortcuts;
  std::string userName = "abc0";
  int notices = 0;
  int flushes = 0;
  int scoreRestarts = 0;
};

// A main window of its own over the shell's folders and profile, its timers on the manual clock.
class FrameFixture : public ShellFixture {
 public:
  FrameFixture() {
    UseManualTimerClock(true);
    frame = new CMainFrame;
    auto owned = std::make_unique<RecordingServices>();
    services = owned.get();
    frame->SetServices(std::move(owned));
    frame->CreateFrame("Quotarium", WS_OVERLAPPEDWINDOW, CRect(0, 0, 960, 630));
    app->m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOWNORMAL);
  }
  ~FrameFixture() {
    CloseMainWindow();
    UseManualTimerClock(false);
  }
  // Moves the timer clock on one second at a time, letting posted messages run in between.
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) {
      AdvanceTimerClock(1000);
      QCoreApplication::processEvents();
    }
  }
  // A page frame in the frame's client, active, showing a view of that class; null on failure.
  template <class View>
  View* OpenActiveView() {
    View* view = nullptr;
    CCreateContext context;
    context.m_newView = [&view] { return view = new View; };
    auto* child = new CMDIChildWnd;
    if (!child->CreateChild("page", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), frame, &context))
      return nullptr;
    child->InitialUpdateFrame(nullptr, TRUE);
    child->MDIActivate();
    return view;
  }
  // Runs a message through the frame's pre-translation as the layer would.
  BOOL Pre(UINT message, WPARAM wParam, CWnd* target = nullptr) {
    MSG msg;
    msg.hwnd = target != nullptr ? target->m_hWnd : frame->m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    return frame->PreTranslateMessage(&msg);
  }

  CMainFrame* frame = nullptr;
  RecordingServices* services = nullptr;
};
