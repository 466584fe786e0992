#pragma once

#include <string>

#include "platform/base/Color.h"

class CImage;
class CSkinButton;

// The skin as the connection's dialogs use it.

// The skin image of the group and key (attribute "image"); null when the skin has none.
CImage* SkinImage(const std::string& group, const std::string& key);
// The colour scheme's normal-text colour (entry 10).
COLORREF SkinTextColor();
// OK and Cancel: the small bitmaps 163 and 164 on RGB(192,192,192).
void SkinOkCancel(CSkinButton& ok, CSkinButton& cancel);
