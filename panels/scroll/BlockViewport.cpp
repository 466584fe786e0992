/*
 * Scrolls one content panel by moving its window to negative coordinates inside this smaller
 * parent window, which clips it. OnCreate makes the panel's window, RecalcLayout sizes it and
 * zeroes both offsets, and SetXOffset and SetYOffset then shift it, so a new layout discards the
 * earlier scroll position. Commands, notifications, state and skin loads go on to the content.
 */
#include "panels/scroll/BlockViewport.h"

#include <algorithm>

#include "platform/ui/Dc.h"
#include "platform/ui/Messages.h"

CBlockViewport::CBlockViewport(int kind, std::unique_ptr<CBlockEx> content)
    : CBlockWnd(nullptr), m_pContent(std::move(content)), m_nKind(kind) {}

CBlockViewport::~CBlockViewport() {
  // The window goes while the panel object still exists, since m_pContent frees the object only
  // after this body has run.
  if (m_pContent != nullptr && m_pContent->GetSafeHwnd() != nullptr) m_pContent->DestroyWindow();
}

int CBlockViewport::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  if (m_pContent != nullptr) {
    // Set before Create, so that the panel has its view while its window is being made.
    m_pContent->m_pOwnerView = m_pOwnerView;
    m_pContent->Create(this);
    m_pContent->ShowWindow(SW_SHOW);
  }
  return 0;
}

// Paints nothing, but the CPaintDC validates the update region; without it Windows would keep
// sending WM_PAINT.
void CBlockViewport::OnPaint() { CPaintDC dc(this); }

void CBlockViewport::RecalcLayout() {
  m_nXOffset = 0;
  m_nYOffset = 0;
  if (m_pContent == nullptr || m_pContent->GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  // The panel is never smaller than the viewport: in a client width of 500, a content width of 800
  // stays 800 and one of 300 becomes 500.
  m_pContent->MoveWindow(0, 0, std::max(GetContentWidth(), client.Width()), std::max(GetContentHeight(), client.Height()),
                         TRUE);
}

void CBlockViewport::SetXOffset(int x) {
  m_nXOffset = x;
  ApplyOffsets();
}

void CBlockViewport::SetYOffset(int y) {
  m_nYOffset = y;
  ApplyOffsets();
}

void CBlockViewport::ApplyOffsets() {
  if (m_pContent == nullptr || m_pContent->GetSafeHwnd() == nullptr) return;
  CRect rect;
  m_pContent->GetClientRect(&rect);
  // A y offset of 120 puts the panel's top at -120, so its pixel row 120 shows at the viewport's
  // top edge.
  m_pContent->MoveWindow(-m_nXOffset, -m_nYOffset, rect.Width(), rect.Height(), TRUE);
}

LRESULT CBlockViewport::OnHostMessage(WPARAM key, LPARAM value) {
  return m_pContent != nullptr ? m_pContent->OnHostMessage(key, value) : -1;
}

BOOL CBlockViewport::OnMenuCommand(UINT id, int arg) {
  return m_pContent != nullptr ? m_pContent->OnMenuCommand(id, arg) : FALSE;
}

void CBlockViewport::Refresh() {
  if (m_pContent != nullptr) m_pContent->Refresh();
}

int CBlockViewport::LoadState(CBuffer& buffer, int key) {
  return m_pContent != nullptr ? m_pContent->LoadState(buffer, key) : -1;
}

void CBlockViewport::OnPageActivate() {
  if (m_pContent != nullptr) m_pContent->OnPageActivate();
}

void CBlockViewport::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pContent != nullptr) m_pContent->OnNotify(message, wParam, lParam);
}

BOOL CBlockViewport::LoadSkin(BOOL reload) {
  if (m_pContent != nullptr) m_pContent->LoadSkin(reload);
  return CBlockWnd::LoadSkin(reload);
}
