/*
 * Keeps process-wide registries of images, menus, strings and accelerator tables under resource
 * ids and answers lookups from them. Registering an id again replaces its entry, and must happen
 * before the lookup that needs it. Images come from a registered drawer first, then from the
 * compiled-in PNG, then from the placeholder. Cursor and accelerator handles are addresses of
 * stored elements, so the containers behind them must never move or drop an entry. The registries
 * have no lock, so registration and lookup must not run on two threads at once.
 */
#include "platform/ui/Resources.h"

#include <QCursor>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <deque>
#include <map>

#include "platform/base/VirtualKeys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Wnd.h"

// The layer's images are compiled into its library; a static library has to register them.
static void InitUiResources() { Q_INIT_RESOURCE(ui); }

namespace {

// The static's initialiser registers the images once, on the first call. InitUiResources stands
// outside the namespace because Q_INIT_RESOURCE may not be used inside one.
void EnsureResources() {
  static const bool registered = (InitUiResources(), true);
  (void)registered;
}

const char* KindFolder(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Bitmap: return "bitmap";
    case ResourceKind::Icon: return "icon";
    case ResourceKind::Cursor: return "cursor";
  }
  return "bitmap";
}

// The kind is part of the key, so a bitmap and an icon may share an id. Being local to the
// function, the map is built on first use and is ready even for static initialisers elsewhere.
std::map<std::pair<int, UINT>, std::function<QImage()>>& Drawn() {
  static std::map<std::pair<int, UINT>, std::function<QImage()>> drawn;
  return drawn;
}

std::map<UINT, std::function<void(CMenu&)>>& ResourceMenus() {
  static std::map<UINT, std::function<void(CMenu&)>> menus;
  return menus;
}

std::map<UINT, std::string>& Strings() {
  static std::map<UINT, std::string> strings;
  return strings;
}

std::map<UINT, std::vector<ACCEL>>& AccelResources() {
  static std::map<UINT, std::vector<ACCEL>> tables;
  return tables;
}

// A deque leaves its elements in place when it grows at the end; a vector would move them and
// break the handles already given out.
std::deque<std::vector<ACCEL>>& AccelTables() {
  static std::deque<std::vector<ACCEL>> tables;
  return tables;
}

}  // namespace

void RegisterResourceImage(ResourceKind kind, UINT id, std::function<QImage()> draw) {
  Drawn()[{static_cast<int>(kind), id}] = std::move(draw);
}

QImage ResourcePlaceholder(UINT id, int width, int height) {
  QImage img(std::max(8, width), std::max(8, height), QImage::Format_RGB32);
  img.fill(QColor(255, 0, 255));
  QPainter p(&img);
  p.setPen(QColor(0, 0, 0));
  p.drawRect(0, 0, img.width() - 1, img.height() - 1);
  p.drawLine(0, 0, img.width() - 1, img.height() - 1);
  p.drawLine(0, img.height() - 1, img.width() - 1, 0);
  // Narrower images show only the crossed box. A 32 by 16 bitmap gets its id at 6 pixels, as 16 /
  // 3 = 5 is raised to 6.
  if (img.width() >= 24) {
    QFont f = p.font();
    f.setPixelSize(std::max(6, img.height() / 3));
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, QString::number(id));
  }
  return img;
}

QImage LoadResourceImage(ResourceKind kind, UINT id, bool* found) {
  if (found != nullptr) *found = true;
  if (auto it = Drawn().find({static_cast<int>(kind), id}); it != Drawn().end()) return it->second();
  EnsureResources();
  const QString path = QString(":/res/%1/%2.png").arg(KindFolder(kind)).arg(id);
  if (QFile::exists(path)) {
    QImage img(path);
    // A PNG that exists but cannot be decoded counts as missing too.
    if (!img.isNull()) return img;
  }
  if (found != nullptr) *found = false;
  return ResourcePlaceholder(id, kind == ResourceKind::Bitmap ? 32 : 16, 16);
}

void RegisterMenuResource(UINT id, std::function<void(CMenu&)> build) { ResourceMenus()[id] = std::move(build); }

bool BuildMenuResource(UINT id, CMenu& menu) {
  auto it = ResourceMenus().find(id);
  if (it == ResourceMenus().end()) return false;
  it->second(menu);
  return true;
}

void RegisterStringResource(UINT id, std::string text) { Strings()[id] = std::move(text); }

std::string LoadResourceString(UINT id, bool* found) {
  auto it = Strings().find(id);
  if (found != nullptr) *found = it != Strings().end();
  return it != Strings().end() ? it->second : "#" + std::to_string(id);
}

// The first successful load fixes the hot spot: later calls for that id get the same handle,
// whatever hotX and hotY they pass. A miss is not stored, so an image registered afterwards is
// still picked up.
HCURSOR LoadResourceCursor(UINT id, int hotX, int hotY) {
  if (id >= IDC_ARROW && id <= IDC_HAND) return LoadStandardCursor(id);
  static std::map<UINT, QCursor> cursors;
  auto it = cursors.find(id);
  if (it == cursors.end()) {
    bool found = false;
    const QImage img = LoadResourceImage(ResourceKind::Cursor, id, &found);
    if (!found) return LoadStandardCursor(IDC_ARROW);
    it = cursors.emplace(id, QCursor(QPixmap::fromImage(img), hotX, hotY)).first;
  }
  return reinterpret_cast<HCURSOR>(&it->second);
}

void RegisterAcceleratorResource(UINT id, std::vector<ACCEL> table) { AccelResources()[id] = std::move(table); }

// Each call adds a new copy of the registered table, so load once and keep the handle. Registering
// the id again does not change handles already loaded.
HACCEL LoadAccelerators(UINT id) {
  auto it = AccelResources().find(id);
  if (it == AccelResources().end()) return nullptr;
  return CreateAcceleratorTable(it->second.data(), static_cast<int>(it->second.size()));
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  AccelTables().emplace_back(entries, entries + std::max(0, count));
  return reinterpret_cast<HACCEL>(&AccelTables().back());
}

BOOL TranslateAccelerator(HWND hwnd, HACCEL table, const MSG* msg) {
  if (table == nullptr || msg == nullptr) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  const auto* entries = reinterpret_cast<const std::vector<ACCEL>*>(table);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool alt = (msg->lParam & KF_ALTDOWN_LPARAM) != 0;
  for (const ACCEL& a : *entries) {
    if (!(a.fVirt & FVIRTKEY) || a.key != msg->wParam) continue;
    // The modifiers must match exactly: Ctrl+Shift+S does not fire an entry for Ctrl+S, so one key
    // can carry several commands.
    if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl || ((a.fVirt & FALT) != 0) != alt)
      continue;
    ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return TRUE;
  }
  return FALSE;
}
