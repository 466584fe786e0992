#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "panels/small/AppTitleStrip.h"
#include "panels/status/BlockClock.h"
#include "panels/status/BlockIndexBar.h"
#include "panels/status/BlockMiniQuote.h"
#include "panels/status/BlockSocket.h"
#include "panels/status/BlockStatusIcon.h"
#include "panels/status/BlockStatusScroll.h"
#include "platform/ui/Frame.h"

class CProxySocket;
class IStatusBarHost;

// The main window's status bar: four index tickers, the news strip, the market's clock, the alarm
// icon and the connection indicator on the skinned background; the title strip and the two breadth
// gauges are kept at zero size. It writes the tickers' indices back to the profile when it is destroyed.
class CBarStatus : public CStatusBar {
 public:
  static constexpr int kTickers = 4;
  static constexpr UINT_PTR kTimerNews = 2;
  static constexpr int kPartsLeft = 11;
  static constexpr int kPartsRight = 540;
  // The clock's width and its left edge's distance from the bar's right edge.
  static constexpr int kClockWidth = 56;
  static constexpr int kClockRightInset = 136;

  CBarStatus();

  // Before Create: the ticker count (2-4) and the four ticker ids of the profile.
  void SetTickers(int count, const std::array<int, kTickers>& ids);
  void SetHost(IStatusBarHost* host);
  void SetSocket(const CProxySocket* socket) { m_socket.SetSocket(socket); }

  CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
  BOOL LoadSkin(BOOL reload);
  void RecalcParts();
  void InvalidateAll();
  // A new ticker count (2-4): hidden tickers keep their index for a later count.
  void SetTickerCount(int count);
  int TickerCount() const { return m_nCount; }
  // The ids of the shown tickers.
  std::vector<int> ShownIndexIds() const;
  void OnInfoPush(const std::string& text, int stockId, int category);
  void OnQuotesChanged();
  // UM_SOCKET_STATUS with wParam 1.
  void OnSocketNotice(int notice);
  // Writes the count and the four ids to "IndexInStatus".
  void SaveTickers() const;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;

  CAppTitleStrip m_title;
  CBlockClock m_clock;
  CBlockSocket m_socket;
  CBlockIndexBar m_tickers[kTickers];
  CBlockMiniQuote m_gauges[2];  // Shanghai composite and Shenzhen component, kept at zero size
  CBlockStatusScroll m_news;
  CBlockStatusIcon m_icon;
  CImage* m_pBackground = nullptr;
  CRect m_rcParts;

 private:
  LRESULT OnPaintParentBk(WPARAM wParam, LPARAM lParam);
  int m_nCount = kTickers;
  std::array<int, kTickers> m_ids{1, 1399001, 1399005, 1399006};
};
