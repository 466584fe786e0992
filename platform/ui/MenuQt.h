#pragma once

// Private to the window layer: Qt menus shown for our menus.

class CMenu;
class CWnd;
class QMenu;
class QWidget;

namespace wndlayer {

// A QMenu showing menu; before it and each sub-menu open, owner gets WM_INITMENUPOPUP and the
// items take the states of the menu. Choosing an item sets *chosen (when given) to its command.
QMenu* BuildQMenu(CMenu& menu, CWnd* owner, QWidget* parent, unsigned* chosen);

}  // namespace wndlayer
