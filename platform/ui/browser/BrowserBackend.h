#pragma once

#include <functional>
#include <memory>
#include <string>

class QWidget;

// What a browser window asks of the engine that shows its pages. Each window owns one backend,
// made by the engine installed for the process; the backend's widget fills the window.

// One navigation: a GET of the address, or a POST of the data when there is any.
struct CBrowserRequest {
  std::string address;
  std::string postData;
  std::string headers;  // "Name: value" lines, separated by CR LF (or LF)
};

// What the engine tells its window, on the user-interface thread.
class IBrowserEvents {
 public:
  // The page shown now has this address (a navigation was committed, redirects followed).
  virtual void LocationChanged(const std::string& address) = 0;
  // A load ended; ok is false when it failed or was stopped.
  virtual void LoadFinished(bool ok) = 0;

 protected:
  ~IBrowserEvents() = default;
};

class CBrowserBackend {
 public:
  virtual ~CBrowserBackend() = default;
  // The widget that shows the pages; the window makes it its child, and deleting the window's
  // widget deletes it.
  virtual QWidget* Widget() = 0;
  virtual void Navigate(const CBrowserRequest& request) = 0;
  virtual void Stop() = 0;
  // The address of the page shown, as the engine writes it; empty before the first page.
  virtual std::string Location() const = 0;
  // The text of the page shown, handed to done later on the user-interface thread; done is not
  // called once the backend is gone.
  virtual void DocumentText(std::function<void(const std::string& text)> done) = 0;
  virtual void SetContextMenuEnabled(bool on) = 0;
};

using BrowserBackendMaker = std::unique_ptr<CBrowserBackend> (*)(IBrowserEvents& events);

// Installs the engine that browser windows made from now on use (null: the plain one); returns
// the one installed before.
BrowserBackendMaker SetBrowserBackendMaker(BrowserBackendMaker maker);
std::unique_ptr<CBrowserBackend> MakeBrowserBackend(IBrowserEvents& events);

// The plain engine, used where no web engine is installed (the tests of windows that hold a
// browser): it shows a page's text without running scripts or forms. http addresses are read
// with the plain HTTP GET (no cookies, no redirects), file addresses from disk; "about:blank" is
// an empty page. A load ends on the next turn of the event loop, as a real engine's would.
std::unique_ptr<CBrowserBackend> MakePlainBrowserBackend(IBrowserEvents& events);
