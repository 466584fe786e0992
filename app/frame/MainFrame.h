#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Frame.h"

class CBalancerThread;
class CDataSocket;
class CProbeThread;

inline constexpr UINT UM_INIT_POPUPS = 0x8066;
inline constexpr UINT UM_START_PROBES = 0x870B;
inline constexpr UINT UM_CONN_CHANGED = 0x8711;

// The main window: the connection controller over the data socket, the balancer and the host
// probes, a status pane with the connection state, and places for the panels.
class CMainFrame : public CFrameWnd {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // UM_CONNECTION: 0 drop (101 alike, 102 after its notice), 1 ask the balancer, 2 connect to
  // the data server of L2DS.
  LRESULT OnConnectionState(WPARAM wParam, LPARAM lParam);
  LRESULT OnStartProbes();
  LRESULT OnSocketStatus(WPARAM wParam, LPARAM lParam);
  LRESULT OnStocksChanged();
  // The fixed keys first (1, 300, 1399001), then the status-bar indices and the alarm list.
  void CollectSnapshotKeys(std::vector<std::uint32_t>& keys) const;
  void OnSessionStarted();
  // Timer 1's watchdog step.
  void ReconnectWatchdog();

  CDataSocket& DataSocket() { return *m_socket; }
  CBalancerThread& Balancer() { return *m_balancer; }
  bool Reconnecting() const { return m_reconnect; }
  // The connection state shown in the status pane: 0 offline, 1 connecting, 3 connected, 4 session up.
  int ConnectionState() const;
  std::string StatusPaneText() const;
  // A status text other than the state (shown beside it).
  std::string LastStatusText() const { return m_lastStatus; }

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;

 private:
  void StopBalancer();
  void DropDataSocket();
  void ReadProxies();
  void ChooseHostForBalancer();
  void UpdateStatusPane();

  std::unique_ptr<CDataSocket> m_socket;
  std::unique_ptr<CBalancerThread> m_balancer;
  std::vector<std::unique_ptr<CProbeThread>> m_probes;
  CStatusBar m_status;
  std::unique_ptr<CWnd> m_placeholder;
  bool m_reconnect = false;
  bool m_balancerAnswered = false;
  std::string m_lastStatus;
};
