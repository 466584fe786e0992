#include "platform/ui/browser/WebBrowser.h"

#include <QVBoxLayout>
#include <QWidget>

#include "platform/base/VirtualKeys.h"
#include "platform/ui/Messages.h"

CWebBrowser::CWebBrowser() = default;

CWebBrowser::~CWebBrowser() {
  if (m_hWnd != nullptr) DestroyWindow();
  m_backend.reset();
}

BOOL CWebBrowser::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  if (m_hWnd != nullptr) return FALSE;
  m_backend = MakeBrowserBackend(*this);
  // The engine's widget fills a plain holder: the window layer sees the holder's events, the
  // engine keeps its own input.
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_backend->Widget());
  holder->setFocusProxy(m_backend->Widget());
  // The class name by which the frame's typing and the skins know an embedded page.
  if (!CreateControl(holder, "Internet Explorer_Server", style, rect, parent, id)) {
    m_backend.reset();
    return FALSE;
  }
  return TRUE;
}

void CWebBrowser::Navigate(const std::string& address, const std::string& postData, const std::string& headers) {
  if (m_backend != nullptr) m_backend->Navigate({address, postData, headers});
}

void CWebBrowser::Stop() {
  if (m_backend != nullptr) m_backend->Stop();
}

std::string CWebBrowser::GetLocationURL() const { return m_backend != nullptr ? m_backend->Location() : std::string(); }

void CWebBrowser::GetDocumentText(std::function<void(const std::string& text)> done) {
  if (m_backend != nullptr) m_backend->DocumentText(std::move(done));
}

void CWebBrowser::SetContextMenuEnabled(bool on) {
  if (m_backend != nullptr) m_backend->SetContextMenuEnabled(on);
}

void CWebBrowser::OnDestroy() {
  // The engine stops here: nothing it was doing reaches the owner afterwards. Its widget goes
  // with the window's.
  if (m_backend != nullptr) m_backend->Stop();
  m_backend.reset();
  CCtrlBase::OnDestroy();
}

LRESULT CWebBrowser::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A form in the page submits on Enter.
  if (message == WM_GETDLGCODE) return wParam == VK_RETURN ? DLGC_WANTMESSAGE : 0;
  return CCtrlBase::WindowProc(message, wParam, lParam);
}

void CWebBrowser::LocationChanged(const std::string& address) {
  if (m_hWnd != nullptr && onLocationChanged) onLocationChanged(address);
}

void CWebBrowser::LoadFinished(bool ok) {
  if (m_hWnd != nullptr && onLoadFinished) onLoadFinished(ok);
}
