#include "panels/tips/TipMulti.h"

#include <algorithm>

#include "core/util/ColorScheme.h"
#include "panels/tips/TipFocus.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/SystemMetrics.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {
constexpr COLORREF kTextBackground = RGB(59, 59, 59);
constexpr int kArrowInset = 30;
constexpr int kPointOffset = 38;
}  // namespace

BOOL CTipMulti::Create(CWnd* frame) {
  if (!CreateEx(WS_EX_LAYERED, nullptr, "", WS_POPUP, CRect(0, 0, 100, 100), frame, 0)) return FALSE;
  KeepTipUnfocused(*this);
  return TRUE;
}

int CTipMulti::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  SetLayeredWindowAttributes(m_hWnd, kKeyColor, 0, LWA_COLORKEY);
  LoadImages();
  return 0;
}

void CTipMulti::LoadImages() {
  CSkinManager* skin = GetSkinManager();
  auto get = [skin](const char* key) { return skin->GetImage("TipMulti", key, "image"); };
  m_pArrowUp = get("ArrowUp");
  m_pArrowDown = get("ArrowDown");
  m_pTitleL = get("TitleL");
  m_pTitleM = get("TitleM");
  m_pTitleR = get("TitleR");
  m_pContentMidL = get("ContentMidL");
  m_pContentMidR = get("ContentMidR");
  m_pContentBtmL = get("ContentBtmL");
  m_pContentBtmM = get("ContentBtmM");
  m_pContentBtmR = get("ContentBtmR");
}

int CTipMulti::ImageHeight(const CImage* image) const {
  return image != nullptr && !image->IsNull() ? image->GetHeight() : 0;
}

int CTipMulti::ImageWidth(const CImage* image) const {
  return image != nullptr && !image->IsNull() ? image->GetWidth() : 0;
}

void CTipMulti::ShowTip(BOOL show, const void* data) {
  if (GetSafeHwnd() == nullptr) return;
  if (!show) {
    ShowWindow(SW_HIDE);
    m_lines.clear();
    m_pData = nullptr;
    if (m_nTimerId != 0) KillTimer(m_nTimerId);
    m_nTimerId = 0;
    return;
  }
  if (IsWindowVisible()) {
    Place();
    Invalidate();
  } else if (m_nTimerId == 0) {
    m_nTimerId = SetTimer(kShowTimer, kShowDelayMs);
  }
  m_pData = data;
}

void CTipMulti::Show(const std::vector<std::string>& lines, int count, CBlockWnd* owner) {
  if (count <= 0) {
    ShowTip(FALSE, nullptr);
    return;
  }
  m_lines.assign(lines.begin(), lines.begin() + std::min<std::size_t>(lines.size(), static_cast<std::size_t>(count)));
  ShowTip(TRUE, owner);
}

CBlockWnd* CTipMulti::GetOwner() const { return static_cast<CBlockWnd*>(const_cast<void*>(m_pData)); }

void CTipMulti::OnTimer(UINT_PTR id) {
  if (id != kShowTimer) return;
  KillTimer(kShowTimer);
  m_nTimerId = 0;
  Place();
}

void CTipMulti::OnShowWindow(BOOL show, UINT status) {
  CWnd::OnShowWindow(show, status);
  if (show || m_nTimerId == 0) return;
  KillTimer(m_nTimerId);
  m_nTimerId = 0;
}

void CTipMulti::Place() {
  if (GetSafeHwnd() == nullptr) return;
  CPoint point = m_ptFixed;
  if (point.x == 0) GetCursorPos(&point);

  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = dc.SelectObject(SharedFonts().Font(CSharedFonts::kSmallFont));
  m_nTextWidth = 0;
  int tallest = 0;
  for (const std::string& line : m_lines) {
    const CSize size = dc.GetTextExtent(line);
    m_nTextWidth = std::max<int>(m_nTextWidth, size.cx);
    tallest = std::max<int>(tallest, size.cy);
  }
  m_nLineHeight = tallest + 4;
  const int padding = dc.GetTextExtent("    ").cx;
  dc.SelectObject(old);

  const int height = m_nLineHeight * static_cast<int>(m_lines.size()) + ImageHeight(m_pArrowDown) +
                     ImageHeight(m_pContentBtmM) + ImageHeight(m_pTitleL) + 3;
  // Wide side pieces of a skin must not cut the text (the lines under the title sit 12 pixels in).
  const int sides = ImageWidth(m_pContentMidL) + ImageWidth(m_pContentMidR);
  const int width = m_nTextWidth + std::max(padding, sides + 14);
  CRect work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);

  int left = 0;
  if (point.x + width + 20 < work.right - 4) {
    m_nPlacement = kArrowLeft;
    left = point.x - kPointOffset;
  } else {
    m_nPlacement = kArrowRight;
    left = point.x + kPointOffset - width;
  }
  int top = point.y + 20;
  if (top + height >= work.bottom - 4 && height < point.y) {
    top = point.y - height - 2;
    m_nPlacement |= kAbove;
  } else {
    m_nPlacement |= kBelow;
  }
  SetWindowPos(nullptr, left, top, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  LayoutParts();
  Invalidate();
}

void CTipMulti::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  LayoutParts();
  Invalidate();
}

void CTipMulti::LayoutParts() {
  CRect r;
  GetClientRect(&r);
  m_rcContent = r;
  const int arrowHeight = ImageHeight(m_pArrowDown);
  const int titleHeight = ImageHeight(m_pTitleM);
  const bool above = (m_nPlacement & kAbove) != 0;
  CRect strip = r;
  if (above)
    strip.top = r.bottom - arrowHeight;
  else
    strip.bottom = r.top + arrowHeight;
  const int arrowWidth = ImageWidth(m_pArrowDown);
  const int arrowLeft = (m_nPlacement & kArrowRight) ? r.right - kArrowInset - arrowWidth : r.left + kArrowInset;
  m_rcArrow = CRect(arrowLeft, strip.top, arrowLeft + arrowWidth, strip.bottom);

  m_rcTitle = r;
  m_rcTitle.top = above ? r.top : strip.bottom;
  m_rcTitle.bottom = m_rcTitle.top + titleHeight;
  m_rcText = CRect(r.left + ImageWidth(m_pContentMidL), m_rcTitle.bottom, r.right - ImageWidth(m_pContentMidR),
                   r.bottom - ImageHeight(m_pContentBtmM) - (above ? arrowHeight : 0));
}

void CTipMulti::OnPaint() {
  CPaintDC paintDC(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CMemDC dc(&paintDC, &client);
  dc.FillSolidRect(&client, kKeyColor);

  auto drawAt = [&dc](const CImage* image, const CRect& dest) {
    if (image == nullptr || image->IsNull() || dest.IsRectEmpty()) return;
    image->Draw(&dc, dest);
  };
  // Title strip.
  const int tlw = ImageWidth(m_pTitleL);
  const int trw = ImageWidth(m_pTitleR);
  drawAt(m_pTitleL, CRect(m_rcTitle.left, m_rcTitle.top, m_rcTitle.left + tlw, m_rcTitle.top + ImageHeight(m_pTitleL)));
  drawAt(m_pTitleR,
         CRect(m_rcTitle.right - trw, m_rcTitle.top, m_rcTitle.right, m_rcTitle.top + ImageHeight(m_pTitleR)));
  drawAt(m_pTitleM, CRect(m_rcTitle.left + tlw, m_rcTitle.top, m_rcTitle.right - trw, m_rcTitle.bottom));
  // Body sides.
  drawAt(m_pContentMidL, CRect(client.left, m_rcText.top, m_rcText.left, m_rcText.bottom));
  drawAt(m_pContentMidR, CRect(m_rcText.right, m_rcText.top, client.right, m_rcText.bottom));
  // Bottom strip.
  const int bottomTop = m_rcText.bottom;
  const int blw = ImageWidth(m_pContentBtmL);
  const int brw = ImageWidth(m_pContentBtmR);
  const int bh = ImageHeight(m_pContentBtmM);
  drawAt(m_pContentBtmL, CRect(client.left, bottomTop, client.left + blw, bottomTop + ImageHeight(m_pContentBtmL)));
  drawAt(m_pContentBtmR, CRect(client.right - brw, bottomTop, client.right, bottomTop + ImageHeight(m_pContentBtmR)));
  drawAt(m_pContentBtmM, CRect(client.left + blw, bottomTop, client.right - brw, bottomTop + bh));
  // Arrow.
  if (m_nPlacement & kAbove) {
    drawAt(m_pArrowDown, CRect(m_rcArrow.left, m_rcArrow.top - 1, m_rcArrow.left + ImageWidth(m_pArrowDown),
                               m_rcArrow.top - 1 + ImageHeight(m_pArrowDown)));
  } else {
    drawAt(m_pArrowUp, CRect(m_rcArrow.left, m_rcArrow.top + 1, m_rcArrow.left + ImageWidth(m_pArrowUp),
                             m_rcArrow.top + 1 + ImageHeight(m_pArrowUp)));
  }
  // Lines: the title at the text area's left edge, the others 12 pixels in.
  dc.FillSolidRect(&m_rcText, kTextBackground);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetColorScheme()[61]);
  CFont* old = dc.SelectObject(SharedFonts().Font(CSharedFonts::kSmallFont));
  int y = m_rcText.top + 2;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    CRect line(m_rcText.left + (i == 0 ? 0 : 12), y, m_rcText.right, y + m_nLineHeight);
    dc.DrawText(m_lines[i], &line, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    y += m_nLineHeight;
  }
  dc.SelectObject(old);
}

void CTipMulti::OnDestroy() {
  if (m_nTimerId != 0) KillTimer(m_nTimerId);
  m_nTimerId = 0;
  CWnd::OnDestroy();
}

void CTipMulti::OnSetFocus(CWnd* oldWnd) {
  if (oldWnd != nullptr && oldWnd != this && oldWnd->GetSafeHwnd() != nullptr) oldWnd->SetFocus();
}
