#include "panels/tips/TipBS.h"

#include "core/util/ColorScheme.h"
#include "net/dialogs/DlgSocketTip.h"
#include "panels/tips/TipFocus.h"
#include "platform/base/Encoding.h"
#include "platform/ui/Dc.h"
#include "platform/ui/WinApp.h"
#include "skin/fonts/SharedFonts.h"

CTipBS::CTipBS() {
  OnMessage(MsgTipShow, [this](WPARAM show, LPARAM) -> LRESULT {
    if (show == 1)
      LayOut();
    else if (IsWindowVisible())
      ShowWindow(SW_HIDE);
    return 0;
  });
}

BOOL CTipBS::Create(CWnd* parent) {
  if (!CreateEx(WS_EX_LAYERED, nullptr, "", WS_POPUP, CRect(0, 0, 20, 10), parent, 0)) return FALSE;
  SetLayeredWindowAttributes(m_hWnd, 0, kAlpha, LWA_ALPHA);
  KeepTipUnfocused(*this);
  return TRUE;
}

void CTipBS::SetText(const std::string& text, int x, int y) {
  m_strText = text;
  m_nAnchorX = x;
  m_nAnchorY = y;
  PostMessage(MsgTipShow, 1, 0);
}

void CTipBS::LayOut() {
  if (GetSafeHwnd() == nullptr) return;
  const CCharCell& cell = SharedFonts().MainCell();
  const int c = cell.width;
  const int h = cell.height;
  // Widths follow the text's byte count in the GBK form (two bytes for a Chinese character).
  const int width = (static_cast<int>(Utf8ToGbk(m_strText).size()) + 2) * c;
  m_rcText = CRect(4, 0, width - 4, h + 2);
  m_body.DeleteObject();
  m_body.CreateRoundRectRgn(0, 0, width, h + 3, 4, 4);
  m_pointer.DeleteObject();
  const CPoint triangle[3] = {CPoint(width - 4, h + 2), CPoint(width - 4, h + 2 + c), CPoint(width - c - 4, h + 2)};
  m_pointer.CreatePolygonRgn(triangle, 3, ALTERNATE);
  CRgn shape;
  shape.CreateRectRgn(0, 0, 0, 0);
  shape.CombineRgn(&m_body, &m_pointer, RGN_OR);
  SetWindowRgn(&shape, TRUE);
  const int height = c + h + 2;
  const int left = m_nMode == 1 ? m_nAnchorX - width : m_nAnchorX;
  const int top = m_nMode == 1 ? m_nAnchorY - height : m_nAnchorY;
  SetWindowPos(nullptr, left, top, width, height, SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW);
  Invalidate();
}

void CTipBS::OnPaint() {
  CPaintDC dc(this);
  if (!m_body.IsCreated()) return;
  const COLORREF* scheme = GetColorScheme();
  CRgn shape;
  shape.CreateRectRgn(0, 0, 0, 0);
  shape.CombineRgn(&m_body, &m_pointer, RGN_OR);
  CBrush fill(scheme[1]);
  dc.FillRgn(&shape, &fill);
  CBrush frame(m_nMode == 1 ? kConnectionFrame : scheme[5]);
  // The outline: the shape less itself shrunk by one pixel on every side.
  CRgn inner;
  inner.CreateRectRgn(0, 0, 0, 0);
  inner.CombineRgn(&shape, &shape, RGN_COPY);
  CRgn moved;
  moved.CreateRectRgn(0, 0, 0, 0);
  for (const CPoint d : {CPoint(1, 0), CPoint(-1, 0), CPoint(0, 1), CPoint(0, -1)}) {
    moved.CombineRgn(&shape, &shape, RGN_COPY);
    moved.OffsetRgn(d.x, d.y);
    inner.CombineRgn(&inner, &moved, RGN_AND);
  }
  CRgn outline;
  outline.CreateRectRgn(0, 0, 0, 0);
  outline.CombineRgn(&shape, &inner, RGN_DIFF);
  dc.FillRgn(&outline, &frame);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(scheme[3]);
  CFont* old = dc.SelectObject(SharedFonts().Font(CSharedFonts::kTextFont));
  dc.DrawText(m_strText, &m_rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc.SelectObject(old);
}

void CTipBS::OnLButtonUp(UINT flags, CPoint point) {
  if (m_nMode == 1) {
    ShowWindow(SW_HIDE);
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(UM_SHOW_LOGIN, 0, 0);
  }
  CWnd::OnLButtonUp(flags, point);
}

void CTipBS::OnSetFocus(CWnd* oldWnd) {
  if (oldWnd != nullptr && oldWnd != this && oldWnd->GetSafeHwnd() != nullptr) oldWnd->SetFocus();
}
