#include "platform/ui/MenuQt.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "platform/ui/Menu.h"
#include "platform/ui/NewMenu.h"
#include "platform/ui/Wnd.h"

namespace wndlayer {

namespace {

QString MenuText(const std::string& text) {
  // "&" marks the access key in both; a tab separates the shortcut text.
  return QString::fromStdString(text);
}

QString Css(COLORREF c) { return QString::asprintf("#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c)); }

// The theme as the menu's style sheet; its sub-menus, children of the menu, take it too.
QString StyleSheet(const CMenuTheme& t) {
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
  qmenu->clear();
  const UINT count = menu.GetMenuItemCount();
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

}  // namespace

QMenu* BuildQMenu(CMenu& menu, CWnd* owner, QWidget* parent, unsigned* chosen) {
  auto* qmenu = new QMenu(parent);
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
  Fill(qmenu, menu, owner, chosen);
  return qmenu;
}

}  // namespace wndlayer
