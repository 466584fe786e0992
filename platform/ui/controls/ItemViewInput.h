#pragma once

#include <functional>

#include "platform/ui/Wnd.h"

class QAbstractItemView;
class QPoint;

// Input of a list or tree view (inside the window layer): mouse events on the view's viewport pass
// the control's own handlers first (OnLButtonDown, ... in viewport coordinates), then the view;
// then a click, double click or right click goes out through click (NM_CLICK, NM_DBLCLK,
// NM_RCLICK, NM_RDBLCLK with the point and mouse flags); key presses of the view go to key with
// their virtual-key code before the view sees them.
void RouteItemViewInput(CWnd& ctrl, QAbstractItemView* view, std::function<void(UINT code, QPoint point, UINT flags)> click,
                        std::function<void(UINT vk)> key);
