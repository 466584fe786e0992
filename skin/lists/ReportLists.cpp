#include "skin/lists/ReportLists.h"

#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Wnd.h"

namespace {

constexpr COLORREF kAlternateRow = RGB(255, 255, 238);

COLORREF DataColor(LPARAM data, bool withBlue) {
  switch (data % 10) {
    case 1: return RGB(255, 0, 0);
    case 2: return RGB(0, 128, 0);
    case 3: return RGB(128, 128, 128);
    case 4:
      if (withBlue) return RGB(0, 0, 255);
      break;
    default: break;
  }
  return GetSysColor(COLOR_WINDOWTEXT);
}

}  // namespace

void CReportHeaderList::PaintCell(CDC& dc, const CRect& cell, const std::string& text, bool selected) {
  dc.FillSolidRect(&cell, selected ? RGB(138, 66, 0) : RGB(60, 60, 60));
  dc.SetTextColor(RGB(255, 255, 255));
  dc.SetBkMode(TRANSPARENT);
  CRect textRect = cell;
  textRect.left += 1;
  dc.DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

LRESULT CReportListCtrl::CustomDraw(NMLVCUSTOMDRAW& draw) const {
  const DWORD stage = draw.nmcd.dwDrawStage;
  const int row = static_cast<int>(draw.nmcd.dwItemSpec);
  if (m_nColorColumn < 0) {
    if (stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (stage != CDDS_ITEMPREPAINT) return 0;
    if (m_bAlternateRows) {
      if ((draw.nmcd.uItemState & CDIS_SELECTED) != 0) {
        draw.clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
        draw.clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
      } else if (row % 2 == 1) {
        draw.clrTextBk = kAlternateRow;
      }
    }
    if (m_bColorByData) draw.clrText = DataColor(draw.nmcd.lItemlParam, true);
    return CDRF_NEWFONT;
  }
  if (stage == CDDS_PREPAINT || stage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
  if (draw.iSubItem == m_nColorColumn) {
    draw.clrTextBk = GetSysColor(COLOR_HIGHLIGHTTEXT);
    draw.clrText = GetSysColor(COLOR_HIGHLIGHT);
    return CDRF_NEWFONT;
  }
  draw.clrTextBk = m_bAlternateRows && row % 2 == 1 ? kAlternateRow : GetSysColor(COLOR_WINDOW);
  draw.clrText = m_bColorByData ? DataColor(draw.nmcd.lItemlParam, false) : GetSysColor(COLOR_WINDOWTEXT);
  return CDRF_NEWFONT;
}

BOOL CReportListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (message == WM_NOTIFY && hdr->code == NM_CUSTOMDRAW) {
    *result = CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
    return TRUE;
  }
  return CListCtrl::OnChildNotify(message, wParam, lParam, result);
}

BOOL CReportListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  CHeaderCtrl* header = GetHeaderCtrl();
  if (hdr != nullptr && hdr->code == NM_RCLICK && header != nullptr && hdr->hwndFrom == header->GetSafeHwnd()) {
    CPoint point;
    GetCursorPos(&point);
    header->ScreenToClient(&point);
    HDHITTESTINFO hit;
    hit.pt = point;
    const int column = header->HitTest(&hit);
    CWnd* parent = GetParent();
    if (column >= 0 && parent != nullptr) parent->PostMessage(MsgHeaderRightClick, static_cast<WPARAM>(column), 0);
  }
  return CListCtrl::OnNotify(wParam, lParam, result);
}
