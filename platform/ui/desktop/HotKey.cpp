#include "platform/ui/desktop/HotKey.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>
#include <vector>

#include "platform/ui/Wnd.h"
#include "platform/ui/WndImpl.h"
#include "platform/ui/desktop/DesktopLog.h"

namespace {

struct HotKey {
  HWND hwnd;
  int id;
  UINT modifiers;
  UINT vk;
};

UINT ModifiersOf(Qt::KeyboardModifiers mods) {
  UINT m = 0;
  if (mods & Qt::AltModifier) m |= MOD_ALT;
  if (mods & Qt::ControlModifier) m |= MOD_CONTROL;
  if (mods & Qt::ShiftModifier) m |= MOD_SHIFT;
  if (mods & Qt::MetaModifier) m |= MOD_WIN;
  return m;
}

class HotKeyFilter : public QObject {
 public:
  std::vector<HotKey> keys;

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    const UINT vk = wndlayer::VirtualKeyOf(ke->key(), ke->modifiers());
    const UINT mods = ModifiersOf(ke->modifiers());
    std::erase_if(keys, [](const HotKey& k) { return !IsWindow(k.hwnd); });
    for (const HotKey& k : keys) {
      if (k.vk != vk || k.modifiers != mods) continue;
      if (e->type() == QEvent::ShortcutOverride) {
        e->accept();  // the key press comes to this filter, not to a shortcut
        return true;
      }
      if (!ke->isAutoRepeat())
        ::PostMessage(k.hwnd, WM_HOTKEY, static_cast<WPARAM>(k.id), MAKELPARAM(static_cast<WORD>(mods), static_cast<WORD>(vk)));
      return true;
    }
    return false;
  }
};

HotKeyFilter* Filter() {
  static HotKeyFilter* filter = nullptr;
  if (filter == nullptr && QCoreApplication::instance() != nullptr) {
    filter = new HotKeyFilter;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
  }
  return filter;
}

}  // namespace

BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT virtualKey) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    qCInfo(lcDesktop) << "no display: hot key" << id << "not registered";
    return FALSE;
  }
  if (!IsWindow(hwnd) || virtualKey == 0) return FALSE;
  HotKeyFilter* filter = Filter();
  std::erase_if(filter->keys, [](const HotKey& k) { return !IsWindow(k.hwnd); });
  modifiers &= MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;
  for (const HotKey& k : filter->keys) {
    if (k.hwnd == hwnd && k.id == id) return FALSE;
    if (k.modifiers == modifiers && k.vk == virtualKey) {
      qCInfo(lcDesktop) << "hot key" << id << "is taken by hot key" << k.id;
      return FALSE;
    }
  }
  filter->keys.push_back({hwnd, id, modifiers, virtualKey});
  return TRUE;
}

BOOL UnregisterHotKey(HWND hwnd, int id) {
  HotKeyFilter* filter = Filter();
  if (filter == nullptr) return FALSE;
  const auto before = filter->keys.size();
  std::erase_if(filter->keys, [&](const HotKey& k) { return k.hwnd == hwnd && k.id == id; });
  return filter->keys.size() != before;
}
