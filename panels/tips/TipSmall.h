#pragma once

#include <string>

#include "platform/ui/Wnd.h"

// The tiny value tip the main frame keeps twice: chart panels move it beside the cursor with
// SetWindowPos (SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER) and set its text.
class CTipSmall : public CWnd {
 public:
  using CWnd::Create;
  // A 20 × 10 pop-up at (0, 0), hidden, owned by the frame.
  BOOL Create(CWnd* frame);
  // Changes the text only when it differs, and then repaints.
  void SetText(const std::string& text);
  const std::string& GetText() const { return m_strText; }
  // Shown without activation over the screen rectangle with the text, for owner; hidden when shown.
  void ShowAt(const void* owner, const CRect& screen, const std::string& text);
  void HideShown();

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnSetFocus(CWnd* oldWnd) override;

  // The panel that showed the tip last (the frame hides the tip when that panel goes away).
  const void* m_pOwner = nullptr;

 private:
  std::string m_strText;
};
