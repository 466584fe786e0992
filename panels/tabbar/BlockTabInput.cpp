// The tab bar's pointer: hover, presses by mode and the messages they send.
#include "panels/tabbar/BlockTab.h"

#include <algorithm>

#include "platform/ui/WinApp.h"

void CBlockTab::SendTabCommand(const CTabItem& tab, int code) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  // The whole caption travels: the receivers compare names that may pass 24 bytes.
  const std::string caption = tab.caption;
  parent->SendMessage(UM_TAB_COMMAND, reinterpret_cast<WPARAM>(&caption),
                      static_cast<LPARAM>(static_cast<int>(m_nMode) << 16 | code));
}

void CBlockTab::OnMouseMove(UINT, int x, int y) {
  const bool overClose = m_rcClose.PtInRect(CPoint(x, y));
  if (overClose != (m_bCloseHovered != 0)) {
    m_bCloseHovered = overClose ? 1 : 0;
    RepaintClose();
  }
  const int h = HitTest(x, y);
  if (h == m_nHover) return;
  if (CTabItem* old = ItemOfHit(m_nHover)) {
    old->state &= ~(CTabItem::kPressed | CTabItem::kHovered);
    RepaintTab(m_nHover);
  }
  m_nHover = h;
  if (CTabItem* tab = ItemOfHit(h)) {
    tab->state |= CTabItem::kHovered;
    RepaintTab(h);
  }
}

void CBlockTab::OnMouseLeave() {
  if (CTabItem* tab = ItemOfHit(m_nHover)) {
    tab->state &= ~(CTabItem::kPressed | CTabItem::kHovered);
    RepaintTab(m_nHover);
  }
  m_nHover = -1;
  CBlockWnd::OnMouseLeave();
}

BOOL CBlockTab::OnSetCursor(CWnd*, UINT, UINT) {
  CPoint p;
  GetCursorPos(&p);
  ScreenToClient(&p);
  const bool link = m_rcPageArea.PtInRect(p) || m_rcBoardArea.PtInRect(p) || m_rcOptionArea.PtInRect(p);
  SetCursor(LoadStandardCursor(link ? IDC_HAND : IDC_ARROW));
  return TRUE;
}

void CBlockTab::ClickIndicator(int hit) {
  CTabItem* tab = ItemOfHit(hit);
  if (tab == nullptr || hit < 200) return;
  if (tab->state & CTabItem::kSelected) {
    tab->state &= ~CTabItem::kSelected;
    m_nSelectedCount = std::max(0, m_nSelectedCount - 1);
    RepaintTab(hit);
    SendTabCommand(*tab, 0);
  } else if (m_nSelectedCount < kMaxSelected) {
    tab->state |= CTabItem::kSelected;
    ++m_nSelectedCount;
    m_nLastSelected = hit;
    RepaintTab(hit);
    SendTabCommand(*tab, 1);
  } else if (CTabItem* last = m_nLastSelected >= 200 ? ItemOfHit(m_nLastSelected) : nullptr) {
    tab->state |= CTabItem::kSelected;
    RepaintTab(hit);
    SendTabCommand(*tab, 1);
    last->state &= ~CTabItem::kSelected;
    RepaintTab(m_nLastSelected);
    SendTabCommand(*last, 0);
    m_nLastSelected = hit;
  }
}

void CBlockTab::ClickRadio(int hit) {
  CTabItem* tab = ItemOfHit(hit);
  if (tab == nullptr || hit < 200) return;
  const int index = hit - 200;
  if (CTabItem* current = ItemOfHit(m_nRadioCurrent >= 0 ? 200 + m_nRadioCurrent : -1)) {
    current->state &= ~(CTabItem::kPressed | CTabItem::kSelected);
    RepaintTab(200 + m_nRadioCurrent);
  }
  if (index == m_nRadioCurrent) {
    m_nRadioCurrent = -1;
    SendTabCommand(*tab, 3);
    return;
  }
  m_nHover = hit;
  tab->state |= CTabItem::kPressed | CTabItem::kSelected;
  m_nRadioCurrent = index;
  RepaintTab(hit);
  SendTabCommand(*tab, 0);
}

void CBlockTab::ClickInfo(int x, int y, int hit) {
  if (m_rcClose.PtInRect(CPoint(x, y))) {
    m_bClosePressed = 1;
    RepaintClose();
    if (const CTabItem* current = ItemOfHit(m_nInfoCurrent); current != nullptr && current->pageId > 0)
      OpenChartPage(current->pageId);
    return;
  }
  if (hit < 0 || hit >= 100 || ItemOfHit(hit) == nullptr) return;
  m_nHover = hit;
  m_nInfoCurrent = hit;
  for (std::size_t i = 0; i < m_pageTabs.size(); ++i)
    m_pageTabs[i]->state =
        static_cast<int>(i) == hit ? m_pageTabs[i]->state | CTabItem::kSelected : CTabItem::kInitialState;
  for (std::size_t i = 0; i < m_pageTabs.size(); ++i) RepaintTab(static_cast<int>(i));
  if (CWnd* parent = GetParent()) parent->SendMessage(UM_TAB_COMMAND, hit == 0 ? 50 : 4, 0);
}

void CBlockTab::OnLButtonDown(UINT, int x, int y) {
  const int h = HitTest(x, y);
  switch (m_nMode) {
    case kPageMode: {
      if (h >= 0 && h < 100) {
        if (CTabItem* hovered = m_nHover >= 0 && m_nHover < 100 ? ItemOfHit(m_nHover) : nullptr;
            hovered != nullptr && (hovered->state & (CTabItem::kPressed | CTabItem::kSelected)) == 0)
          hovered->state |= CTabItem::kPressed;
        m_nHover = h;
        RepaintTab(h);
      }
      if (h >= 100 && h < 200) {
        if (CTabItem* current = ItemOfHit(m_nBoardCurrent >= 0 ? 100 + m_nBoardCurrent : -1)) {
          current->state &= ~(CTabItem::kPressed | CTabItem::kSelected);
          RepaintTab(100 + m_nBoardCurrent);
        }
        if (CTabItem* tab = ItemOfHit(h)) {
          tab->state |= CTabItem::kPressed | CTabItem::kSelected;
          m_nBoardCurrent = h - 100;
          RepaintTab(h);
        }
      }
      m_nHover = h;
      break;
    }
    case kIndicatorMode: ClickIndicator(h); break;
    case kRadioMode: ClickRadio(h); break;
    case kInfoMode: ClickInfo(x, y, h); break;
    default: break;
  }
}

void CBlockTab::OnLButtonUp(UINT, int x, int y) {
  switch (m_nMode) {
    case kPageMode: {
      const int h = HitTest(x, y);
      CTabItem* tab = ItemOfHit(h);
      if (tab == nullptr || h >= 200) break;
      tab->state &= ~CTabItem::kPressed;
      RepaintTab(h);
      if (h < 100) {
        if (tab->pageId <= 0) break;
        const int stock = m_pOwnerView != nullptr ? m_pOwnerView->GetPageStockId() : m_nStockId;
        if (CWnd* main = AfxGetMainWnd())
          main->PostMessage(UM_OPEN_STOCK_PAGE, static_cast<WPARAM>(tab->pageId), static_cast<LPARAM>(stock));
      } else if (m_pOwnerView != nullptr) {
        // A board tab chooses its system board in the page's panel of the tab's window id.
        if (CBlockWnd* panel = m_pOwnerView->FindPagePanel(tab->wndId))
          panel->SelectBoardGroup("系统板块类", tab->caption);
      }
      break;
    }
    case kRadioMode:
      if (m_nHover >= 200) {
        if (CTabItem* tab = ItemOfHit(m_nHover)) {
          tab->state &= ~CTabItem::kPressed;
          RepaintTab(m_nHover);
        }
      }
      break;
    case kInfoMode:
      if (m_rcClose.PtInRect(CPoint(x, y))) {
        m_bClosePressed = 0;
        RepaintClose();
      }
      break;
    default: break;
  }
}

void CBlockTab::OpenChartPage(int pageId) {
  if (CWnd* main = AfxGetMainWnd())
    main->PostMessage(UM_OPEN_STOCK_PAGE, static_cast<WPARAM>(pageId), static_cast<LPARAM>(m_nStockId));
}
