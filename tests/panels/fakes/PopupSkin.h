#pragma once

#include <QImage>

#include <cstdlib>
#include <string>

#include "core/util/ColorScheme.h"
#include "platform/sys/Folders.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/Wnd.h"
#include "skin/core/SkinManager.h"
#include "tests/support/TestEnvironment.h"

namespace quotarium::test {

// The default skin installed into a temporary program and shared folder, with its colours.
class PopupSkin {
 public:
  PopupSkin() {
    SetProgramFolder(dir.str() + "/prog/");
    SetSharedFolder(dir.str() + "/share/");
    FreeSkinManager();
    LoadStartupSkin();
    LoadColorScheme("", GetColorScheme());
  }
  ~PopupSkin() { FreeSkinManager(); }
  PopupSkin(const PopupSkin&) = delete;
  PopupSkin& operator=(const PopupSkin&) = delete;

  TempDir dir;
};

// What a window shows; also saved as <name>.png in QUOTARIUM_GRAB_DIR when that is set, for a look.
inline QImage SaveGrab(const CWnd& wnd, const std::string& name) {
  QImage image = GrabWindow(wnd);
  if (const char* folder = std::getenv("QUOTARIUM_GRAB_DIR"))
    image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
  return image;
}

}  // namespace quotarium::test
