#pragma once

#include <string>

#include "platform/base/Types.h"

// A message number for a name, the same for the same name during the run (0xC000 to 0xFFFF).
UINT RegisterWindowMessage(const std::string& name);
