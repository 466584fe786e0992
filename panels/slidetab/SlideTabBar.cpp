/*
 * Stacks the titled bars of a slide tab and leaves room for one page directly below the open bar.
 * LoadImages fills the pointers that the drawing code reads, and Draw runs Place before it paints
 * a bar. HitTest works on the rectangles left by the last Place, so it answers for the last
 * layout, not for items added since.
 */
#include "panels/slidetab/SlideTabBar.h"

#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {

// The order must match the Image enum, which indexes m_images. The first and last entries name the
// same skin image, so bars and panel share one background.
constexpr const char* kSlideTabImageKeys[5] = {"bk_ground", "bkActive", "ArrowDown", "ArrowUp", "bk_ground"};
constexpr int kSlideTabClosedTitleColor = 10;
constexpr int kSlideTabOpenTitleColor = 49;

CRect SlideImageRect(const CImage* image) { return CRect(0, 0, image->GetWidth(), image->GetHeight()); }

}  // namespace

// The new item becomes the open one. m_nItemCount must stay equal to the size of m_items, because
// PageHeight subtracts one bar height per counted item.
void SlideTabBar::AddItem(const std::string& title, CBlockWnd* page) {
  m_items.push_back({title, CRect(), page, CRect()});
  ++m_nItemCount;
  m_nSelected = static_cast<int>(m_items.size()) - 1;
}

int SlideTabBar::HitTest(const CPoint& point) const {
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].bar.PtInRect(point)) return static_cast<int>(i);
  return -1;
}

int SlideTabBar::SelectedPosition() const { return m_nSelected >= 0 ? m_nSelected + 1 : m_nItemCount + 1; }

void SlideTabBar::LoadImages() {
  for (int i = 0; i < 5; ++i) m_images[i] = GetSkinManager()->GetImage("BlockSlideTab", kSlideTabImageKeys[i], "image");
}

void SlideTabBar::DrawBareBar(CDC* dc, int y) const {
  const CImage* bk = m_images[kBarBk];
  if (ImageLoaded(bk))
    bk->StretchBlt(dc, CRect(m_rcArea.left, y, m_rcArea.right, y + bk->GetHeight()), SlideImageRect(bk));
  const CImage* arrow = m_images[kClosedArrow];
  if (ImageLoaded(arrow)) {
    // Centres the arrow in the bar: a 9-pixel arrow in a 25-pixel bar starts 8 pixels down.
    const int top = y + (m_nBarHeight - arrow->GetHeight()) / 2;
    arrow->TransparentBlt(dc, CRect(m_rcArea.left, top, m_rcArea.left + arrow->GetWidth(), top + arrow->GetHeight()),
                          SlideImageRect(arrow), GetSkinManager()->GetTransparentColor());
  }
}

void SlideTabBar::DrawBar(CDC* dc, const SlideTabItem& item, bool open) const {
  const CImage* bk = m_images[kBarBk];
  const CImage* face = m_images[open ? kOpenBarBk : kBarBk];
  if (ImageLoaded(bk) && ImageLoaded(face))
    face->StretchBlt(dc, CRect(item.bar.left, item.bar.top, item.bar.right, item.bar.top + bk->GetHeight()),
                     SlideImageRect(bk));
  const CImage* closed = m_images[kClosedArrow];
  const int arrowWidth = ImageLoaded(closed) ? closed->GetWidth() : 0;
  const CImage* arrow = m_images[open ? kOpenArrow : kClosedArrow];
  if (ImageLoaded(arrow) && ImageLoaded(closed)) {
    // The closed arrow's size sets the box for both states, so a title does not shift when its bar
    // opens.
    const int top = item.bar.top + (m_nBarHeight - closed->GetHeight()) / 2;
    arrow->TransparentBlt(dc, CRect(item.bar.left, top, item.bar.left + arrowWidth, top + closed->GetHeight()),
                          SlideImageRect(arrow), GetSkinManager()->GetTransparentColor());
  }
  CRect text = item.bar;
  text.left += arrowWidth + 2;
  dc->SetTextColor(GetColorScheme()[open ? kSlideTabOpenTitleColor : kSlideTabClosedTitleColor]);
  dc->DrawText(item.title, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}

// With an area from 0 to 400 and three 25-pixel bars, PageHeight is 325. If the second item is
// open, its bar ends at 50, the page spans 50 to 375 and the last bar ends at 400. With none open,
// m_rcPage keeps its former value.
void SlideTabBar::Place() {
  int y = m_rcArea.top;
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    SlideTabItem& item = m_items[i];
    item.bar = CRect(m_rcArea.left, y, m_rcArea.right, y + m_nBarHeight);
    y = item.bar.bottom;
    if (static_cast<int>(i) == m_nSelected) {
      m_rcPage = CRect(m_rcArea.left, y, m_rcArea.right, y + PageHeight());
      y = m_rcPage.bottom;
    }
  }
}

void SlideTabBar::Draw(CDC* dc) {
  if (ImageLoaded(m_images[kPanelBk])) m_images[kPanelBk]->StretchBlt(dc, m_rcArea, SlideImageRect(m_images[kPanelBk]));
  Place();
  CFont* old = dc->SelectObject(SharedFonts().Font(CSharedFonts::kTextFont));
  dc->SetBkMode(TRANSPARENT);
  for (std::size_t i = 0; i < m_items.size(); ++i) DrawBar(dc, m_items[i], static_cast<int>(i) == m_nSelected);
  dc->SelectObject(old);
}
