#pragma once

#include <functional>

#include "platform/ui/NewMenu.h"

// The colour a floating frame leaves see-through.
inline constexpr COLORREF kFloatingKeyColor = RGB(90, 89, 103);

// The frame a tool bar floats in above the pages: the library's floating frame without caption or
// border, whose pixels of the key colour are see-through, as large as its bar. Whoever floats a bar
// hears when the frame is shown or hidden, with the bar's control id. The main window keeps it as
// a member, so its window's end does not delete it.
class CMyMiniDockFrameWnd : public CNewMiniDockFrameWnd {
 public:
  // Makes the frame at the screen point with the bar inside it; both stay hidden.
  BOOL FloatBar(CWnd* owner, CControlBar& bar, CPoint at, std::function<BOOL(CWnd* frame)> createBar);
  CControlBar* GetBar() const { return m_pBar; }
  // The bar and its frame are shown (without taking the focus) or hidden.
  void ShowBar(bool show);
  void SetShowNotice(std::function<void(UINT barId, bool shown)> notice) { m_notice = std::move(notice); }

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnShowWindow(BOOL show, UINT status) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void PostNcDestroy() override {}

 private:
  CControlBar* m_pBar = nullptr;
  std::function<void(UINT, bool)> m_notice;
};
