// The tab bar's groups, layout and painting.
#include "panels/tabbar/BlockTab.h"

#include <algorithm>

#include "core/format/ValueFormat.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "skin/core/SkinLooks.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr int kTabFont = 1;
constexpr int kSmallTabFont = 2;
enum Image { kTitleL, kTitleR, kTitleM, kTab2nd, kTab3rd, kTabInd, kTab2ndBig };
const char* const kImageKeys[7] = {"TitleL", "TitleR", "TitleM", "Tab2nd", "Tab3rd", "TabInd", "Tab2ndBig"};

int Width(const CImage* image) { return ImageLoaded(image) ? image->GetWidth() : 0; }
int Height(const CImage* image) { return ImageLoaded(image) ? image->GetHeight() : 0; }

}  // namespace

CBlockTab::CBlockTab(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = kType;
  m_nFollowFlags = 1;
  m_nBkMode = kBkOwnerPaints;
}

CBlockTab::~CBlockTab() { RemoveAll(); }

BOOL CBlockTab::LoadSkin(BOOL reload) {
  CSkinManager* skin = GetSkinManager();
  for (std::size_t i = 0; i < m_images.size(); ++i) m_images[i] = skin->GetImage("BlockTab", kImageKeys[i], "image");
  m_pCloseImage = skin->GetImage("BlockXTitle", "XButton1", "image");
  return CBlockWnd::LoadSkin(reload);
}

void CBlockTab::AddItem(CTabItem* tab) {
  std::unique_ptr<CTabItem> owned(tab);
  switch (tab->kind) {
    case CTabItem::kPageTab:
      m_pageTabs.push_back(std::move(owned));
      RecalcLayout();
      break;
    case CTabItem::kBoardTab: m_boardTabs.push_back(std::move(owned)); break;
    default: m_optionTabs.push_back(std::move(owned)); break;
  }
}

void CBlockTab::SelectItem(CTabItem* tab) {
  const bool wasSelected = (tab->state & CTabItem::kSelected) != 0;
  tab->state = CTabItem::kSelected;
  for (std::size_t k = 0; k < m_optionTabs.size(); ++k) {
    if (m_optionTabs[k].get() != tab) continue;
    if (m_nMode == kRadioMode) m_nRadioCurrent = static_cast<int>(k);
    if (m_nMode == kIndicatorMode) {
      m_nLastSelected = 200 + static_cast<int>(k);
      if (!wasSelected) m_nSelectedCount = std::min(m_nSelectedCount + 1, kMaxSelected);
    }
  }
}

void CBlockTab::RemoveAll() {
  m_pageTabs.clear();
  m_boardTabs.clear();
  m_optionTabs.clear();
  m_nSelectedCount = 0;
}

int CBlockTab::GetItemWidth() const {
  if (m_nMode == kPageMode) return Width(m_images[kTab2nd]);
  if (m_nMode == kIndicatorMode || m_nMode == kRadioMode) return Width(m_images[kTabInd]);
  return 0;
}

int CBlockTab::HitTest(int x, int y) const {
  const CPoint p(x, y);
  for (std::size_t i = 0; i < m_pageTabs.size(); ++i)
    if (m_pageTabs[i]->rect.PtInRect(p)) return static_cast<int>(i);
  for (std::size_t j = 0; j < m_boardTabs.size(); ++j)
    if (m_boardTabs[j]->rect.PtInRect(p)) return 100 + static_cast<int>(j);
  for (std::size_t k = 0; k < m_optionTabs.size(); ++k)
    if (m_optionTabs[k]->rect.PtInRect(p)) return 200 + static_cast<int>(k);
  return -1;
}

CTabItem* CBlockTab::ItemOfHit(int hit) const {
  auto pick = [](const std::vector<std::unique_ptr<CTabItem>>& group, int i) -> CTabItem* {
    return i >= 0 && i < static_cast<int>(group.size()) ? group[static_cast<std::size_t>(i)].get() : nullptr;
  };
  if (hit < 0) return nullptr;
  if (hit < 100) return pick(m_pageTabs, hit);
  if (hit < 200) return pick(m_boardTabs, hit - 100);
  return pick(m_optionTabs, hit - 200);
}

CImage* CBlockTab::GroupImage(int hit) const {
  if (hit < 100) return m_images[m_nSize == 1 ? kTab2ndBig : kTab2nd];
  if (hit < 200) return m_images[kTab3rd];
  return m_images[kTabInd];
}

void CBlockTab::LayoutGroups() {
  const int T = m_rcDraw.top, R = m_rcDraw.right;
  const CImage* page = m_images[m_nSize == 1 ? kTab2ndBig : kTab2nd];
  const int pw = Width(page), ph = Height(page) / 4;
  int x = m_nLeftSpacing;
  for (auto& tab : m_pageTabs) {
    tab->rect = CRect(x, T + 1, x + pw, T + 1 + ph);
    x += pw + 2;
  }
  m_rcPageArea =
      CRect(m_nLeftSpacing, T + 1, m_pageTabs.empty() ? m_nLeftSpacing : m_pageTabs.back()->rect.right, T + 1 + ph);

  const CImage* board = m_images[kTab3rd];
  const int bw = Width(board), bh = Height(board) / 4;
  int right = R - 2;
  for (auto& tab : m_boardTabs) {
    tab->rect = CRect(right - bw, T + 5, right, T + 5 + bh);
    right = tab->rect.left - 1;
  }
  m_rcBoardArea = CRect(m_boardTabs.empty() ? R - 2 : m_boardTabs.back()->rect.left, T + 5, R - 2, T + 5 + bh);

  const CImage* option = m_images[kTabInd];
  const int ow = Width(option), oh = Height(option) / 4;
  x = m_nLeftSpacing;
  for (auto& tab : m_optionTabs) {
    tab->rect = CRect(x, T, x + ow, T + oh);
    x += ow;
  }
  m_rcOptionArea = CRect(m_nLeftSpacing, T, x, T + oh);
}

void CBlockTab::RecalcLayout() {
  LayoutGroups();
  if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
}

void CBlockTab::OnDraw(CDC* dc) {
  CBlockWnd::OnDraw(dc);
  const COLORREF* scheme = GetColorScheme();
  const CRect& r = m_rcDraw;
  dc->FillSolidRect(&r, scheme[0]);
  if ((m_nMode == kPageMode || m_nMode == kInfoMode) && m_nSize == 0) {
    const CImage* left = m_images[kTitleL];
    const CImage* mid = m_images[kTitleM];
    const CImage* right = m_images[kTitleR];
    const COLORREF key = GetSkinManager()->GetTransparentColor();
    const int wl = Width(left), hl = Height(left), wr = Width(right);
    if (ImageLoaded(left)) left->TransparentBlt(dc, CRect(0, 0, wl, hl), CRect(0, 0, wl, hl), key);
    if (ImageLoaded(mid))
      mid->StretchBlt(dc, CRect(r.left + wl, r.top, r.right - wl, r.top + hl), CRect(0, 0, Width(mid), Height(mid)));
    if (ImageLoaded(right)) {
      const int x = r.right - r.left - 2 * wl + wr;
      right->TransparentBlt(dc, CRect(x, 0, x + wr, Height(right)), CRect(0, 0, wr, Height(right)), key);
    }
  }
  for (std::size_t i = 0; i < m_pageTabs.size(); ++i) DrawTab(dc, static_cast<int>(i));
  for (std::size_t j = 0; j < m_boardTabs.size(); ++j) DrawTab(dc, 100 + static_cast<int>(j));
  for (std::size_t k = 0; k < m_optionTabs.size(); ++k) DrawTab(dc, 200 + static_cast<int>(k));
  if (m_nMode == kInfoMode && ImageLoaded(m_pCloseImage)) {
    const SkinLooks looks(*m_pCloseImage, 3);
    const int top = r.top + (r.Height() - looks.height) / 2;
    m_rcClose = CRect(r.right - 12 - looks.width, top, r.right - 12, top + looks.height);
    const CRect look = looks.Look(m_bClosePressed ? 2 : m_bCloseHovered ? 1 : 0);
    m_pCloseImage->Draw(dc, m_rcClose, look);
  }
}

void CBlockTab::DrawTab(CDC* dc, int hit) {
  const CTabItem* tab = ItemOfHit(hit);
  const CImage* image = GroupImage(hit);
  if (tab == nullptr) return;
  if (ImageLoaded(image)) {
    const int q = image->GetHeight() / 4;
    const int frame = (tab->state & CTabItem::kSelected)  ? 3
                      : (tab->state & CTabItem::kPressed) ? 2
                      : (tab->state & CTabItem::kHovered) ? 1
                                                          : 0;
    image->Draw(dc, CRect(tab->rect.left, tab->rect.top, tab->rect.left + image->GetWidth(), tab->rect.top + q),
                CRect(0, frame * q, image->GetWidth(), (frame + 1) * q));
  }
  const COLORREF* scheme = GetColorScheme();
  const bool lit = (tab->state & (CTabItem::kPressed | CTabItem::kSelected)) != 0;
  dc->SetTextColor(scheme[lit ? 49 : 53]);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CFont* font = nullptr;
  if (tab->kind == CTabItem::kPageTab)
    font = SharedFonts().Font(kTabFont);
  else if (tab->kind == CTabItem::kBoardTab)
    font = SharedFonts().Font(kSmallTabFont);
  else if (tab->kind == CTabItem::kOptionTab)
    font = SharedFonts().Font(CSharedFonts::kSmallNumberFont);
  CFont* old = font != nullptr ? dc->SelectObject(font) : nullptr;
  std::string text = tab->caption + " ";
  if (tab->shownField != 0 && tab->shownField != 0xE0B8 && GoodsFind(static_cast<SecurityId>(m_nStockId)) != nullptr)
    text += FormatStockField(0, static_cast<std::uint32_t>(m_nStockId), static_cast<std::int16_t>(tab->shownField),
                             CompactNumber());
  CRect rc = tab->rect;
  dc->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (old != nullptr) dc->SelectObject(old);
  dc->SetBkMode(oldMode);
}

void CBlockTab::RepaintTab(int hit) {
  if (ItemOfHit(hit) == nullptr || GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  DrawTab(&dc, hit);
}

void CBlockTab::RepaintClose() {
  if (GetSafeHwnd() == nullptr) return;
  InvalidateRect(&m_rcClose, TRUE);
  UpdateWindow();
}

BOOL CBlockTab::SetStock(int stockId, const CBoard* board) {
  CBlockWnd::SetStock(stockId, board);
  return FALSE;
}
