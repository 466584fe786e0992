#include "panels/slidetab/BlockSlideTab.h"

#include <algorithm>

#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"

CBlockSlideTab::CBlockSlideTab(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = kType;
  m_borders[0] = 1;
  m_borders[1] = 1;
  m_bar.m_nBarHeight = m_nBarHeight;
}

CBlockSlideTab::~CBlockSlideTab() {
  for (auto& page : m_pages)
    if (page->GetSafeHwnd() != nullptr) page->DestroyWindow();
  m_pages.clear();
  m_bar.m_items.clear();
}

int CBlockSlideTab::AddPage(const std::string& title, std::unique_ptr<CBlockWnd> page) {
  m_bar.AddItem(title, page.get());
  m_pages.push_back(std::move(page));
  return 1;
}

BOOL CBlockSlideTab::LoadSkin(BOOL reload) {
  CBlockWnd::LoadSkin(reload);
  m_bar.LoadImages();
  for (auto& page : m_pages) page->LoadSkin(reload);
  return TRUE;
}

void CBlockSlideTab::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  for (auto& page : m_pages) page->OnNotify(message, wParam, lParam);
}

void CBlockSlideTab::OnPageActivate() {
  for (auto& page : m_pages) page->OnPageActivate();
}

void CBlockSlideTab::Refresh() {
  for (auto& page : m_pages) page->Refresh();
}

void CBlockSlideTab::CancelRequest() {
  for (auto& page : m_pages) page->CancelRequest();
}

void CBlockSlideTab::CreatePage(CBlockWnd& page) {
  page.m_pOwnerView = m_pOwnerView;
  page.m_pParentBlock = this;
  page.CBlockWnd::Create(this);
}

int CBlockSlideTab::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  for (auto& page : m_pages)
    if (page->GetSafeHwnd() == nullptr) CreatePage(*page);
  return 0;
}

void CBlockSlideTab::OnDestroy() {
  KillTimer(kSlideTimer);
  m_slide.active = false;
  for (auto& page : m_pages)
    if (page->GetSafeHwnd() != nullptr) page->DestroyWindow();
  CBlockWnd::OnDestroy();
}

// Layout and painting

void CBlockSlideTab::RecalcLayout() {
  m_bar.m_rcArea = m_rcClient;
  m_bar.m_nBarHeight = m_nBarHeight;
  // The bars the mouse hits are those on screen: while they slide, those from before the click.
  if (!m_slide.active) m_bar.Place();
  const int h = m_nBarHeight;
  const int k = m_bar.SelectedPosition();
  const int n = m_bar.m_nItemCount;
  const CRect page(m_rcClient.left, m_rcClient.top + k * h, m_rcClient.right, m_rcClient.bottom - (n - k) * h);
  CBlockWnd* open = m_bar.m_nSelected >= 0 ? m_bar.m_items[static_cast<std::size_t>(m_bar.m_nSelected)].page : nullptr;
  // Only the open page is shown; the others wait, hidden, for their bar to be clicked.
  for (auto& other : m_pages)
    if (other.get() != open && other->GetSafeHwnd() != nullptr && other->IsWindowVisible()) other->ShowWindow(SW_HIDE);
  if (page.IsRectEmpty()) return;
  if (open == nullptr || open->GetSafeHwnd() == nullptr) return;
  open->MoveWindow(page, TRUE);
  // While the bars slide the page stays hidden, or it would cover them.
  if (open->IsWindowVisible() || m_slide.active) return;
  open->ShowWindow(SW_SHOW);
  // A page kept its data request while hidden and small: it asks again at its new size.
  open->Refresh();
}

void CBlockSlideTab::OnDraw(CDC* dc) {
  if (m_bar.m_items.empty() || m_bar.m_rcArea.IsRectEmpty() || m_bar.m_nBarHeight <= 0) {
    // Nothing to show but the borders, on the page's own ground.
    dc->FillSolidRect(&m_rcDraw, GetColorScheme()[0]);
    return;
  }
  m_bar.Draw(dc);
  if (!m_slide.active) m_bar.m_bSlidePending = false;
}

// Clicks and the slide

void CBlockSlideTab::OnLButtonUp(UINT flags, int x, int y) {
  if (m_slide.active) FinishSlide();
  const int hit = m_bar.HitTest(CPoint(x, y));
  if (hit < 0 || hit == m_bar.m_nSelected) return CBlockWnd::OnLButtonUp(flags, x, y);
  m_bar.m_nPrevious = m_bar.m_nSelected;
  m_bar.m_nSelected = hit;
  m_bar.m_bSlidePending = true;
  for (auto& page : m_pages)
    if (page->GetSafeHwnd() != nullptr) page->ShowWindow(SW_HIDE);
  CBlockWnd* open = m_bar.m_items[static_cast<std::size_t>(hit)].page;
  if (open != nullptr && open->GetSafeHwnd() != nullptr) open->SetFocus();
  StartSlide();
  RecalcLayout();
  if (!m_slide.active) {
    Invalidate();
    UpdateWindow();
    return;
  }
  OnTimer(kSlideTimer);
  SetTimer(kSlideTimer, kSlideStepMs);
}

void CBlockSlideTab::StartSlide() {
  m_slide = Slide();
  const int previous = m_bar.m_nPrevious;
  const int selected = m_bar.m_nSelected;
  const CRect area = m_bar.m_rcArea;
  const int h = m_nBarHeight;
  if (previous < 0 || selected < 0 || area.IsRectEmpty() || h <= 0) return;
  const int first = std::min(previous, selected);
  const int last = std::max(previous, selected);
  const auto& items = m_bar.m_items;
  m_slide.down = selected < previous;
  m_slide.bars = last - first;
  m_slide.startTop = items[static_cast<std::size_t>(first + 1)].bar.top;
  if (m_slide.down) {
    while ((m_slide.steps + 1) * h < m_bar.PageHeight()) ++m_slide.steps;
  } else {
    const int oldBottom = items[static_cast<std::size_t>(previous)].bar.bottom;
    while (m_slide.startTop - (m_slide.steps + 1) * h > oldBottom) ++m_slide.steps;
  }
  if (m_slide.steps == 0) return;
  // The moving bars, bare, stacked against the bottom (moving down) or the top (moving up).
  m_slide.strip.Create(area.Width(), area.Height(), 32);
  CDC* dc = m_slide.strip.GetDC();
  if (const CImage* bk = m_bar.m_images[SlideTabBar::kPanelBk]; bk != nullptr && !bk->IsNull())
    bk->StretchBlt(dc, CRect(0, 0, area.Width(), area.Height()), CRect(0, 0, bk->GetWidth(), bk->GetHeight()));
  for (int i = 0; i < m_slide.bars; ++i)
    m_bar.DrawBareBar(dc, m_slide.down ? area.Height() - (m_slide.bars - i) * h : i * h);
  m_slide.strip.ReleaseDC();
  m_slide.active = true;
}

CRect CBlockSlideTab::SlideBlock() const {
  if (!m_slide.active || m_slide.step == 0) return CRect();
  const int s = m_slide.step - 1;  // the step last copied to the screen
  const int h = m_nBarHeight;
  const int height = (s + 1 + m_slide.bars) * h;
  const int top = m_slide.down ? m_slide.startTop : m_slide.startTop - (s + 1) * h;
  return CRect(m_bar.m_rcArea.left, m_bar.m_rcArea.top + top, m_bar.m_rcArea.right, m_bar.m_rcArea.top + top + height);
}

void CBlockSlideTab::OnTimer(UINT_PTR id) {
  if (id != kSlideTimer) return CBlockWnd::OnTimer(id);
  if (!m_slide.active) return;
  if (m_slide.step >= m_slide.steps) return FinishSlide();
  ++m_slide.step;
  const CRect block = SlideBlock();
  const int height = block.Height();
  // Moving down the block is the strip's bottom rows, moving up its top rows.
  const int srcTop = m_slide.down ? m_bar.m_rcArea.Height() - height : 0;
  CClientDC dc(this);
  m_slide.strip.StretchBlt(&dc, block, CRect(0, srcTop, block.Width(), srcTop + height));
}

void CBlockSlideTab::FinishSlide() {
  KillTimer(kSlideTimer);
  m_slide.active = false;
  m_slide.strip = CImage();
  RecalcLayout();
  Invalidate();
  UpdateWindow();
}
