#pragma once

#include <vector>

#include "core/info/InfoItem.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Wnd.h"

// The main window's pop-up list of information titles, one line per item with one line
// selected; the chart panel fills it, shows it and reads the selection.
class CTipPopup : public CWnd {
 public:
  using CWnd::Create;
  // A 100 × 100 pop-up, hidden, owned by the frame.
  BOOL Create(CWnd* frame);
  void SetItems(const std::vector<CInfoItem>& items);
  const std::vector<CInfoItem>& GetItems() const { return m_items; }
  int GetCharWidth() const { return m_nCharWidth; }
  int GetLineHeight() const { return m_nLineHeight; }

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnDestroy() override;
  void OnSetFocus(CWnd* oldWnd) override;

  int m_nSelected = 0;
  // The panel that showed the list (the frame hides it when that panel goes away).
  const void* m_pOwner = nullptr;

 private:
  std::vector<CInfoItem> m_items;
  CFont m_font;
  int m_nCharWidth = 0;
  int m_nLineHeight = 0;
};
