/*
 * Copies six entries of a colour scheme into a menu theme and makes that theme the current one.
 * The array passed in must have at least 64 entries, since the highest index read is 63.
 */
#include "core/paint/MenuLook.h"

#include "platform/ui/NewMenu.h"

namespace {
constexpr int kToolBarFace = 42;
constexpr int kToolBarFrame = 43;
constexpr int kToolBarText = 44;
constexpr int kToolBarHighlightText = 45;
constexpr int kGreyButtonText = 57;
constexpr int kWindowFrame = 63;
}  // namespace

void ApplyMenuLook(const COLORREF* scheme) {
  CMenuTheme theme;
  theme.face = scheme[kToolBarFace];
  theme.text = scheme[kToolBarText];
  theme.grayedText = scheme[kGreyButtonText];
  theme.selectedFace = scheme[kToolBarFrame];
  theme.selectedText = scheme[kToolBarHighlightText];
  theme.separator = scheme[kToolBarFrame];
  theme.frame = scheme[kWindowFrame];
  CMenuTheme::SetCurrent(theme);
}
