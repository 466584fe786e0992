/*
 * Declares the index constants and the functions that turn them into pixel sizes, the work area or
 * colours. The SM_ and COLOR_ numbers overlap (5 is both SM_CXBORDER and COLOR_WINDOW), so an
 * index has meaning only for its own function and the compiler will not catch a mix-up.
 */
#pragma once

#include "platform/base/Color.h"
#include "platform/base/Types.h"

// Screen metrics and the work area (the screen less the panels of the desktop).
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CYSMCAPTION = 51;
inline constexpr int SM_CXDRAG = 68;
inline constexpr int SM_CYDRAG = 69;
// These two give the work area's size without its position; a window to be placed there needs the
// origin from SPI_GETWORKAREA.
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;

inline constexpr UINT SPI_GETWORKAREA = 0x0030;

int GetSystemMetrics(int index);
// SPI_GETWORKAREA fills a CRect at param.
BOOL SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT winIni);

// An index added here needs its own case in GetSysColor, or it comes back black.
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_3DDKSHADOW = 21;
COLORREF GetSysColor(int index);
