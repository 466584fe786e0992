/*
 * Empties the entry box on a click and restores the prompt on unfocused timer ticks.
 */
#include "app/pages/view/SubEdit.h"

void CSubEdit::OnLButtonUp(UINT flags, CPoint point) {
  if (!GetWindowText().empty()) SetWindowText("");
  CEdit::OnLButtonUp(flags, point);
}

void CSubEdit::OnTimer(UINT_PTR id) {
  if (GetFocus() != this) SetWindowText(kStockCodePrompt);
  CEdit::OnTimer(id);
}
