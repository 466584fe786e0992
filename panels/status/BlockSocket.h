#pragma once

#include <cstdint>
#include <memory>

#include "panels/base/BlockWnd.h"

class CDlgSocketTip;
class CProxySocket;
class CTipBS;

// The connection indicator of the status bar: the state of the data socket as a picture, and the
// connection-problem tip when an attempt has not ended after five seconds.
class CBlockSocket : public CBlockWnd {
 public:
  // 0 offline, 1 connecting, 2 connected without data for 100 s or more, 4 connected and receiving.
  static constexpr int kOffline = 0;
  static constexpr int kConnecting = 1;
  static constexpr int kStale = 2;
  static constexpr int kReceiving = 4;
  static constexpr std::uint32_t kStaleSeconds = 100;
  static constexpr DWORD kTipDelayMs = 5000;

  CBlockSocket();
  using CBlockWnd::OnLButtonDblClk;
  ~CBlockSocket() override;

  // The state of a socket at a time of the running seconds count.
  static int EvaluateState(bool connecting, bool connected, std::uint32_t nowSeconds, std::uint32_t lastReceive);

  void SetSocket(const CProxySocket* socket) { m_pSocket = socket; }
  // 0 re-evaluates the state, 1 an attempt started, 2 it ended. A state other than receiving arms
  // the connection-problem tip; receiving again hides it.
  void SetState(int notice);
  // Told every second while the connection is lost and being got back: an attempt counts as under
  // way unless one is noted or the tip shows, so that the tip shows five seconds on and stays.
  void NoteReconnecting();
  BOOL LoadSkin(BOOL reload) override;
  void OnDraw(CDC* dc) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id) override;

  int State() const { return m_nState; }
  CDlgSocketTip* ConnectionTip() const { return m_pConnectionTip.get(); }

  CImage* m_pConnected = nullptr;
  CImage* m_pError = nullptr;
  std::int16_t m_nState = 0;
  std::uint32_t m_nConnectingSince = 0;
  std::int32_t m_bError = 1;

 private:
  const CProxySocket* m_pSocket = nullptr;
  std::unique_ptr<CTipBS> m_pTip;
  std::unique_ptr<CDlgSocketTip> m_pConnectionTip;
};
