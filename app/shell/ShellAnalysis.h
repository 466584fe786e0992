#pragma once

#include <atomic>

#include "net/analysis/DataRequestThread.h"
#include "platform/ui/Wnd.h"

// The analysis-data worker's answers, posted to the main window as WM_SDD_RESULT; none before the
// window is given.
class CShellAnalysisReplies : public IAnalysisReplies {
 public:
  void SetWindow(HWND window) { m_window.store(window); }
  void Post(const CDataRequest& answer) override;

 private:
  std::atomic<HWND> m_window{nullptr};
};
