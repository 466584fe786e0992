#include "panels/scroll/BlockScrollHost.h"

#include <algorithm>

#include "platform/ui/Dc.h"
#include "platform/ui/Messages.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/scrollbar/ScrollCode.h"

CBlockScrollHost::CBlockScrollHost(IPanelPageNode* node, std::uint8_t kind, std::unique_ptr<CBlockEx> content)
    : CBlockWnd(node), m_nKind(kind) {
  m_nType = kind == 0 ? 27 : kind == 1 ? 28 : 46;
  m_pViewport = std::make_unique<CBlockViewport>(kind, std::move(content));
}

CBlockScrollHost::~CBlockScrollHost() {
  if (m_pViewport != nullptr && m_pViewport->GetSafeHwnd() != nullptr) m_pViewport->DestroyWindow();
}

int CBlockScrollHost::OnCreate(LPCREATESTRUCT cs) {
  m_vertBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, static_cast<UINT>(-1));
  m_horzBar.Create(WS_CHILD | WS_VISIBLE, CRect(), this, static_cast<UINT>(-2));
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  m_pViewport->m_pOwnerView = m_pOwnerView;
  m_pViewport->Create(this);
  m_pViewport->ShowWindow(SW_SHOW);
  return 0;
}

void CBlockScrollHost::OnPaint() { CPaintDC dc(this); }

void CBlockScrollHost::RecalcLayout() {
  m_rcClient = m_rcDraw;
  LayoutVertical();
  LayoutHorizontal();
  if (m_pViewport == nullptr || m_pViewport->GetSafeHwnd() == nullptr) return;
  m_pViewport->MoveWindow(m_rcClient.left, m_rcClient.top, m_rcClient.Width(), m_rcClient.Height(), TRUE);
  m_pViewport->RecalcLayout();  // the content goes back to the corner even when the size stays
}

void CBlockScrollHost::LayoutVertical() {
  CRect window;
  GetClientRect(&window);
  m_vert.page = window.Height();
  const int content = m_pViewport != nullptr ? m_pViewport->GetContentHeight() : 0;
  if (m_vert.page < content && m_vert.thickness < m_rcDraw.Width()) {
    m_vertBar.MoveWindow(m_rcDraw.right - m_vert.thickness, m_rcDraw.top, m_vert.thickness, m_rcDraw.Height(), FALSE);
    m_vert.shown = 1;
    m_rcClient.right = m_rcDraw.right - m_vert.thickness;
  } else {
    m_vertBar.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    m_vert.shown = 0;
  }
  m_vert.pos = 0;
  UpdateVScroll(FALSE);
}

void CBlockScrollHost::LayoutHorizontal() {
  CRect window;
  GetClientRect(&window);
  m_horz.page = window.Width();
  const int content = m_pViewport != nullptr ? m_pViewport->GetContentWidth() : 0;
  if (m_horz.page < content && m_horz.thickness < m_rcDraw.Height()) {
    m_horzBar.MoveWindow(m_rcDraw.left, m_rcDraw.bottom - m_horz.thickness, m_rcDraw.Width(), m_horz.thickness, FALSE);
    m_horz.shown = 1;
    m_rcClient.bottom = m_rcDraw.bottom - m_horz.thickness;
  } else {
    m_horzBar.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    m_horz.shown = 0;
  }
  m_horz.pos = 0;
  UpdateHScroll(FALSE);
}

BOOL CBlockScrollHost::UpdateBar(CScrollBarWnd& bar, CHostBarState& state, int content, BOOL relayout) {
  if (content > state.page) {
    if (relayout && !state.shown) RecalcLayout();
    state.maxPos = content - state.page;
  } else {
    if (relayout && state.shown) RecalcLayout();
    state.maxPos = 0;
  }
  state.pos = std::min(state.pos, state.maxPos);
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  info.nMax = state.maxPos;
  info.nPage = static_cast<UINT>(std::max(state.page, 0));
  info.nPos = state.pos;
  info.nTrackPos = 0;
  return bar.SetScrollInfo(&info, TRUE);
}

BOOL CBlockScrollHost::UpdateVScroll(BOOL relayout) {
  return UpdateBar(m_vertBar, m_vert, m_pViewport != nullptr ? m_pViewport->GetContentHeight() : 0, relayout);
}

BOOL CBlockScrollHost::UpdateHScroll(BOOL relayout) {
  return UpdateBar(m_horzBar, m_horz, m_pViewport != nullptr ? m_pViewport->GetContentWidth() : 0, relayout);
}

bool CBlockScrollHost::ScrollPosition(CHostBarState& state, UINT code, UINT pos, CWnd* bar) {
  int next = ScrollCodeTarget(code, pos, bar, state.pos, state.page, state.maxPos).value_or(state.pos);
  next = std::clamp(next, 0, std::max(state.maxPos, 0));
  if (next == state.pos) return false;
  state.pos = next;
  return true;
}

void CBlockScrollHost::OnVScroll(UINT code, UINT pos, CWnd* bar) {
  if (!ScrollPosition(m_vert, code, pos, bar)) return;
  m_vertBar.SetScrollPos(m_vert.pos, TRUE);
  if (m_pViewport != nullptr) m_pViewport->SetYOffset(m_vert.pos);
}

void CBlockScrollHost::OnHScroll(UINT code, UINT pos, CWnd* bar) {
  if (!ScrollPosition(m_horz, code, pos, bar)) return;
  m_horzBar.SetScrollPos(m_horz.pos, TRUE);
  if (m_pViewport != nullptr) m_pViewport->SetXOffset(m_horz.pos);
}

int CBlockScrollHost::SetContentParam(int key, void* value) {
  if (m_pViewport == nullptr || m_pViewport->GetContent() == nullptr) return -1;
  return static_cast<int>(m_pViewport->OnHostMessage(static_cast<WPARAM>(key), reinterpret_cast<LPARAM>(value)));
}

BOOL CBlockScrollHost::OnMenuCommand(UINT id, int arg) {
  return m_pViewport != nullptr ? m_pViewport->OnMenuCommand(id, arg) : FALSE;
}

void CBlockScrollHost::Refresh() {
  if (m_pViewport != nullptr) m_pViewport->Refresh();
}

void CBlockScrollHost::OnPageActivate() {
  if (m_pViewport != nullptr) m_pViewport->OnPageActivate();
}

void CBlockScrollHost::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  CBlockWnd::OnNotify(message, wParam, lParam);
  if (m_pViewport != nullptr) m_pViewport->OnNotify(message, wParam, lParam);
}

BOOL CBlockScrollHost::LoadSkin(BOOL reload) {
  if (reload) {
    m_vertBar.LoadSkin(TRUE);
    m_horzBar.LoadSkin(TRUE);
  }
  if (m_pViewport != nullptr) m_pViewport->LoadSkin(reload);
  return CBlockWnd::LoadSkin(reload);
}
