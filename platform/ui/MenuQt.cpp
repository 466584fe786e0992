/*
 * Builds Qt menus from CMenu data and runs the drop-downs of a menu bar. A QMenu is a throwaway
 * picture of its CMenu: when it is about to show, the owner gets WM_INITMENUPOPUP first and the
 * items are then read anew, so changes made by the handler are visible. A triggered action writes
 * its command id through the chosen pointer, which must therefore outlive the menu. ExecDropDown
 * adds an application-wide event filter while the menu is open and reports which title should open
 * next.
 */
#include "platform/ui/MenuQt.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "platform/ui/Menu.h"
#include "platform/ui/NewMenu.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/Wnd.h"

namespace wndlayer {

namespace {

QString MenuText(const std::string& text) {
  // "&" marks the access key in both; a tab separates the shortcut text.
  return QString::fromStdString(text);
}

// COLORREF keeps red in its low byte, so the parts are taken one by one: RGB(255, 128, 0) is
// 0x000080FF and becomes #ff8000.
QString Css(COLORREF c) { return QString::asprintf("#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c)); }

// The theme as the menu's style sheet; its sub-menus, children of the menu, take it too.
QString StyleSheet(const CMenuTheme& t) {
  // The arguments fill %1 to %7 in order, so a new colour must be added in both places.
  return QString(
             "QMenu { background-color: %1; color: %2; border: 1px solid %3; padding: 2px 0px; }"
             "QMenu::item { background-color: transparent; padding: 3px 22px 3px 22px; }"
             "QMenu::item:selected { background-color: %4; color: %5; }"
             "QMenu::item:disabled { color: %6; }"
             "QMenu::separator { height: 1px; background-color: %7; margin: 3px 4px; }")
      .arg(Css(t.face), Css(t.text), Css(t.frame), Css(t.selectedFace), Css(t.selectedText), Css(t.grayedText),
           Css(t.separator));
}

void Fill(QMenu* qmenu, CMenu& menu, CWnd* owner, unsigned* chosen) {
  // Clearing first lets the same QMenu be filled at each showing without doubling its items.
  qmenu->clear();
  const UINT count = menu.GetMenuItemCount();
  // A count of -1 as UINT means that the menu no longer exists; without the test the loop would
  // run through some four billion positions.
  for (UINT i = 0; i < count && count != static_cast<UINT>(-1); ++i) {
    const UINT state = menu.GetMenuState(i, MF_BYPOSITION);
    const std::string text = menu.GetMenuString(i, MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      qmenu->addSeparator();
      continue;
    }
    if (state & MF_POPUP) {
      CMenu* sub = menu.GetSubMenu(static_cast<int>(i));
      QMenu* qsub = qmenu->addMenu(MenuText(text));
      qsub->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
      HMENU subHandle = sub != nullptr ? sub->m_hMenu : nullptr;
      HWND ownerHandle = owner != nullptr ? owner->m_hWnd : nullptr;
      // The sub-menu stays empty until it is about to show. Handles are captured instead of
      // pointers, so a menu destroyed in the meantime is found missing by the lookup.
      QObject::connect(qsub, &QMenu::aboutToShow, qsub, [qsub, subHandle, ownerHandle, i, chosen] {
        CMenu* m = CMenu::FromHandle(subHandle);
        if (m == nullptr) return;
        CWnd* o = CWnd::FromHandle(ownerHandle);
        SendInitMenuPopup(o, *m, i);
        Fill(qsub, *m, o, chosen);
      });
      continue;
    }
    QAction* action = qmenu->addAction(MenuText(text));
    const UINT id = menu.GetMenuItemID(static_cast<int>(i));
    action->setEnabled(!(state & (MF_GRAYED | MF_DISABLED)));
    if (state & (MF_CHECKED | MFT_RADIOCHECK)) {
      action->setCheckable(true);
      action->setChecked((state & MF_CHECKED) != 0);
      if (state & MFT_RADIOCHECK) {
        // Qt draws an action of an exclusive group with a radio mark. Each action gets a group of
        // its own, so Qt does not uncheck its neighbours; the checks come from the CMenu alone.
        auto* group = new QActionGroup(action);
        group->addAction(action);
      }
    }
    if (state & MF_DEFAULT) {
      QFont f = action->font();
      f.setBold(true);
      action->setFont(f);
    }
    QObject::connect(action, &QAction::triggered, qmenu, [id, chosen] {
      if (chosen != nullptr) *chosen = id;
    });
  }
}

// Watches a drop-down and its sub-menus while it is open: the mouse over another title of the
// bar, and Left and Right that no sub-menu takes, close it with that title as the next one. A
// press on its own title closes it and is not handed on to the bar, which would open it again.
class DropDownWatch : public QObject {
 public:
  // Keeps references to both arguments, so they must outlive the watch. The filter sits on the
  // application because key and mouse events go to whichever sub-menu is open.
  DropDownWatch(QMenu& menu, const CDropDownTrack& track) : m_menu(menu), m_track(track) {
    qApp->installEventFilter(this);
  }
  ~DropDownWatch() override { qApp->removeEventFilter(this); }
  // The title to open after closing, or -1 when the menu closed for another reason.
  int next = -1;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* menu = qobject_cast<QMenu*>(object);
    // A bar without titles is left alone, which also keeps the modulo below from dividing by zero.
    if (menu == nullptr || !Belongs(menu) || m_track.count <= 0) return false;
    switch (event->type()) {
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QAction* active = menu->activeAction();
        const bool opensSubMenu = active != nullptr && active->isEnabled() && active->menu() != nullptr;
        // Wraps at the end: from title 4 of 5, Right gives 0. On an enabled item with a sub-menu
        // the key is left to Qt, which opens it.
        if (key == Qt::Key_Right && !opensSubMenu) return MoveTo((m_track.current + 1) % m_track.count);
        // Only in the drop-down itself; in a sub-menu Left goes to Qt, which closes that level.
        // Adding count avoids a negative remainder: from 0 of 5 it gives 4.
        if (key == Qt::Key_Left && menu == &m_menu)
          return MoveTo((m_track.current + m_track.count - 1) % m_track.count);
        return false;
      }
      case QEvent::MouseMove: {
        const int title = TitleAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return title >= 0 && title != m_track.current ? MoveTo(title) : false;
      }
      case QEvent::MouseButtonPress:
        // Qt closes pop-ups on a press outside and may replay it to the widget below. The
        // attribute, set on the open menu and its parents up to the drop-down, stops that replay;
        // the event itself still goes to Qt, which does the closing.
        if (TitleAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()) == m_track.current)
          for (QWidget* shown = QApplication::activePopupWidget(); shown != nullptr && Belongs(shown);
               shown = shown->parentWidget())
            shown->setAttribute(Qt::WA_NoMouseReplay);
        return false;
      default: return false;
    }
  }

 private:
  // The drop-down itself or one of its sub-menus, which are its children.
  bool Belongs(const QObject* menu) const {
    for (const QObject* o = menu; o != nullptr; o = o->parent())
      if (o == &m_menu) return true;
    return false;
  }
  int TitleAt(const QPoint& global) const {
    return m_track.titleAt ? m_track.titleAt(CPoint(global.x(), global.y())) : -1;
  }
  bool MoveTo(int title) {
    next = title;
    // Closes the innermost pop-up first and works outwards. The limit ends the loop if a pop-up
    // refuses to close and stays the active one.
    for (int guard = 0; guard < 16; ++guard) {
      QWidget* shown = QApplication::activePopupWidget();
      if (shown == nullptr || !Belongs(shown)) break;
      shown->close();
    }
    m_menu.close();
    return true;
  }

  QMenu& m_menu;
  const CDropDownTrack& m_track;
};

}  // namespace

// Blocks until the menu closes. The watch must exist before exec and is removed on return; the
// chosen command travels separately, through the pointer given to BuildQMenu.
int ExecDropDown(QMenu& menu, const QPoint& at, const CDropDownTrack& track) {
  DropDownWatch watch(menu, track);
  menu.exec(at);
  return watch.next;
}

QMenu* BuildQMenu(CMenu& menu, CWnd* owner, QWidget* parent, unsigned* chosen) {
  auto* qmenu = new QMenu(parent);
  // Without a current theme the menu keeps the style it gets from Qt.
  if (const CMenuTheme* theme = CMenuTheme::Current()) qmenu->setStyleSheet(StyleSheet(*theme));
  HMENU handle = menu.m_hMenu;
  HWND ownerHandle = owner != nullptr ? owner->m_hWnd : nullptr;
  QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [qmenu, handle, ownerHandle, chosen] {
    CMenu* m = CMenu::FromHandle(handle);
    if (m == nullptr) return;
    CWnd* o = CWnd::FromHandle(ownerHandle);
    SendInitMenuPopup(o, *m, 0);
    Fill(qmenu, *m, o, chosen);
  });
  // This first fill gives the menu its items before it is shown; it sends no message to the owner,
  // which is notified at aboutToShow.
  Fill(qmenu, menu, owner, chosen);
  return qmenu;
}

}  // namespace wndlayer
