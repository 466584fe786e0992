/*
 * Copies an answer into a heap reply whose ownership travels with the posted message; while the
 * stored handle is null, answers are dropped.
 */
#include "app/shell/ShellAnalysis.h"

#include <memory>

#include "panels/base/BlockWnd.h"

void CShellAnalysisReplies::Post(const CDataRequest& answer) {
  // The handle is loaded once, so the test and the post use the same window even if SetWindow runs
  // in between.
  if (HWND window = m_window.load())
    PostMessageOwned(window, WM_SDD_RESULT, 0, std::make_unique<CAnalysisDataReply>(answer));
}
