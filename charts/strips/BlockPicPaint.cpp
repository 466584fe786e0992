// The chart panel's window: its child controls, skin images and the order it paints its parts.
#include <algorithm>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/pane/ChartPane.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr int kChartFont = 2;

}  // namespace

void CBlockPic::PaintPanes(CDC* dc) {
  if (dc == nullptr) return;
  dc->FillSolidRect(&m_rcClient, chartpaint::Scheme(0));
  for (auto& pane : m_arrPanes)
    if (!pane->m_bHidden) pane->Paint(dc, true);
}

int CBlockPic::OnCreate(LPCREATESTRUCT cs) {
  m_btnZoomIn = std::make_unique<CHoverButton>();
  m_btnZoomOut = std::make_unique<CHoverButton>();
  m_btnInd = std::make_unique<CHoverButton>();
  if (!m_btnZoomIn->Create("", WS_CHILD | WS_VISIBLE, CRect(), this, kCmdZoomIn) ||
      !m_btnZoomOut->Create("", WS_CHILD | WS_VISIBLE, CRect(), this, kCmdZoomOut) ||
      !m_btnInd->Create("", WS_CHILD | WS_VISIBLE, CRect(), this, kCmdIndButton))
    return -1;
  m_btnInd->SetBtnText(m_bTabStripAlt ? "模板" : "指标", chartpaint::Scheme(53), chartpaint::Scheme(49),
                       chartpaint::Scheme(49));
  m_btnInd->SetBtnFont(SharedFonts().Font(kChartFont));
  m_tabInd = std::make_unique<CBlockTab>(nullptr);
  m_tabInd->m_nMode = CBlockTab::kIndicatorMode;
  m_tabOverlay = std::make_unique<CBlockTab>(nullptr);
  m_tabOverlay->m_nMode = CBlockTab::kRadioMode;
  if (!m_tabInd->Create(this) || !m_tabOverlay->Create(this)) return -1;
  OnMessage(MsgPicMenuHot, [this](WPARAM w, LPARAM) -> LRESULT {
    if (w == 1)
      SetTimer(kPicMenuHoverTimer, 100);
    else if (m_picMenu)
      m_picMenu->OnHotItemMsg();
    return 0;
  });
  OnMessage(MsgPicMenuDrawn, [this](WPARAM w, LPARAM) -> LRESULT {
    DrawTitleQuote(reinterpret_cast<CDC*>(w));
    return 0;
  });
  OnMessage(MsgPicMenuItemText, [this](WPARAM w, LPARAM l) -> LRESULT {
    return OnPicMenuDrawItem(reinterpret_cast<CDC*>(w), reinterpret_cast<CPicMenuItem*>(l));
  });
  BuildPicMenu();
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  return 0;
}

BOOL CBlockPic::LoadSkin(BOOL reload) {
  CBlockWnd::LoadSkin(reload);
  CSkinManager* skin = GetSkinManager();
  auto image = [skin](const char* key) { return skin->GetImage("BlockPic", key, "image"); };
  if (m_btnZoomIn) m_btnZoomIn->LoadBitmap(image("Zoomin"));
  if (m_btnZoomOut) m_btnZoomOut->LoadBitmap(image("Zoomout"));
  if (m_btnInd) m_btnInd->LoadBitmap(image("PicIndBtn"));
  m_imgInfoUp = image("XStyleInfoUp");
  m_imgInfoDown = image("XStyleInfoDown");
  m_imgIndTitle = image("IndTitle");
  m_imgInfoBk = image("XStyleInfoBk");
  m_imgLittleTitle = image("PicLittleTitle");
  m_nTitleImageHeight = ImageLoaded(m_imgLittleTitle) ? m_imgLittleTitle->GetHeight() : 0;
  m_nIndTitleHeight = ImageLoaded(m_imgIndTitle) ? m_imgIndTitle->GetHeight() : 0;
  m_nIndButtonHeight = m_btnInd ? m_btnInd->GetBtnHeight() : 0;
  if (m_picMenu) {
    m_picMenu->LoadSkin();
    m_nPicMenuHeight = ImageLoaded(m_picMenu->TitleLeft()) ? m_picMenu->TitleLeft()->GetHeight() : 0;
  }
  if (m_tabInd) m_tabInd->LoadSkin(reload);
  if (m_tabOverlay) m_tabOverlay->LoadSkin(reload);
  return TRUE;
}

void CBlockPic::DrawBackground(CDC* dc) {
  dc->FillSolidRect(&m_rcClient, chartpaint::Scheme(0));
  CRect area = m_rcClient;
  const bool pictureTitle = m_bPicTitle && m_picMenu;
  if (m_pOwnerView != nullptr && (pictureTitle || m_nBkMode == kBkOwnerPaints)) {
    CWnd* view = m_pOwnerView->GetViewWnd();
    if (view != nullptr && view->GetSafeHwnd() != nullptr && GetSafeHwnd() != nullptr) {
      CRect rc = m_nBkMode == kBkOwnerPaints ? m_rcClient : m_rcPicMenu;
      ClientToScreen(&rc);
      view->ScreenToClient(&rc);
      view->SendMessage(UM_PAINT_PARENT_BK, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(&rc));
    }
    if (pictureTitle) area.top = m_rcPicMenu.bottom;
  }
  if (pictureTitle) DrawTitleImages(dc);
  if (m_nBkMode == kBkOwnerPaints || m_nBkMode == kBkParentPaints || !ImageLoaded(m_pBkImage)) return;
  int w = m_pBkImage->GetWidth(), h = m_pBkImage->GetHeight();
  if (m_nBkMode == kBkImageHeightLimited) h = std::min(h, area.Height());
  if (m_nBkMode == kBkImageWidthLimited) w = std::min(w, area.Width());
  m_pBkImage->StretchBlt(dc, area, CRect(0, 0, w, h), SRCCOPY);
}

void CBlockPic::DrawTitleImages(CDC* dc) {
  const CImage* left = m_picMenu->TitleLeft();
  const CImage* mid = m_picMenu->TitleMid();
  const CImage* right = m_picMenu->TitleRight();
  const CRect& r = m_rcPicMenu;
  const int wl = ImageLoaded(left) ? left->GetWidth() : 0, wr = ImageLoaded(right) ? right->GetWidth() : 0;
  if (ImageLoaded(mid))
    mid->StretchBlt(dc, CRect(r.left + wl, r.top, r.right - wr, r.bottom),
                    CRect(0, 0, mid->GetWidth(), mid->GetHeight()));
  if (ImageLoaded(left))
    left->StretchBlt(dc, CRect(r.left, r.top, r.left + wl, r.bottom), CRect(0, 0, wl, left->GetHeight()));
  if (ImageLoaded(right))
    right->StretchBlt(dc, CRect(r.right - wr, r.top, r.right, r.bottom), CRect(0, 0, wr, right->GetHeight()));
}

void CBlockPic::DrawVariantTitle(CDC* dc) {
  if (!ImageLoaded(m_imgLittleTitle)) return;
  const int h = m_imgLittleTitle->GetHeight();
  CRect band(m_rcClient.left, m_rcClient.top, m_rcClient.right, m_rcClient.top + h);
  m_imgLittleTitle->StretchBlt(dc, band, CRect(0, 0, m_imgLittleTitle->GetWidth(), h));
  CFont* old = dc->SelectObject(SharedFonts().Font(kChartFont));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(chartpaint::Scheme(3));
  CRect inner = band;
  inner.DeflateRect(chartpaint::kSmallMargin, 0);
  if (const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId)))
    dc->DrawText(goods->GetName(), &inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->DrawText(m_strText, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->SetBkMode(oldMode);
  dc->SelectObject(old);
}

void CBlockPic::OnDraw(CDC* dc) {
  if (m_bHidden || dc == nullptr) return;
  DrawBackground(dc);
  if (m_cStyle != 0) DrawTextLine(dc);
  CPen pen(PS_SOLID, 1, chartpaint::Scheme(5));
  CPen* oldPen = dc->SelectObject(&pen);
  DrawTimeAxis(dc);
  DrawQuoteHeader(dc);
  bool first = true;
  for (auto& pane : m_arrPanes) {
    if (pane->m_bHidden) continue;
    pane->Paint(dc, true);
    if (!first) continue;
    first = false;
    const CRect& r = pane->m_rcPane;
    dc->SelectObject(&pen);
    if (m_cStyle == 4) {
      dc->MoveTo(r.left, r.top);
      dc->LineTo(m_rcClient.right, r.top);
      dc->MoveTo(r.left, r.bottom);
      dc->LineTo(m_rcClient.right, r.bottom);
    } else {
      dc->MoveTo(m_rcClient.left + GetProfileInt("User", "LineSkipSpace", 3), r.bottom);
      dc->LineTo(m_rcClient.right, r.bottom);
    }
  }
  DrawInteraction(dc);
  if (m_bPicTitle && m_picMenu) {
    m_picMenu->FindItem(m_nKind, m_nSubPeriod);
    m_picMenu->Draw(dc);
  } else if (m_bImageTitle) {
    DrawVariantTitle(dc);
  }
  dc->SelectObject(oldPen);
}
