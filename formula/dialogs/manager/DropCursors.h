#pragma once

#include "platform/ui/Resources.h"

// The cursors of a formula dragged in the formula manager: an arrow carrying a sheet with a plus
// over a group that takes it (177), an arrow with a barred circle elsewhere (176).
HCURSOR FormulaDropCursor(bool drop);
