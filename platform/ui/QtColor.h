#pragma once

// Private to the window layer: colour values between the program's COLORREF and Qt.

#include <QColor>

#include "platform/base/Color.h"

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF ToColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
