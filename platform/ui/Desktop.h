#pragma once

#include <functional>
#include <string>

// Opening an address or a file with the desktop's opener (no shell, no command line). True when
// the opener accepted it.
bool OpenWithDesktop(const std::string& urlOrPath);

// Tests put a fake opener in the desktop's place (an empty function puts the desktop back).
void SetDesktopOpener(std::function<bool(const std::string& url)> opener);
