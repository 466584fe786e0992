#pragma once

#include "platform/ui/controls/Edit.h"

// The grey prompt of an empty code-entry box.
inline constexpr char kStockCodePrompt[] = "股票代码/拼音";

// The code-entry edit of the keyboard wizard windows: a click clears what it shows, and the
// owner's timer puts the prompt back while it does not have the focus.
class CSubEdit : public CEdit {
 public:
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnTimer(UINT_PTR id) override;
};
