/*
 * Keeps one list of company sections and one selected index in step with a child text view that
 * shows the selected section. Activating the page takes the index from the shared list host and
 * requests data: sections are loaded from the local index, then asked for again by the base
 * request. An accepted reply empties the list, and the list-changed call picks a section again and
 * refreshes the text. Mouse and arrow keys change the index through one path, while paging keys
 * and the wheel go to the text view.
 */
#include "info/company/BlockNews.h"

#include <algorithm>

#include "core/goods/GoodsTable.h"
#include "core/info/InfoFiles.h"
#include "core/streams/Buffer.h"
#include "core/util/ColorScheme.h"
#include "info/list/InfoListHost.h"
#include "info/text/BlockInfoPage.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr std::uint16_t kType = 12;
constexpr std::int16_t kCategory = 100;
constexpr const char* kLatest = "最新动态";
constexpr int kColorHeaderBack = 0;
constexpr int kColorGrid = 50;

}  // namespace

// The text view object exists from construction on, before either window does, so methods use
// m_textView without a null check and test only its window handle.
CBlockNews::CBlockNews(IPanelPageNode* node)
    : CBlockInfoBase(node), m_textView(std::make_unique<CBlockInfoPage>(nullptr)) {
  m_nType = kType;
  m_nFollowFlags = 1;
  m_nBkMode = kBkOwnerPaints;
  SetCategory(kCategory);
  m_nRowsPerPage = 1000;
  m_items.SetOrder(1);
  AddWndEvent({1, 1, 1, 0, 0, {}});
  AddWndEvent({2, 1, 1, 0, 0, {}});
  m_textView->SetBkMode(kBkOwnerPaints);
}

// Defined here because the header only forward-declares CBlockInfoPage, and unique_ptr needs the
// complete type to delete it.
CBlockNews::~CBlockNews() = default;

int CBlockNews::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockInfoBase::OnCreate(cs) == -1) return -1;
  // Owner view and parent block are set before Create, so the child already has them while its
  // window is being made.
  m_textView->m_pOwnerView = m_pOwnerView;
  m_textView->m_pParentBlock = this;
  m_textView->Create(this);
  return 0;
}

void CBlockNews::OnDestroy() {
  // The child window goes before the base teardown. The handle test covers a text view whose
  // window was never made.
  if (m_textView->GetSafeHwnd() != nullptr) m_textView->DestroyWindow();
  CBlockInfoBase::OnDestroy();
}

BOOL CBlockNews::LoadSkin(BOOL reload) {
  m_textView->LoadSkin(reload);
  return CBlockInfoBase::LoadSkin(reload);
}

// Layout and drawing

void CBlockNews::RecalcLayout() {
  // The spacing is added above and below the text: a font height of 14 with the default 3 gives
  // tiles 20 high and a header of 40.
  m_nTileHeight = SharedFonts().Font(CSharedFonts::kTextFont)->GetHeight() +
                  2 * GetProfileInt("User", "LineSkipSpace", 3);
  m_rcHeader = CRect(m_rcDraw.left, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top + 2 * m_nTileHeight);
  // The text starts one pixel below the header, which leaves room for the grid line drawn at
  // m_rcHeader.bottom. A panel shorter than the header gives height 0 rather than a negative one.
  if (m_textView->GetSafeHwnd() != nullptr)
    m_textView->MoveWindow(m_rcDraw.left, m_rcHeader.bottom + 1, m_rcDraw.Width(),
                           std::max(m_rcDraw.bottom - m_rcHeader.bottom - 1, 0));
}

// Multiplying before dividing spreads the rounding over the columns, and each right edge equals
// the next left edge. With a width of 803 from 0, column 1 spans 100 to 200 and column 7 spans 702
// to 803. Index 9 falls in row 1, column 1.
CRect CBlockNews::TileRect(int index) const {
  const int column = index % kTilesPerRow, row = index / kTilesPerRow;
  const int width = m_rcHeader.Width();
  const int left = m_rcHeader.left + column * width / kTilesPerRow;
  const int right = m_rcHeader.left + (column + 1) * width / kTilesPerRow;
  const int top = m_rcHeader.top + row * m_nTileHeight;
  return {left, top, right, top + m_nTileHeight};
}

// Sections past the sixteenth have no tile, and empty tiles do not count as hits.
int CBlockNews::TileAt(CPoint point) const {
  const int shown = std::min<int>(static_cast<int>(m_items.GetCount()), kTiles);
  for (int i = 0; i < shown; ++i)
    if (TileRect(i).PtInRect(point)) return i;
  return -1;
}

void CBlockNews::OnDraw(CDC* dc) {
  const COLORREF* scheme = GetColorScheme();
  dc->FillSolidRect(&m_rcHeader, scheme[kColorHeaderBack]);
  CPen pen(PS_SOLID, 1, scheme[kColorGrid]);
  CPen* oldPen = dc->SelectObject(&pen);
  for (int y : {m_rcHeader.top + m_nTileHeight, m_rcHeader.bottom}) {
    dc->MoveTo(m_rcHeader.left, y);
    dc->LineTo(m_rcHeader.right, y);
  }
  for (int c = 1; c < kTilesPerRow; ++c) {
    const int x = TileRect(c).left;
    dc->MoveTo(x, m_rcHeader.top);
    dc->LineTo(x, m_rcHeader.bottom);
  }
  // The old pen goes back before the local one is destroyed, as GDI must not delete a selected
  // object.
  dc->SelectObject(oldPen);
  CFont* oldFont = dc->SelectObject(SharedFonts().Font(CSharedFonts::kSmallFont));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(scheme[kColorText]);
  const int shown = std::min<int>(static_cast<int>(m_items.GetCount()), kTiles);
  for (int i = 0; i < shown; ++i) {
    CRect tile = TileRect(i);
    // Shrinking by a pixel keeps the selection fill off the grid lines.
    tile.DeflateRect(1, 1);
    if (i == m_nSelectedTile) dc->FillSolidRect(&tile, scheme[kColorSelection]);
    dc->DrawText(m_items.ElementAt(static_cast<std::size_t>(i)).title, tile,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc->SelectObject(oldFont);
}

// The sections

void CBlockNews::SelectLatest() {
  // The first match wins. Without one the index stays as it was, so a section chosen earlier
  // survives a reload.
  for (std::size_t i = 0; i < m_items.GetCount(); ++i)
    if (m_items.ElementAt(i).title == kLatest) {
      m_nSelectedTile = static_cast<std::int16_t>(i);
      return;
    }
}

void CBlockNews::ShowSelected() {
  // The index may come from the host or from a longer list, so it can lie past the end; the text
  // view then keeps its present content.
  if (m_nSelectedTile < 0 || static_cast<std::size_t>(m_nSelectedTile) >= m_items.GetCount()) return;
  m_textView->SetItem(m_items.ElementAt(static_cast<std::size_t>(m_nSelectedTile)));
  m_textView->RequestText();
  m_textView->RecalcLayout();
  if (m_textView->GetSafeHwnd() != nullptr) m_textView->Invalidate(FALSE);
}

void CBlockNews::RequestData() {
  // A panel that is not live keeps its present list.
  if (!IsLive()) return;
  m_items.RemoveAll();
  LoadInfoIndex("", kCategory, m_nStockId, m_items);
  SelectLatest();
  m_nRequestType = kTypeInfoList;
  CBlockWnd::RequestData();
  if (m_items.IsEmpty()) {
    // No index: one untitled section over the whole company text.
    CInfoItem whole;
    whole.category = kCategory;
    whole.stockId = m_nStockId;
    m_items.Add(whole);
  }
  ShowSelected();
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

// The reply carries the whole list, so rows from the local index must go first or they would
// appear twice.
void CBlockNews::OnReplyAccepted() { m_items.RemoveAll(); }

void CBlockNews::OnListChanged() {
  SelectLatest();
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
  ShowSelected();
}

void CBlockNews::Select(int tile) {
  m_nSelectedTile = static_cast<std::int16_t>(tile);
  ShowSelected();
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

BOOL CBlockNews::OnKeyDown(UINT vk) {
  const int n = static_cast<int>(m_items.GetCount());
  if ((vk == VK_LEFT || vk == VK_RIGHT) && n > 0) {
    // Both directions wrap. With five sections, left from 0 gives (0 + 4) % 5 = 4, and right from
    // 4 gives 0. The n > 0 test above prevents a modulo by zero.
    Select(vk == VK_LEFT ? (m_nSelectedTile + n - 1) % n : (m_nSelectedTile + 1) % n);
    return TRUE;
  }
  // The text view under the tiles is part of this panel: the page keys turn its pages.
  switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_UP:
    case VK_DOWN: return m_textView->OnKeyDown(vk);
    default: return CBlockInfoBase::OnKeyDown(vk);
  }
}

void CBlockNews::OnLButtonUp(UINT flags, int x, int y) {
  const int tile = TileAt(CPoint(x, y));
  // A click on the tile already selected goes to the base and does not request its text again.
  if (tile >= 0 && tile != m_nSelectedTile) {
    Select(tile);
    return;
  }
  CBlockInfoBase::OnLButtonUp(flags, x, y);
}

BOOL CBlockNews::OnMouseWheel(UINT flags, short delta, int x, int y) {
  return m_textView->OnMouseWheel(flags, delta, x, y);
}

void CBlockNews::OnPageActivate() {
  // Set before RequestData, which shows the section at this index unless SelectLatest finds its
  // title.
  m_nSelectedTile = static_cast<std::int16_t>(InfoListHost().companySection);
  RequestData();
}

// Settings

int CBlockNews::LoadState(CBuffer& buffer, int key) {
  m_events.clear();  // the record brings its own window events
  const int base = CBlockInfoBase::LoadState(buffer, key);
  if (base < 0) return base;
  std::int32_t stock = 0;
  try {
    // Skips the short that SaveState writes ahead of the stock id; the read order must match the
    // write order there.
    buffer.ReadShort();
    stock = static_cast<std::int32_t>(buffer.ReadInt());
  } catch (const CStreamError& e) {
    // Only a record that ends early is turned into -1; other stream errors pass to the caller.
    if (!e.IsShortData()) throw;
    return -1;
  }
  // A saved stock missing from the goods table falls back to id 1.
  if (GoodsFind(static_cast<SecurityId>(stock)) == nullptr) stock = 1;
  SetStock(stock, nullptr);
  return 0;
}

void CBlockNews::SaveState(CBuffer& buffer, int key) {
  CBlockInfoBase::SaveState(buffer, key);
  buffer.WriteShort(1);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nStockId));
}
