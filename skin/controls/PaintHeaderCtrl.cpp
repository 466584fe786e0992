#include "skin/controls/PaintHeaderCtrl.h"

#include <vector>

#include "platform/ui/Dc.h"

CPaintHeaderCtrl::CPaintHeaderCtrl() { m_font.CreatePointFont(90, "宋体"); }

BOOL CPaintHeaderCtrl::PaintHeader(CDC* dc, const CRect& client) {
  dc->FillSolidRect(&client, RGB(236, 233, 216));
  dc->SelectObject(&m_font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  const int count = GetItemCount();
  for (int i = 0; i < count; ++i) {
    CRect item;
    if (!GetItemRect(i, &item)) continue;
    std::vector<char> text(260, '\0');
    HDITEM hdi;
    hdi.mask = HDI_TEXT;
    hdi.pszText = text.data();
    hdi.cchTextMax = static_cast<int>(text.size());
    GetItem(i, &hdi);
    item.OffsetRect(0, 2);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (i == 0) format |= DT_CENTER;
    dc->DrawText(text.data(), &item, format);
  }
  CPen shade(PS_SOLID, 1, RGB(198, 193, 180));
  CPen white(PS_SOLID, 1, RGB(255, 255, 255));
  dc->SelectObject(&shade);
  dc->MoveTo(client.left, client.bottom - 2);
  dc->LineTo(client.right, client.bottom - 2);
  dc->SelectObject(&white);
  dc->MoveTo(client.left, client.bottom - 1);
  dc->LineTo(client.right, client.bottom - 1);
  return TRUE;
}
