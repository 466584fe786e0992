// The data road of a panel (its own request or a data series) and replay.
#include "core/goods/Goods.h"
#include "core/goods/GoodsSeries.h"
#include "core/goods/GoodsTable.h"
#include "net/protocol/ProxySocket.h"
#include "net/series/SeriesRequest.h"
#include "panels/base/BlockWnd.h"

// Decides whether RequestData may ask for data. A replaying panel and one on an inactive page may
// not. A negative m_nFrameIndex marks a panel outside a frame, which is live by itself; otherwise
// it must be its parent's m_pCurrentSubPanel, so at most one sub-panel of a frame is live.
BOOL CBlockWnd::IsLive() {
  if (m_bInReplay) return FALSE;
  if (m_pOwnerView != nullptr && !m_pOwnerView->IsPageActive()) return FALSE;
  if (m_nFrameIndex < 0) return TRUE;
  return m_pParentBlock != nullptr && m_pParentBlock->m_pCurrentSubPanel == this;
}

void CBlockWnd::Refresh() {
  if (!m_children.empty()) {
    for (CBlockWnd* child : m_children) child->Refresh();
    return;
  }
  RequestData();
}

void CBlockWnd::RequestData() {
  if (!m_children.empty()) {
    for (CBlockWnd* child : m_children) child->RequestData();
    return;
  }
  if (!IsLive()) return;
  // The series is subscribed before the type test, so a panel with request type 0 still gets its
  // series data.
  if (m_pSeries != nullptr) m_pSeries->Subscribe();
  if (m_nRequestType == 0) return;
  CProxySocket* socket = SeriesSocket();
  if (socket == nullptr) return;
  // One request object serves every later call; a new one is made only after DetachRequest or
  // OnRequestDeleted has nulled the pointer.
  if (m_pPanelRequest == nullptr) m_pPanelRequest = new CPanelRequest(&m_requestClient);
  socket->QueueRequest(m_pPanelRequest);
}

void CBlockWnd::DetachRequest() {
  // The caller must have checked m_pPanelRequest for null. The request is let go, not deleted
  // here.
  CPanelRequest* request = m_pPanelRequest;
  m_pPanelRequest = nullptr;
  request->Detach();
  if (auto* socket = dynamic_cast<CProxySocket*>(request->owner)) socket->RequestAsyncSelect();
}

void CBlockWnd::CancelRequest() {
  if (!m_children.empty()) {
    for (CBlockWnd* child : m_children) child->CancelRequest();
    return;
  }
  if (m_bInReplay) return;
  if (m_pSeries != nullptr) {
    m_pSeries->Unsubscribe();
    return;
  }
  if (m_pPanelRequest != nullptr) DetachRequest();
}

void CBlockWnd::RequestClient::OnRequestDeleted(CRequest* request) {
  // The comparison matters: the end of a request already detached or replaced must not clear the
  // pointer to a newer one.
  if (m_panel.m_pPanelRequest == request) m_panel.m_pPanelRequest = nullptr;
}

int CBlockWnd::ClearData() {
  if (!m_children.empty()) {
    int result = 0;
    for (CBlockWnd* child : m_children) result = child->ClearData();
    return result;
  }
  m_nSeriesFlags = 0;
  // The series goes first: CancelRequest returns early while m_pSeries is set, so only with it
  // null does the call below reach the panel's own request.
  if (m_pSeries != nullptr) {
    m_pSeries->Release();
    m_pSeries = nullptr;
  }
  m_nSeriesValue = 0;
  CancelRequest();
  return 0;
}

void CBlockWnd::SetReplayTime(int hhmmss) {
  for (CBlockWnd* child : m_children)
    if (child->m_bReplayCapable) child->SetReplayTime(hhmmss);
}

void CBlockWnd::EnterReplay() {
  if (!m_children.empty()) {
    for (CBlockWnd* child : m_children)
      if (child->m_bReplayCapable) child->EnterReplay();
    return;
  }
  if (!m_bHidden && GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
  if (CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId))) {
    // Releasing a series still held keeps a second EnterReplay from leaving the first one
    // unreleased.
    if (m_pReplaySeries != nullptr) goods->ReleaseSeries(m_pReplaySeries);
    m_pReplaySeries = goods->GetSeries(50, 0, 0, 1);
  }
  // This must come before m_bInReplay is set, because CancelRequest does nothing in a replaying
  // panel.
  CancelRequest();
  m_bInReplay = TRUE;
  m_bReplayStarted = TRUE;
  m_nReplayCount1 = 0;
  m_nReplayCount2 = 0;
  // The replay series asks for the day through the stock's series, after the panel's own
  // requests went: they may be the same.
  if (m_pReplaySeries != nullptr) m_pReplaySeries->Subscribe();
  // What the panel showed live goes: it paints as a replaying panel from now on.
  if (!m_bHidden && GetSafeHwnd() != nullptr) Invalidate();
}

void CBlockWnd::LeaveReplay() {
  if (!m_children.empty()) {
    for (CBlockWnd* child : m_children)
      if (child->m_bReplayCapable) child->LeaveReplay();
    return;
  }
  // The flag falls before Refresh below, since IsLive refuses every request while it is set.
  m_bInReplay = FALSE;
  if (CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId))) {
    if (m_pReplaySeries != nullptr) goods->ReleaseSeries(m_pReplaySeries);
  }
  m_pReplaySeries = nullptr;
  Refresh();
  if (GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

// m_nStockId must already name the new stock. The series is handed back to the stock it came from,
// which only oldStockId still tells.
void CBlockWnd::MoveReplayTo(int oldStockId) {
  if (!m_bInReplay) return;
  if (CGoods* old = GoodsFind(static_cast<SecurityId>(oldStockId)); old != nullptr && m_pReplaySeries != nullptr)
    old->ReleaseSeries(m_pReplaySeries);
  m_pReplaySeries = nullptr;
  if (CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId))) m_pReplaySeries = goods->GetSeries(50, 0, 0, 1);
  if (m_pReplaySeries != nullptr) m_pReplaySeries->Subscribe();
}
