#pragma once

// Private to the window layer: Qt menus shown for our menus.

class CMenu;
class CWnd;
class QMenu;
class QPoint;
class QWidget;
struct CDropDownTrack;

namespace wndlayer {

// A QMenu showing menu; before it and each sub-menu open, owner gets WM_INITMENUPOPUP and the
// items take the states of the menu. Choosing an item sets *chosen (when given) to its command.
QMenu* BuildQMenu(CMenu& menu, CWnd* owner, QWidget* parent, unsigned* chosen);

// Runs menu as a menu bar's drop-down at the screen point until it closes; the title the mouse
// or the keys Left and Right moved to, or -1.
int ExecDropDown(QMenu& menu, const QPoint& at, const CDropDownTrack& track);

}  // namespace wndlayer
