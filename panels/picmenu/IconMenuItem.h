#pragma once

#include "panels/picmenu/PicMenuItem.h"

// An entry of a picture menu: a picture that sends its command to the main window when clicked.
class CIconMenuItem : public CPicMenuItem {
 public:
  CIconMenuItem(UINT command, std::string group, std::string key)
      : CPicMenuItem(std::move(group), std::move(key)), m_nCommand(command) {}
  bool IsEntry() const override { return true; }

  UINT m_nCommand;
};
