#pragma once

#include <string>

#include "platform/ui/Wnd.h"

// The one-line title strip above the tables and charts of the split views.
class CTitleWnd : public CWnd {
 public:
  using CWnd::Create;
  virtual BOOL Create(CWnd* parent);
  void SetTitle(const std::string& text);
  const std::string& GetTitle() const { return m_strTitle; }

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

 private:
  std::string m_strTitle;
};
