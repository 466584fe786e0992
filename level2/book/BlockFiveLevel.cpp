#include "level2/book/BlockFiveLevel.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/DrawHelpers.h"
#include "core/paint/FieldCell.h"
#include "level2/base/L2Paint.h"
#include "level2/ticks/BlockBargain.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"

using namespace l2;

namespace {

const char* const kLabels[10] = {"卖⑤", "卖④", "卖③", "卖②", "卖①", "买①", "买②", "买③", "买④", "买⑤"};
constexpr int kPriceFields[10] = {106, 107, 108, 109, 110, 111, 112, 113, 114, 115};

bool HasPicture(const CImage* image) { return image != nullptr && !image->IsNull(); }

}  // namespace

CBlockMmp::CBlockMmp(IPanelPageNode* node) : CBlockWnd(node) { m_borders[3] = 1; }

BOOL CBlockMmp::LoadSkin(BOOL reload) {
  CSkinManager* skin = GetSkinManager();
  m_pTitle = skin->GetImage("BlockMmp_X", "Title", "image");
  m_pSell = skin->GetImage("BlockMmp_X", "Sell", "image");
  m_pBuy = skin->GetImage("BlockMmp_X", "Buy", "image");
  return CBlockWnd::LoadSkin(reload);
}

void CBlockMmp::RecalcLayout() {
  m_rcTitle = m_rcDraw;
  m_rcTitle.bottom = m_rcDraw.top + (HasPicture(m_pTitle) ? m_pTitle->GetHeight() : 0);
  m_rcBody = m_rcDraw;
  m_rcBody.top = m_rcTitle.bottom;
  m_rcBody.right = m_rcDraw.right - LineSkipSpace();
}

void CBlockMmp::OnQuotesChanged() {
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  if (m_bHidden || goods == nullptr) return;
  if (goods->updateCounters[1] == m_stamps[0] && goods->updateCounters[2] == m_stamps[1]) return;
  m_stamps[0] = goods->updateCounters[1];
  m_stamps[1] = goods->updateCounters[2];
  if (GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

CRect CBlockMmp::RowRect(int i) const {
  const int s = LineSkipSpace(), h = CharHeight();
  const int top = i < 5 ? m_rcBody.top + 3 * s + (3 * s + h) * i
                        : (m_rcBody.top + m_rcBody.bottom) / 2 + 4 * s + (3 * s + h) * (i - 5);
  return CRect(m_rcBody.left, top, m_rcBody.right, top + h);
}

CRect CBlockMmp::BarRect(int i) const {
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  if (goods == nullptr) return CRect();
  const std::int64_t volume = goods->GetFieldValue(kPriceFields[i] + 500);
  if (volume <= 0) return CRect();
  std::int64_t highest = 1;
  for (int k = 0; k < 20; ++k) highest = std::max(highest, goods->GetFieldValue(601 + k));
  const int w = CharWidth(), s = LineSkipSpace();
  const int volumeRight = m_rcBody.right - 6 * w - s + 20;
  const CRect row = RowRect(i);
  const int h = CharHeight();
  const int left = m_rcBody.right - static_cast<int>((m_rcBody.right - volumeRight) * volume / highest);
  return CRect(left, row.top + h / 3, m_rcBody.right, row.bottom - h / 3);
}

void CBlockMmp::OnDraw(CDC* dc) {
  CBlockWnd::OnDraw(dc);
  dc->SetBkMode(TRANSPARENT);
  if (HasPicture(m_pTitle)) {
    m_pTitle->StretchBlt(dc, m_rcTitle, CRect(0, 0, m_pTitle->GetWidth(), m_pTitle->GetHeight()));
    CFont* old = dc->SelectObject(SmallTextFont());
    dc->SetTextColor(Color(10));
    DrawText(dc, "五  档", m_rcTitle, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(old);
  }
  const int cx = (m_rcBody.left + m_rcBody.right) / 2;
  const int midY = (m_rcBody.top + m_rcBody.bottom) / 2;
  const COLORREF key = GetSkinManager()->GetTransparentColor();
  auto centred = [&](CImage* image, int cy) {
    if (!HasPicture(image)) return;
    const int w = image->GetWidth(), h = image->GetHeight();
    image->TransparentBlt(dc, CRect(cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h), CRect(0, 0, w, h), key);
  };
  centred(m_pSell, (m_rcBody.top + midY) / 2);
  centred(m_pBuy, (midY + m_rcBody.bottom) / 2);
  DrawEdgeLine(dc, CRect(m_rcBody.left, midY - 1, m_rcBody.right, m_rcBody.bottom), Color(50), Color(51), 0);

  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  const std::int64_t reference = goods != nullptr ? goods->GetFieldValue(0) : 1000;
  const int s = LineSkipSpace(), w = CharWidth();
  const int mid = cx + 10;
  CFont* oldFont = dc->SelectObject(SmallTextFont());
  for (int i = 0; i < 10; ++i) {
    const CRect row = RowRect(i);
    dc->SelectObject(SmallTextFont());
    dc->SetTextColor(Color(8));
    DrawText(dc, kLabels[i], CRect(m_rcBody.left + 2 * s, row.top, mid, row.bottom), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    CFieldCell price;
    price.id = static_cast<std::uint32_t>(m_nStockId);
    price.fieldId = static_cast<std::int16_t>(kPriceFields[i]);
    price.fontKind = 2;
    price.SetRect(m_rcBody.left + 2 * s, row.top, mid - 2 * w, row.bottom);
    price.DrawField(dc, false, false);
    CFieldCell volume = price;
    volume.fieldId = static_cast<std::int16_t>(kPriceFields[i] + 500);
    volume.SetRect(mid - 2 * w + 1, row.top, m_rcBody.right - 6 * w - s + 20, row.bottom);
    volume.DrawField(dc, false, false);
    const CRect bar = BarRect(i);
    if (goods != nullptr && !bar.IsRectEmpty()) {
      dc->FillSolidRect(&bar, PriceColor(static_cast<int>(goods->GetFieldValue(kPriceFields[i])), static_cast<int>(reference)));
    }
  }
  dc->SelectObject(oldFont);
  DrawEdgeLine(dc, m_rcDraw, Color(50), Color(51), 0);
  DrawEdgeLine(dc, CRect(m_rcDraw.left, m_rcDraw.top + 1, m_rcDraw.right, m_rcDraw.bottom), Color(50), Color(51), 2);
}

CBlockFiveLevel::CBlockFiveLevel(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = 129;
  m_nFollowFlags |= 1;
  m_strShortCaption = "档";
  m_strCaption = "五档成交";
}

int CBlockFiveLevel::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  CBlockWnd* children[2] = {new CBlockMmp(nullptr), new CBlockBargain(nullptr)};
  for (CBlockWnd* child : children) {
    child->m_pOwnerView = m_pOwnerView;
    child->m_pParentBlock = this;
    child->Create(this);
    child->ResetContent();
    m_children.push_back(child);
  }
  return 0;
}

void CBlockFiveLevel::RecalcLayout() {
  if (m_children.size() < 2) return;
  const int mid = (m_rcDraw.left + m_rcDraw.right) / 2 - 5;
  m_children[0]->MoveWindow(m_rcDraw.left, m_rcDraw.top, mid - m_rcDraw.left, m_rcDraw.Height(), TRUE);
  m_children[1]->MoveWindow(mid, m_rcDraw.top, m_rcDraw.right - mid, m_rcDraw.Height(), TRUE);
}

void CBlockFiveLevel::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  for (CBlockWnd* child : m_children) child->OnNotify(message, wParam, lParam);
}
