/*
 * Gives dialogs their images, text colour and button bitmaps from the skin and the colour scheme.
 */
#include "net/dialogs/DialogSkin.h"

#include "core/util/ColorScheme.h"
#include "skin/controls/DialogButtonBitmaps.h"
#include "skin/controls/SkinButton.h"
#include "skin/core/SkinManager.h"

namespace {

constexpr int kTextColour = 10;

}  // namespace

CImage* SkinImage(const std::string& group, const std::string& key) {
  return GetSkinManager()->GetImage(group, key, "image");
}

COLORREF SkinTextColor() { return GetColorScheme()[kTextColour]; }

void SkinOkCancel(CSkinButton& ok, CSkinButton& cancel) {
  // Comes before SetBitmaps, which refers to the bitmaps by id, so that they are registered by
  // then.
  RegisterDialogButtonBitmaps();
  ok.SetBitmaps(IDB_BUTTON_OK, kDialogButtonKey);
  cancel.SetBitmaps(IDB_BUTTON_CANCEL, kDialogButtonKey);
}
