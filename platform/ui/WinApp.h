#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CmdTarget.h"
#include "platform/ui/Messages.h"

class CDocTemplate;
class CWnd;

// The application object: the main window, the document templates, the message loop with idle
// processing and the last stage of command routing.
class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(std::string appName = {});
  ~CWinApp() override;

  CWnd* m_pMainWnd = nullptr;
  std::string m_pszAppName;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }
  // InitInstance, the message loop until the last quit, ExitInstance.
  virtual int Run();
  // Called when the message queue is empty: count 0 updates the frame's bars; more is asked for
  // while it returns TRUE.
  virtual BOOL OnIdle(LONG count);
  // Input on its way to a window: the window and its parents first, then the main window.
  virtual BOOL PreTranslateMessage(MSG* msg);

  void AddDocTemplate(CDocTemplate* docTemplate);  // takes ownership
  const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return m_templates; }
  void CloseAllDocuments(BOOL endSession);

  CWnd* GetMainWnd() const { return m_pMainWnd; }

 private:
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// Pre-translation of input as the message loop does it (the application's, or the window tree's
// when there is no application object).
BOOL AfxPreTranslateMessage(MSG* msg);
// msg's window and its parents up to stop (inclusive) get PreTranslateMessage; TRUE when one used it.
BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
void PostQuitMessage(int exitCode);
