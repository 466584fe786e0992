#pragma once

#include "platform/ui/controls/Dialog.h"

// A dialog that lives inside another as one of its controls (WS_CHILD | DS_CONTROL): the parent's
// tab order reaches its controls, Enter and Esc go to the parent.
class CEmbeddedDialog : public CDialog {
 public:
  explicit CEmbeddedDialog(UINT templateId, CWnd* parent = nullptr);

  // Creates the page as a child of parent over the rectangle of parent's control placeholderId,
  // shown; the placeholder is hidden. False when the placeholder is missing or the page could not
  // be made.
  BOOL AttachToControl(CWnd* parent, UINT placeholderId);
};
