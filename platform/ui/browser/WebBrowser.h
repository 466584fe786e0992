#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/browser/BrowserBackend.h"
#include "platform/ui/controls/CtrlBase.h"

// The embedded web browser (the program's `CMyWeb`): a child window that shows web pages through
// the engine installed for the process (Qt WebEngine in the program: webengine/WebEngineBrowser.h;
// the plain engine otherwise). Its owner navigates it, reads where it is and the text it shows,
// and hears of each new address and each finished load through the two handlers, which run on
// the user-interface thread and never after the window is gone. Enter stays with the page (a
// dialog holding it does not take Enter for its default button); Esc still reaches the dialog.
class CWebBrowser : public CCtrlBase, private IBrowserEvents {
 public:
  CWebBrowser();
  ~CWebBrowser() override;

  using CWnd::Create;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

  // Loads the address; with post data it is a POST of the data with the header lines given
  // ("Content-Type: application/x-www-form-urlencoded" for a form).
  void Navigate(const std::string& address, const std::string& postData = {}, const std::string& headers = {});
  void Stop();
  // The address of the page shown ("LocationURL"); empty before the first page.
  std::string GetLocationURL() const;
  // The text of the page shown, handed to done once the engine has it.
  void GetDocumentText(std::function<void(const std::string& text)> done);
  // The engine's own context menu (on unless turned off).
  void SetContextMenuEnabled(bool on);

  std::function<void(const std::string& address)> onLocationChanged;
  std::function<void(bool ok)> onLoadFinished;

  void OnDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LocationChanged(const std::string& address) override;
  void LoadFinished(bool ok) override;

  std::unique_ptr<CBrowserBackend> m_backend;
};
