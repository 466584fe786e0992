#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "panels/base/WndEvent.h"

class CBuffer;

// A key bound to a page for every view: the event (key code and modifier bits open the page
// -target) with the stock (0: the page's stock) and board it opens with. The title is not stored.
struct CKeyboardItem {
  CWndEvent event;
  std::int32_t stockId = 0;
  std::string boardClass;
  std::string boardName;

  void Read(CBuffer& file);
  void Write(CBuffer& file) const;
};

// The program-wide key-binding list.
std::vector<CKeyboardItem>& KeyBindings();
// Data\Key.zt under the program folder: the list's file. A missing or short file leaves what was
// read; a file that cannot be created is not written.
std::string KeyBindingsPath();
void LoadKeyBindings();
void SaveKeyBindings();
