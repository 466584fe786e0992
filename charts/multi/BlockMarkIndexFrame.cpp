// The index carousel's frame: its buttons, strips and bottom band around the index group.
#include "charts/multi/BlockMarkIndexFrame.h"

#include <algorithm>

#include "charts/multi/BlockIndexGroup.h"
#include "charts/paint/ChartPaintUtil.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"

namespace {}  // namespace

CBlockMarkIndexFrame::CBlockMarkIndexFrame(IPanelPageNode* node) : CBlockWnd(node) { m_nType = 31; }

// The destructor is defined here because deleting the group needs its full type, which the header
// only declares. The group goes first, while the rest of the frame still exists.
CBlockMarkIndexFrame::~CBlockMarkIndexFrame() {
  m_pGroup.reset();
  m_btnPrevious.reset();
  m_btnNext.reset();
}

int CBlockMarkIndexFrame::OnCreate(LPCREATESTRUCT cs) {
  // The two buttons are made together before the base class runs. RecalcLayout relies on this: it
  // tests only the previous button, then uses both.
  m_btnPrevious = std::make_unique<CHoverButton>();
  m_btnNext = std::make_unique<CHoverButton>();
  m_btnPrevious->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(), this, kCmdPrevious);
  m_btnNext->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(), this, kCmdNext);
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  // The group comes last, so methods that can run earlier test it for null. Its owner and parent
  // are set before its window is made.
  m_pGroup = std::make_unique<CBlockIndexGroup>(nullptr);
  m_pGroup->m_pOwnerView = m_pOwnerView;
  m_pGroup->m_pParentBlock = this;
  m_pGroup->Create(this);
  return 0;
}

BOOL CBlockMarkIndexFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (m_pGroup != nullptr && (id == kCmdPrevious || id == kCmdNext)) {
    // A click against a running slide is dropped but still counts as handled. A click in the same
    // direction goes through to StartSlide.
    if (id == kCmdPrevious && !m_pGroup->m_bBusyNext) m_pGroup->StartSlide(CBlockMultiEx::kDirPrevious);
    if (id == kCmdNext && !m_pGroup->m_bBusyPrevious) m_pGroup->StartSlide(CBlockMultiEx::kDirNext);
    return TRUE;
  }
  return CBlockWnd::OnCommand(wParam, lParam);
}

void CBlockMarkIndexFrame::RecalcLayout() {
  if (m_btnPrevious == nullptr || m_btnPrevious->GetSafeHwnd() == nullptr) return;
  const CRect& c = m_rcClient;
  const int bw = m_btnPrevious->GetBtnWidth();
  const int bh = m_btnPrevious->GetBtnHeight();
  const int nw = m_btnNext->GetBtnWidth();
  const int nh = m_btnNext->GetBtnHeight();
  // Both buttons share this top, taken from the previous button's height: in a client area from 0
  // to 100 a button 30 high starts at 50 - 15 - 12 = 23.
  const int top = (c.top + c.bottom) / 2 - bh / 2 - 12;
  m_btnPrevious->SetWindowPos(nullptr, c.left + 2, top, bw, bh, SWP_NOZORDER);
  m_btnNext->SetWindowPos(nullptr, c.right - nw - 2, top, nw, nh, SWP_NOZORDER);
  const int u = GetProfileInt("User", "LineSkipSpace", 3);
  m_rcLeft = CRect(c.left, c.top, c.left + bw + 2, c.bottom);
  int rightLeft = c.right - nw - 2;
  // The width left for the group is made even, because the group slides by half of it and an odd
  // width would leave a pixel over. With edges at 22 and 379 the width is 357, so the right edge
  // moves to 378 and the half is 178.
  if ((rightLeft - m_rcLeft.right) % 2 != 0) --rightLeft;
  m_rcRight = CRect(rightLeft, c.top, c.right, c.bottom);
  // The band is twice the profile value high, 6 pixels by default, and the group ends where it
  // starts.
  m_rcBottom = CRect(c.left, c.bottom - 2 * u, c.right, c.bottom);
  if (m_pGroup != nullptr && m_pGroup->GetSafeHwnd() != nullptr)
    m_pGroup->SetWindowPos(nullptr, m_rcLeft.right, c.top, std::max(0, m_rcRight.left - m_rcLeft.right),
                           std::max(0, m_rcBottom.top - c.top), SWP_NOZORDER);
}

void CBlockMarkIndexFrame::OnDraw(CDC* dc) {
  if (dc == nullptr || m_bHidden) return;
  dc->FillSolidRect(&m_rcClient, chartpaint::Scheme(0));
  if (ImageLoaded(m_imgBottom)) {
    for (const CRect* r : {&m_rcLeft, &m_rcRight, &m_rcBottom}) {
      // The source height is limited to the strip's height, so no more of the image is taken than
      // the strip has rows.
      const int h = std::min(m_imgBottom->GetHeight(), r->Height());
      m_imgBottom->Draw(dc, *r, CRect(0, 0, m_imgBottom->GetWidth(), h));
    }
  }
  CPen pen(PS_SOLID, 1, chartpaint::Scheme(5));
  CPen* old = dc->SelectObject(&pen);
  // Both lines lie inside the side strips, in the columns next to the group, because the group's
  // window begins at m_rcLeft.right and ends at m_rcRight.left.
  dc->MoveTo(m_rcLeft.right - 1, m_rcLeft.top);
  dc->LineTo(m_rcLeft.right - 1, m_rcBottom.top);
  dc->MoveTo(m_rcRight.left, m_rcRight.top);
  dc->LineTo(m_rcRight.left, m_rcBottom.top);
  // The old pen goes back before the local one is destroyed, as a pen must not be deleted while
  // selected.
  dc->SelectObject(old);
  DrawBorder(dc);
}

BOOL CBlockMarkIndexFrame::LoadSkin(BOOL reload) {
  CBlockWnd::LoadSkin(reload);
  CSkinManager* skin = GetSkinManager();
  if (m_btnPrevious != nullptr) m_btnPrevious->LoadBitmap(skin->GetImage("BlockMarkIndexFrame", "BtnPrev", "image"));
  if (m_btnNext != nullptr) m_btnNext->LoadBitmap(skin->GetImage("BlockMarkIndexFrame", "BtnNext", "image"));
  m_imgBottom = skin->GetImage("BlockMarkIndexFrame", "BkBottom", "image");
  m_imgInfoBk = skin->GetImage("BlockPic", "XStyleInfoBk", "image");
  if (m_pGroup != nullptr && m_pGroup->GetSafeHwnd() != nullptr) m_pGroup->LoadSkin(reload);
  return TRUE;
}

// Only these two messages are handled, and others end here without reaching the base class. A
// refresh with a wParam other than 1 repaints without a new layout.
void CBlockMarkIndexFrame::OnNotify(UINT message, WPARAM wParam, LPARAM) {
  if (message == UM_PANELS_REFRESH) {
    if (wParam == 1) RecalcLayout();
  } else if (message == UM_SKIN_CHANGED) {
    LoadSkin(TRUE);
  } else {
    return;
  }
  if (GetSafeHwnd() == nullptr) return;
  Invalidate();
  // Paints at once instead of waiting for the next paint message.
  UpdateWindow();
}

void CBlockMarkIndexFrame::Refresh() {
  if (m_pGroup != nullptr) m_pGroup->Refresh();
}

void CBlockMarkIndexFrame::CollectStocks(std::vector<int>& ids) {
  if (m_pGroup != nullptr) m_pGroup->CollectStocks(ids);
}

void CBlockMarkIndexFrame::OnQuotesChanged() {
  if (m_pGroup != nullptr) m_pGroup->OnQuotesChanged();
}

void CBlockMarkIndexFrame::OnPageActivate() {
  if (m_pGroup != nullptr) m_pGroup->OnPageActivate();
}
