#pragma once

#include <optional>

#include "platform/base/Types.h"

class CWnd;

// Where a vertical scroll bar's code moves a list whose first shown line is `current`: a line or a
// page up or down, the thumb's position (read from the skinned bar when it sends the code), the top
// or the last first line `last`. Nothing for a code that moves nothing. Callers clamp the result.
std::optional<int> ScrollCodeTarget(UINT code, UINT pos, CWnd* bar, int current, int page, int last);
