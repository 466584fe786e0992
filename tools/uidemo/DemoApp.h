#pragma once

#include <string>

#include "platform/ui/WinApp.h"

namespace demo {

inline constexpr UINT kFrameId = 128;
inline constexpr UINT kPageTemplate = 129;
inline constexpr UINT kCmdExit = 57665;
inline constexpr UINT kCmdRefresh = 32771;
inline constexpr UINT kCmdCrosshair = 32772;
inline constexpr UINT kCmdAbout = 57664;
inline constexpr UINT kCmdControls = 32773;
// The tab buttons of the menu bar.
inline constexpr UINT kCmdHome = 58000;
inline constexpr UINT kCmdWatch = 58001;
inline constexpr UINT kCmdQuotes = 58002;

// The example program. With a screenshot file it grabs the screen after a moment and quits.
class DemoApp : public CWinApp {
 public:
  explicit DemoApp(std::string screenshot = {});
  BOOL InitInstance() override;

 private:
  std::string m_screenshot;
};

}  // namespace demo
