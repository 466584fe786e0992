#pragma once

#include <cstdint>

#include "panels/base/BlockWnd.h"

// The watch-list alarm icon of the status bar: lit while the last alarm scan found new hits; a
// double click asks the main window for the alarm pop-up.
class CBlockStatusIcon : public CBlockWnd {
 public:
  static constexpr UINT kMsgState = 0x8720;

  CBlockStatusIcon();
  using CBlockWnd::OnLButtonDblClk;
  // Any thread: the scan's result reaches the icon as a queued message.
  void PostState(BOOL on);
  // User-interface thread.
  void SetState(BOOL on);
  void OnDraw(CDC* dc) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;

  std::int32_t m_bOn = 0;
};
