#pragma once

#include "platform/base/Color.h"
#include "platform/base/Types.h"

// The OK and Cancel glyphs of the skinned dialog buttons: 15 × 12 bitmaps on light grey
// RGB(192,192,192), their transparent colour.
inline constexpr UINT IDB_BUTTON_OK = 163;
inline constexpr UINT IDB_BUTTON_CANCEL = 164;
inline constexpr COLORREF kDialogButtonKey = 0x00C0C0C0;

// Registers both bitmaps (once); dialogs that use them call it before SetBitmaps.
void RegisterDialogButtonBitmaps();
