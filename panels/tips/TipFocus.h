#pragma once

#include "platform/ui/Wnd.h"

// A tip window is never activated and never takes the keyboard focus, also when it is clicked.
void KeepTipUnfocused(CWnd& tip);
