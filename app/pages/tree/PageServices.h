#pragma once

#include <cstdint>
#include <string>

class CBoard;
class CWnd;

// What pages need of the shell above them: opening a page and the main frame's bars and
// pop-ups. The shell installs its implementation; without one nothing of this happens.
class IPageServices {
 public:
  virtual ~IPageServices() = default;
  // The application's page opening (kind 0 none, 1 stock, 2 board, 3 as the page follows);
  // 0 when the page opened, -1 when it could not be read.
  virtual int OpenPage(const std::string& /*path*/, int /*kind*/, const std::int32_t* /*stockId*/,
                       const CBoard* /*board*/, bool /*addHistory*/) {
    return -1;
  }
  // The main frame's tip windows and the price query bar: hidden when a page is switched away.
  virtual void HidePagePopups() {}
  // Hides the price query bar when it is a visible window.
  virtual void HidePriceQueryBar() {}
  // The menu bar highlights the tab of that page number.
  virtual void SetActiveBarItem(int /*page*/) {}
  // The close-option dialog before a page's close button closes the program: true on OK.
  virtual bool ConfirmClose(CWnd* /*parent*/) { return true; }
};

void SetPageServices(IPageServices* services);
IPageServices& PageServices();

// While connected, the data socket asks again for the snapshots of the stocks on screen.
void RequestPageSnapshots();
// While connected, the data socket asks again for the navigation list.
void QueuePageKeyList();
