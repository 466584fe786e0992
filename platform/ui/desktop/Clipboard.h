#pragma once

#include <string>

// Text on the desktop's clipboard. Setting replaces what was there; false when there is no
// clipboard (no display).
bool SetClipboardText(const std::string& text);
std::string GetClipboardText();
