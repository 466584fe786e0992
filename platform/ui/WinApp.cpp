#include "platform/ui/WinApp.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

#include <optional>

#include "platform/ui/Document.h"
#include "platform/ui/Frame.h"

namespace {
CWinApp* g_app = nullptr;
// The message loop of Run while it runs; a quit asked for outside it waits for it, as a posted
// quit message waits in the queue: Qt would keep it as a flag that ends every later event loop
// at once, modal loops and menus among them.
bool g_running = false;
std::optional<int> g_pendingQuit;
}

CWinApp::CWinApp(std::string appName) : m_pszAppName(std::move(appName)) {
  g_app = this;
  g_pendingQuit.reset();
}

CWinApp::~CWinApp() {
  m_templates.clear();
  if (g_app == this) g_app = nullptr;
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) { m_templates.emplace_back(docTemplate); }

void CWinApp::CloseAllDocuments(BOOL endSession) {
  for (auto& t : m_templates) t->CloseAllDocuments(endSession);
}

BOOL CWinApp::OnIdle(LONG count) {
  if (count == 0) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd); frame != nullptr && frame->m_hWnd != nullptr)
      frame->OnIdleUpdateCmdUI();
  }
  return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
  HWND mainHandle = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
  if (WalkPreTranslateTree(mainHandle, msg)) return TRUE;
  // A window outside the main window's tree: the main window (its accelerators) still gets a say.
  CWnd* target = CWnd::FromHandle(msg->hwnd);
  if (m_pMainWnd != nullptr && mainHandle != nullptr && target != nullptr) {
    for (CWnd* w = target; w != nullptr; w = w->GetParent())
      if (w == m_pMainWnd) return FALSE;
    return m_pMainWnd->PreTranslateMessage(msg);
  }
  return FALSE;
}

int CWinApp::Run() {
  if (!InitInstance()) return ExitInstance();
  bool inIdle = false;
  const QMetaObject::Connection idle = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp,
                   [this, &inIdle] {
                     if (inIdle) return;
                     inIdle = true;
                     for (LONG n = 0; OnIdle(n); ++n) {
                     }
                     inIdle = false;
                   });
  if (!g_pendingQuit) {
    g_running = true;
    QApplication::exec();
    g_running = false;
  }
  g_pendingQuit.reset();
  QObject::disconnect(idle);
  return ExitInstance();
}

CWinApp* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app != nullptr ? g_app->m_pMainWnd : nullptr; }

BOOL AfxPreTranslateMessage(MSG* msg) {
  if (g_app != nullptr) return g_app->PreTranslateMessage(msg);
  return WalkPreTranslateTree(nullptr, msg);
}

BOOL WalkPreTranslateTree(HWND stop, MSG* msg) {
  for (CWnd* w = CWnd::FromHandle(msg->hwnd); w != nullptr;) {
    HWND h = w->m_hWnd;
    if (w->PreTranslateMessage(msg)) return TRUE;
    if (h == stop) break;
    w = IsWindow(h) ? w->GetParent() : nullptr;
  }
  return FALSE;
}

void PostQuitMessage(int exitCode) {
  if (g_running) QCoreApplication::exit(exitCode);
  else g_pendingQuit = exitCode;
}
