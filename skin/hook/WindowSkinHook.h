#pragma once

#include <string>

#include "platform/ui/Wnd.h"

// The window-skinning hook: once installed, every captioned dialog (message boxes too), every
// button with a text and every edit box the window layer creates gets a skinner that paints it
// with the current theme file. Windows made before keep their look. A skinner goes with its
// window; the skinners of one theme file share its decoded bitmaps. User-interface thread only.

// Stores the theme file and hooks window creation.
void InstallSkinHook(const std::string& themePath);
// The new theme file: open dialogs take its caption and frame at once (keeping their border
// metrics); their buttons and edits keep the old look; windows made later take the new one.
BOOL ApplySkinTheme(const std::string& themePath);
// Gives every skinned window its own look back, deletes the skinners and unhooks.
BOOL RemoveSkinHook();
// Makes and attaches the skinners of a window announced with className.
BOOL SkinHookNewWindow(CWnd& wnd, const std::string& className);
// How many skinners are alive.
int SkinnerCount();
// The current skin's theme file: Common/theme.ini in the skin folder.
std::string CurrentThemeFilePath();
