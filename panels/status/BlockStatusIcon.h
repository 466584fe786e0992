#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "panels/base/BlockWnd.h"

class IStatusBarHost;

// One hit of a watch-list alarm scan as the icon judges it.
struct CStatusAlarmHit {
  std::int32_t stockId = 0;
  std::int32_t time = 0;
  std::int32_t kind = 0;  // 1 a change-percentage alarm
  bool operator==(const CStatusAlarmHit&) const = default;
};

// The watch-list alarm icon of the status bar: lit while the last alarm scan found new hits, when
// it also shows the alarm pop-up at the icon (a change-percentage alarm of one stock at one time
// only once). A double click asks the main window for the pop-up.
class CBlockStatusIcon : public CBlockWnd {
 public:
  static constexpr UINT kMsgState = 0x8720;

  CBlockStatusIcon();
  using CBlockWnd::OnLButtonDblClk;

  void SetHost(IStatusBarHost* host) { m_pHost = host; }
  // Any thread: the scan's result (the new hits, oldest first) reaches the icon as a queued
  // message; the user-interface thread does the rest.
  void PostState(BOOL on, std::vector<CStatusAlarmHit> hits);
  // User-interface thread.
  void SetState(BOOL on, const std::vector<CStatusAlarmHit>& hits);
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnDraw(CDC* dc) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;

  std::int32_t m_bOn = 0;
  std::vector<CStatusAlarmHit> m_popped;
  CStatusAlarmHit m_lastShown;

 private:
  IStatusBarHost* m_pHost = nullptr;
  std::atomic<HWND> m_hPostTarget{nullptr};
};
