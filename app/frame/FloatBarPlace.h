#pragma once

#include <string>

#include "platform/ui/Wnd.h"

// A floating bar of the main window until its own window exists: a small tool window with its
// title that floats where the bar will float and is placed, shown and saved as the bar will be.
class CFloatBarPlace : public CWnd {
 public:
  explicit CFloatBarPlace(std::string title) : m_title(std::move(title)) {}
  BOOL CreateBar(CWnd* owner, UINT id, CPoint at);
  void OnPaint() override;

 private:
  std::string m_title;
};
