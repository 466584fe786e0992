#pragma once

#include <string_view>

#include "platform/ui/controls/FileDialog.h"

// The save dialog of a page file: a name is taken only when its title (the file name without
// folder and extension) reads, as atol reads it, as a page number of at least 1.
class CPageFileDialog : public CFileDialog {
 public:
  using CFileDialog::CFileDialog;

  // Nonzero (refused, silently) for a title that gives no page number.
  BOOL OnFileNameOK() override;

  // The check on a title: leading blanks, one sign, digits; at least 1 and within 32 bits.
  static bool IsPageTitle(std::string_view title);
};
