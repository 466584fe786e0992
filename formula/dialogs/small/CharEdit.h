#pragma once

#include "platform/ui/controls/Edit.h"

// An edit that refuses, as they are typed, the characters a file name cannot hold:
// & * / | < > ? " : and backslash. Pasted text is not filtered; whoever makes a file of the text
// checks it as a whole.
class CCharEdit : public CEdit {
 public:
  static bool IsRefused(UINT ch);
  BOOL PreTranslateMessage(MSG* msg) override;
};
