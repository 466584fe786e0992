#pragma once

#include "platform/base/Types.h"

// Sent by a child window that leaves its background to its parent: wParam the child's drawing
// surface (a CDC*), lParam a pointer to the child's client rectangle in the parent's coordinates.
inline constexpr UINT kPaintParentBkMessage = 0x85DD;
