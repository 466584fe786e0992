#pragma once

#include "platform/base/Color.h"

// The pop-up menus of the program wear the colour scheme (entries by the names of the appearance
// dialog): the tool bar's background, text and highlighted text, its frame colour under the mouse
// and between items, the grey button text for grayed items and the window frame colour round it.
// Set at start-up, after the colour scheme is loaded, and whenever it is loaded again.
void ApplyMenuLook(const COLORREF* scheme);
