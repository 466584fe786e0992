#include "skin/hook/WindowSkinHook.h"

#include <QCoreApplication>
#include <QObject>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>
#include <list>
#include <memory>
#include <optional>

#include "platform/ui/controls/SkinHook.h"
#include "skin/core/SkinManager.h"
#include "skin/hook/SubclassButton.h"
#include "skin/hook/SubclassDialog.h"
#include "skin/hook/SubclassEdit.h"
#include "skin/hook/ThemeFile.h"

namespace {

struct HookState {
  std::string themePath;
  bool installed = false;
  WindowCreateHook previous;
  std::list<std::unique_ptr<CSubclassWnd>> skinners;  // newest first
};

HookState& State() {
  static HookState state;
  return state;
}

bool SameClass(const std::string& a, const char* b) {
  return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                    [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// The skinner kind of a button type (the style's low four bits); owner-drawn types 10 to 15 keep
// their own look.
std::optional<int> ButtonKind(DWORD type) {
  switch (type) {
    case 0: case 1: case 8: return kSkinPushButton;
    case 2: case 3: case 5: case 6: return kSkinCheckBox;
    case 4: case 9: return kSkinRadioButton;
    case 7: return kSkinGroupBox;
    default: return std::nullopt;
  }
}

// A skinner goes with its window.
void Adopt(CWnd& wnd, std::unique_ptr<CSubclassWnd> skinner) {
  CSubclassWnd* raw = skinner.get();
  State().skinners.push_front(std::move(skinner));
  QObject::connect(wnd.GetWidget(), &QObject::destroyed, raw, [raw] {
    auto& list = State().skinners;
    auto it = std::find_if(list.begin(), list.end(), [raw](const auto& s) { return s.get() == raw; });
    if (it != list.end()) list.erase(it);
  });
}

}  // namespace

void InstallSkinHook(const std::string& themePath) {
  HookState& state = State();
  state.themePath = themePath;
  KeepThemeFiles(false);
  KeepThemeFiles(true);
  if (state.installed) return;
  state.installed = true;
  state.previous = SetWindowCreateHook([](CWnd& wnd, const std::string& className) {
    SkinHookNewWindow(wnd, className);
    if (State().previous) State().previous(wnd, className);
  });
}

BOOL ApplySkinTheme(const std::string& themePath) {
  State().themePath = themePath;
  // The old theme's files are read anew; its bitmaps go with the windows still showing them.
  KeepThemeFiles(false);
  KeepThemeFiles(State().installed);
  for (const auto& skinner : State().skinners) {
    if (skinner->Kind() != kSkinDialog) continue;
    auto* dialog = static_cast<CSubclassDialog*>(skinner.get());
    // The border metrics stay those of the attach.
    dialog->LoadTheme(themePath);
    if (CWnd* wnd = dialog->GetWnd(); wnd != nullptr && wnd->IsWindowVisible()) {
      QResizeEvent resize(wnd->GetWidget()->size(), wnd->GetWidget()->size());
      QCoreApplication::sendEvent(wnd->GetWidget(), &resize);
    }
  }
  return TRUE;
}

BOOL RemoveSkinHook() {
  HookState& state = State();
  for (const auto& skinner : state.skinners) {
    if (!skinner->IsAttached()) continue;
    if (skinner->Kind() == kSkinDialog) static_cast<CSubclassDialog*>(skinner.get())->Release();
    else skinner->AttachHwnd(nullptr);
  }
  state.skinners.clear();
  KeepThemeFiles(false);
  if (state.installed) SetWindowCreateHook(std::move(state.previous));
  state.previous = nullptr;
  state.installed = false;
  return TRUE;
}

BOOL SkinHookNewWindow(CWnd& wnd, const std::string& className) {
  const std::string& theme = State().themePath;
  const DWORD style = wnd.GetStyle();
  if (wnd.GetWidget() == nullptr) return TRUE;
  if (SameClass(className, kDialogClass) && (style & WS_CAPTION) == WS_CAPTION) {
    auto dialog = std::make_unique<CSubclassDialog>();
    if (dialog->LoadTheme(theme) && dialog->Attach(&wnd)) Adopt(wnd, std::move(dialog));
  }
  if (SameClass(className, "Button") && !wnd.GetWindowText().empty()) {
    if (const std::optional<int> kind = ButtonKind(style & 0xF)) {
      auto button = std::make_unique<CSubclassButton>(*kind);
      if (button->LoadTheme(theme) && button->Attach(&wnd)) Adopt(wnd, std::move(button));
    }
  }
  if (SameClass(className, "Edit")) {
    auto edit = std::make_unique<CSubclassEdit>();
    if (edit->LoadTheme(theme) && edit->Attach(&wnd)) Adopt(wnd, std::move(edit));
  }
  return TRUE;
}

int SkinnerCount() { return static_cast<int>(State().skinners.size()); }

std::string CurrentThemeFilePath() { return GetSkinFolder() + "Common/theme.ini"; }
