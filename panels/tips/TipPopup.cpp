/*
 * Paints titles as rows in a pop-up and remembers which row was clicked. Creation measures the
 * font once, and the resulting row step serves both painting and click handling, so the two must
 * change together. The selection is a plain index that painting brings back into range.
 */
#include "panels/tips/TipPopup.h"

#include "panels/tips/SystemTipColors.h"
#include "panels/tips/TipFocus.h"
#include "platform/ui/Dc.h"

BOOL CTipPopup::Create(CWnd* frame) {
  if (!CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 100, 100), frame, 0)) return FALSE;
  KeepTipUnfocused(*this);
  return TRUE;
}

int CTipPopup::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  m_font.CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = dc.SelectObject(&m_font);
  const CSize sample = dc.GetTextExtent("汉字");
  dc.SelectObject(old);
  // The two sample characters count as four narrow columns, rounded up: a width of 27 gives (27 +
  // 3) / 4 = 7.
  m_nCharWidth = (sample.cx + 3) / 4;
  m_nLineHeight = sample.cy;
  return 0;
}

void CTipPopup::SetItems(const std::vector<CInfoItem>& items) {
  m_items = items;
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void CTipPopup::OnPaint() {
  CPaintDC paintDC(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CMemDC dc(&paintDC, &client);
  dc.FillSolidRect(&client, kInfoBackground);
  CBrush frame(kActiveBorder);
  dc.FrameRect(&client, &frame);
  // A shorter list or a click below the last row can leave the index out of range; the first row
  // then takes over.
  if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_items.size())) m_nSelected = 0;
  dc.SetBkMode(TRANSPARENT);
  CFont* old = dc.SelectObject(&m_font);
  std::string title;
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const int top = 1 + static_cast<int>(i) * (m_nLineHeight + 1);
    CRect line(client.left + 1, top, client.right - 1, top + m_nLineHeight + 1);
    const bool selected = m_items.size() > 1 && static_cast<int>(i) == m_nSelected;
    if (selected) dc.FillSolidRect(&line, kDesktopColor);
    dc.SetTextColor(selected ? kCaptionText : kInfoText);
    CRect text = line;
    text.left += m_nCharWidth;
    dc.DrawText(m_items[i].GetTitleText(title), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc.SelectObject(old);
}

void CTipPopup::OnLButtonUp(UINT flags, CPoint point) {
  // With a line height of 16 the step is 17, so y = 40 selects row 2.
  m_nSelected = point.y / (m_nLineHeight + 1);
  CWnd::OnLButtonUp(flags, point);
}

void CTipPopup::OnDestroy() {
  m_font.DeleteObject();
  CWnd::OnDestroy();
}

void CTipPopup::OnSetFocus(CWnd* oldWnd) {
  if (oldWnd != nullptr && oldWnd != this && oldWnd->GetSafeHwnd() != nullptr) oldWnd->SetFocus();
}
