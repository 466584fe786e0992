#pragma once

#include <string>

#include "platform/base/Color.h"

class CButton;
class CImage;

// What the connection's dialogs take from the skin: images by group and key, the transparent and
// text colours, and the look of their OK and Cancel buttons (the small bitmaps 163 and 164 on
// RGB(192,192,192)). The skin layer installs its implementation at start-up; without one the
// dialogs show the window layer's plain controls and no images.
class IDialogSkin {
 public:
  virtual ~IDialogSkin() = default;
  // The image of the group and key (attribute "image"), owned by the skin; null when missing.
  virtual CImage* GetImage(const std::string& group, const std::string& key) = 0;
  virtual COLORREF TransparentColor() const = 0;
  // The colour scheme's normal-text colour (entry 10).
  virtual COLORREF TextColor() const = 0;
  virtual void SkinOkCancel(CButton& ok, CButton& cancel) = 0;
};

void SetDialogSkin(IDialogSkin* skin);

CImage* SkinImage(const std::string& group, const std::string& key);
COLORREF SkinTransparentColor();
COLORREF SkinTextColor();
void SkinOkCancel(CButton& ok, CButton& cancel);
