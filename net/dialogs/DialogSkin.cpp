#include "net/dialogs/DialogSkin.h"

namespace {

IDialogSkin* installed = nullptr;

// The shared transparent colour until a skin says otherwise.
constexpr COLORREF kDefaultTransparent = RGB(5, 3, 94);
constexpr COLORREF kDefaultText = RGB(192, 192, 192);

}  // namespace

void SetDialogSkin(IDialogSkin* skin) { installed = skin; }

CImage* SkinImage(const std::string& group, const std::string& key) {
  return installed != nullptr ? installed->GetImage(group, key) : nullptr;
}

COLORREF SkinTransparentColor() { return installed != nullptr ? installed->TransparentColor() : kDefaultTransparent; }

COLORREF SkinTextColor() { return installed != nullptr ? installed->TextColor() : kDefaultText; }

void SkinOkCancel(CButton& ok, CButton& cancel) {
  if (installed != nullptr) installed->SkinOkCancel(ok, cancel);
}
