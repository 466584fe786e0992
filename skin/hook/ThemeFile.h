#pragma once

#include <QColor>
#include <QImage>

#include <memory>
#include <string>

#include "platform/base/Color.h"

class CRgn;
class QPainter;

// The theme file of a skin (Common/theme.ini): bitmaps of section "Personality" and colours of
// section "Colours" for the window skinners.

// The colour written as three decimal numbers (blanks, tabs or line breaks between them) in key,
// or fallback when the key is empty, absent or garbled (not three numbers). Each number keeps its
// low 8 bits.
COLORREF ReadThemeColor(const std::string& section, const std::string& key, const std::string& themePath,
                        COLORREF fallback);
// The same for the value itself (at most 1,000 characters are read).
COLORREF ParseThemeColor(const std::string& value, COLORREF fallback);

// The decoded bitmap named by key of section "Personality" (the file in the theme file's own
// folder, whatever folder the value names), or null when the value is empty or the file is not a
// picture. Skinners of one theme file share each decoded bitmap; it is freed with its last user,
// or, while the theme's files are kept, when keeping ends.
std::shared_ptr<const QImage> LoadThemeBitmap(const std::string& themePath, const std::string& key);
// While keep is on, the theme files' values and bitmaps are read once and kept, so that the windows
// opened one after the other under the installed theme share them; turning it off forgets them, and
// the bitmaps go with their last users.
void KeepThemeFiles(bool keep);
// How many decoded theme bitmaps are alive.
int LiveThemeBitmapCount();

// The Qt colour of a COLORREF.
inline QColor ColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The region of all pixels whose colour differs from transparent.
void BitmapToRegion(const QImage& bitmap, COLORREF transparent, CRgn* region);

// The source rectangle of bitmap with the transparent colour's pixels made clear.
QImage TransparentCopy(const QImage& bitmap, const QRect& source, COLORREF transparent);
// Copies the source rectangle (at source x, y, width by height) to x, y leaving the transparent
// colour's pixels of the destination untouched.
void DrawTransparentBitmap(QPainter& painter, int x, int y, int width, int height, const QImage& bitmap, int sourceX,
                           int sourceY, COLORREF transparent);
