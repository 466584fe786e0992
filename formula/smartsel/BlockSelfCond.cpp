/*
 * Lists the names of the saved condition sets and passes clicks on them to the notify target as
 * apply or delete messages. The names are not stored here: layout, painting and clicks each fetch
 * them afresh, so a row number is good only for the list it was computed from. RecalcLayout sets
 * the row height and the bar's visible range, which OnDraw, MarkRect and OnLButtonUp share, so it
 * has to run whenever the number of names changes.
 */
#include "formula/smartsel/BlockSelfCond.h"

#include "core/util/ColorScheme.h"
#include "formula/smartsel/SelMessages.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/MessageBox.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

CBlockSelfCond::CBlockSelfCond(IPanelPageNode* node) : CBlockSelCond(node, 0) { m_nBkMode = kBkImageWidthLimited; }

CBlockSelfCond::~CBlockSelfCond() = default;

int CBlockSelfCond::OnCreate(LPCREATESTRUCT cs) {
  m_bar.Create(this);
  return CBlockSelCond::OnCreate(cs);
}

BOOL CBlockSelfCond::LoadSkin(BOOL reload) {
  CBlockSelCond::LoadSkin(reload);
  if (reload) m_bar.m_bar.LoadSkin(TRUE);
  m_pBkImage = GetSkinManager()->GetImage("BlockSelGoodsCond", "bk_ground", "image");
  m_pDelImage = GetSkinManager()->GetImage("BlockSelfCond", "DelUp", "image");
  return TRUE;
}

std::vector<std::string> CBlockSelfCond::FetchNames() const {
  std::vector<std::string> names;
  // SendMessage returns only after the target has handled the message, so the address of a local
  // vector can be passed for it to fill. Without a target window the list stays empty.
  if (CWnd* target = NotifyTarget(); target != nullptr && target->GetSafeHwnd() != nullptr)
    target->SendMessage(UM_SEL_NAMES, reinterpret_cast<WPARAM>(&names), 0);
  return names;
}

void CBlockSelfCond::RecalcLayout() {
  m_nListRowHeight = ListFontHeight() + Margin();
  // GetScrollExtent fetches the names, so each layout pass works with their present number.
  m_nRows = GetScrollExtent();
  const CRect area(m_rcDraw.left + Margin(), m_rcDraw.top, m_rcDraw.right, m_rcDraw.bottom);
  if (m_bar.Layout(area, m_nRows, m_nListRowHeight, m_rcList)) RecalcLayout();
}

CRect CBlockSelfCond::MarkRect(int k) const {
  // Without a loaded image the mark has no size, so PtInRect can't hit it and a click anywhere in
  // the row applies the set.
  const int w = ImageLoaded(m_pDelImage) ? m_pDelImage->GetWidth() : 0;
  const int h = ImageLoaded(m_pDelImage) ? m_pDelImage->GetHeight() : 0;
  // Centres the mark in its row: with rows of 20 and a mark 12 high, row 2 has it at 2 * 20 + 4 =
  // 44 below the top.
  const int top = m_rcDraw.top + k * m_nListRowHeight + (m_nListRowHeight - h) / 2;
  return CRect(m_rcList.right - w, top, m_rcList.right, top + h);
}

void CBlockSelfCond::OnDraw(CDC* dc) {
  CBlockSelCond::OnDraw(dc);
  const COLORREF* scheme = GetColorScheme();
  const std::vector<std::string> names = FetchNames();
  dc->SetBkMode(TRANSPARENT);
  if (names.empty()) {
    CFont* old = dc->SelectObject(SharedFonts().Font(CSharedFonts::kSmallFont));
    dc->SetTextColor(scheme[10]);
    dc->DrawText("您还没有保存任何条件。", m_rcDraw, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(old);
    return;
  }
  CFont* old = dc->SelectObject(ListFont());
  // k counts visible rows and n names; the loop ends at whichever runs out first.
  for (int k = 0; k < m_bar.m_nVisible && m_bar.m_nFirst + k < static_cast<int>(names.size()); ++k) {
    const int n = m_bar.m_nFirst + k;
    const int top = m_rcDraw.top + k * m_nListRowHeight;
    const CRect row(m_rcDraw.left, top, m_rcDraw.right, top + m_nListRowHeight);
    // m_nCurrent starts at -1, which no n equals, so no row is highlighted before the first click.
    if (n == m_nCurrent) dc->FillSolidRect(&row, scheme[1]);
    dc->SetTextColor(scheme[n == m_nCurrent ? 48 : 3]);
    dc->DrawText(names[static_cast<std::size_t>(n)], CRect(m_rcList.left, row.top, m_rcList.right, row.bottom),
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    if (ImageLoaded(m_pDelImage)) m_pDelImage->Draw(dc, MarkRect(k));
  }
  dc->SelectObject(old);
}

void CBlockSelfCond::OnLButtonUp(UINT, int x, int y) {
  const CPoint p(x, y);
  const std::vector<std::string> names = FetchNames();
  CWnd* target = NotifyTarget();
  for (int k = 0; k < m_bar.m_nVisible && m_bar.m_nFirst + k < static_cast<int>(names.size()) && target != nullptr;
       ++k) {
    const int n = m_bar.m_nFirst + k;
    const int top = m_rcDraw.top + k * m_nListRowHeight;
    // The whole width of the row takes the click, including the margin left of the name.
    if (!CRect(m_rcDraw.left, top, m_rcDraw.right, top + m_nListRowHeight).PtInRect(p)) continue;
    std::string name = names[static_cast<std::size_t>(n)];
    if (MarkRect(k).PtInRect(p)) {
      // Only Yes deletes; No, Cancel and closing the box leave the set as it is.
      if (MessageBox(this, "是否要删除该自定义条件", "提示", MB_YESNOCANCEL) == IDYES) {
        if (n == m_nCurrent) m_nCurrent = 0;
        target->SendMessage(UM_SEL_DELETE, reinterpret_cast<WPARAM>(&name), 0);
      }
    } else {
      m_nCurrent = n;
      target->SendMessage(UM_SEL_APPLY, reinterpret_cast<WPARAM>(&name), 0);
    }
    // The handlers may have changed the sets by now, so names is not used any further.
    break;
  }
  Invalidate();
  UpdateWindow();
}

void CBlockSelfCond::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  // The panel's RepaintLists sends this to the tabs after the sets change. The number of rows may
  // differ, so the bar is laid out again before the paint.
  if (message != UM_PANELS_REPAINT) return CBlockSelCond::OnNotify(message, wParam, lParam);
  RecalcLayout();
  Invalidate();
  UpdateWindow();
}

void CBlockSelfCond::OnVScroll(UINT code, UINT pos, CWnd* bar) {
  if (!m_bar.Scroll(code, pos, bar)) return;
  Invalidate();
  UpdateWindow();
}
