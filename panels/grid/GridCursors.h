#pragma once

#include "platform/ui/Resources.h"

// The cursor resource of a drag over a place that takes the dragged row or column.
inline constexpr UINT kGridDropCursor = 176;

// The drag cursor: drop over a target, no-drop elsewhere.
HCURSOR GridDragCursor(bool drop);
