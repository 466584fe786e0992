#include "panels/status/BlockSocket.h"

#include "core/goods/GlobalClock.h"
#include "net/dialogs/DlgSocketTip.h"
#include "net/protocol/ProxySocket.h"
#include "panels/tips/TipBS.h"
#include "platform/base/Clock.h"
#include "platform/ui/Image.h"
#include "platform/ui/WinApp.h"
#include "skin/core/SkinManager.h"

namespace {
constexpr UINT_PTR kTimerState = 1;
constexpr UINT kShowLogin = 0x870D;
}  // namespace

CBlockSocket::CBlockSocket() : CBlockWnd(nullptr) {}

CBlockSocket::~CBlockSocket() = default;

int CBlockSocket::EvaluateState(bool connecting, bool connected, std::uint32_t nowSeconds, std::uint32_t lastReceive) {
  if (connecting) return kConnecting;
  if (!connected) return kOffline;
  return nowSeconds - lastReceive >= kStaleSeconds ? kStale : kReceiving;
}

void CBlockSocket::SetState(int notice) {
  if (GetSafeHwnd() == nullptr) return;
  switch (notice) {
    case 0: {
      const int state = m_pSocket == nullptr ? kOffline
                                             : EvaluateState(m_pSocket->connecting, m_pSocket->connected,
                                                             GlobalClock().seconds.load(), m_pSocket->lastReceiveTime);
      if (state == m_nState) return;
      m_nState = static_cast<std::int16_t>(state);
      m_bError = state != kReceiving;
      if (m_pConnectionTip != nullptr) m_pConnectionTip->m_armed = m_bError;
      if (state == kReceiving) SetState(2);  // the connection is back
      Invalidate(FALSE);
      UpdateWindow();
      break;
    }
    case 1: m_nConnectingSince = GetTickCount(); break;
    case 2:
      m_nConnectingSince = 0;
      if (m_pTip != nullptr && m_pTip->GetSafeHwnd() != nullptr && m_pTip->IsWindowVisible())
        m_pTip->ShowWindow(SW_HIDE);
      if (m_pConnectionTip != nullptr && m_pConnectionTip->GetSafeHwnd() != nullptr &&
          m_pConnectionTip->IsWindowVisible())
        m_pConnectionTip->ShowWindow(SW_HIDE);
      break;
    default: break;
  }
}

void CBlockSocket::NoteReconnecting() {
  const bool tipShown =
      m_pConnectionTip != nullptr && m_pConnectionTip->GetSafeHwnd() != nullptr && m_pConnectionTip->IsWindowVisible();
  if (m_nConnectingSince == 0 && !tipShown) SetState(1);
}

BOOL CBlockSocket::LoadSkin(BOOL reload) {
  m_pConnected = GetSkinManager()->GetImage("StatusBar", "Socket", "image");
  m_pError = GetSkinManager()->GetImage("StatusBar", "SocketErr", "image");
  return CBlockWnd::LoadSkin(reload);
}

int CBlockSocket::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  if (m_pConnectionTip == nullptr) m_pConnectionTip = std::make_unique<CDlgSocketTip>();
  if (m_pConnectionTip->GetSafeHwnd() == nullptr) m_pConnectionTip->Create(CDlgSocketTip::IDD, this);
  m_pTip = std::make_unique<CTipBS>();
  m_pTip->Create(this);
  SetTimer(kTimerState, 500);
  return 0;
}

void CBlockSocket::OnDestroy() {
  CBlockWnd::OnDestroy();
  KillTimer(kTimerState);
  if (m_pTip != nullptr && m_pTip->GetSafeHwnd() != nullptr) m_pTip->DestroyWindow();
  if (m_pConnectionTip != nullptr && m_pConnectionTip->GetSafeHwnd() != nullptr) m_pConnectionTip->DestroyWindow();
}

void CBlockSocket::OnTimer(UINT_PTR id) {
  if (id == kTimerState) {
    SetState(0);
    if (m_nConnectingSince != 0 && GetTickCount() - m_nConnectingSince >= kTipDelayMs) {
      m_nConnectingSince = 0;
      if (m_pConnectionTip != nullptr && m_pConnectionTip->GetSafeHwnd() != nullptr) {
        CRect rect = m_rcClient;
        ClientToScreen(&rect);
        m_pConnectionTip->SetWindowPos(nullptr, rect.right - 190, rect.top - 75, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        m_pConnectionTip->ShowIfArmed();
      }
    }
  }
  CBlockWnd::OnTimer(id);
}

void CBlockSocket::OnDraw(CDC* dc) {
  if (!IsWindowVisible()) return;
  CBlockWnd::OnDraw(dc);
  CImage* image = m_nState == kReceiving ? m_pConnected : m_pError;
  if (image != nullptr && !image->IsNull()) image->BitBlt(dc, m_rcDraw.left, m_rcDraw.top);
}

void CBlockSocket::OnLButtonDblClk(UINT, int, int) {
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(kShowLogin);
}
