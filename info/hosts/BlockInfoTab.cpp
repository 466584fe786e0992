/*
 * Builds a tab bar and two lists as children of one panel and passes layout, input and saved
 * settings on to them. A tab click arrives as UM_TAB_COMMAND and sets m_nShownIndex; ShowChosen
 * then turns that index, with the host's own hidden and active flags, into the state of both
 * lists. Layout, loading and hiding end in the same call, so switching has a single path. The
 * accessors depend on the child order set up in the constructor.
 */
#include "info/hosts/BlockInfoTab.h"

#include <algorithm>

#include "core/streams/Buffer.h"
#include "info/list/BlockInfo.h"
#include "info/list/BlockInfoEx.h"
#include "panels/tabbar/BlockTab.h"

namespace {

constexpr std::uint16_t kInfoTabVersion = 1;
// The children in creation order.
enum : std::size_t { kInfoTabBar = 0, kInfoTabExtended = 1, kInfoTabList = 2 };

}  // namespace

CBlockInfoTab::CBlockInfoTab(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = kType;
  auto* bar = new CBlockTab(nullptr);
  bar->m_nMode = CBlockTab::kInfoMode;
  // A new host's two tabs, the first chosen, in the states a read record leaves; a page's record
  // brings its own.
  for (const char* caption : {"专家观点", "资讯列表"}) {
    auto* tab = new CTabItem(CTabItem::kPageTab);
    tab->caption = caption;
    // PageTabs is empty only for the first caption, so that tab alone starts selected, matching
    // m_nShownIndex 0.
    tab->state = bar->PageTabs().empty() ? CTabItem::kSelected : 0;
    bar->AddItem(tab);
  }
  bar->m_nInfoCurrent = 0;
  auto* extended = new CBlockInfoEx(nullptr);
  extended->m_bShowTitle = 0;
  auto* list = new CBlockInfo(nullptr);
  list->m_bShowTitle = 0;
  list->m_bActiveOnly = 1;
  // The order must match the kInfoTab indices: the accessors static_cast by position, so a swap
  // would treat a child as the wrong type without any error.
  for (CBlockWnd* child : {static_cast<CBlockWnd*>(bar), static_cast<CBlockWnd*>(extended), static_cast<CBlockWnd*>(list)}) {
    child->m_pParentBlock = this;
    m_children.push_back(child);
  }
  OnMessage(UM_TAB_COMMAND, [this](WPARAM type, LPARAM) { return OnTabCommand(type); });
}

CBlockTab& CBlockInfoTab::TabBar() const { return *static_cast<CBlockTab*>(m_children[kInfoTabBar]); }
CBlockInfoEx& CBlockInfoTab::ExtendedList() const { return *static_cast<CBlockInfoEx*>(m_children[kInfoTabExtended]); }
CBlockInfo& CBlockInfoTab::List() const { return *static_cast<CBlockInfo*>(m_children[kInfoTabList]); }
CBlockInfo& CBlockInfoTab::ShownList() const {
  return m_nShownIndex == 0 ? static_cast<CBlockInfo&>(ExtendedList()) : List();
}

int CBlockInfoTab::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  for (CBlockWnd* child : m_children) {
    // The view goes in before Create so that it is already set while the child's own creation code
    // runs.
    child->m_pOwnerView = m_pOwnerView;
    if (!child->Create(this)) return -1;
    child->ResetContent();
    child->SetHidden(TRUE);
    child->ShowWindow(SW_HIDE);
  }
  return 0;
}

void CBlockInfoTab::RecalcLayout() {
  // In a panel 20 pixels high the bar takes all 20 instead of kBarHeight, and the lists get height
  // 0.
  const CRect bar(m_rcDraw.left, m_rcDraw.top, m_rcDraw.right, std::min<int>(m_rcDraw.top + kBarHeight, m_rcDraw.bottom));
  if (TabBar().GetSafeHwnd() != nullptr) {
    TabBar().MoveWindow(bar);
    TabBar().SetHidden(m_bHidden);
    TabBar().ShowWindow(SW_SHOW);
  }
  for (CBlockInfo* list : {static_cast<CBlockInfo*>(&ExtendedList()), &List()})
    if (list->GetSafeHwnd() != nullptr) list->MoveWindow(m_rcDraw.left, bar.bottom, m_rcDraw.Width(), m_rcDraw.bottom - bar.bottom);
  ShowChosen();
}

void CBlockInfoTab::ShowChosen() {
  CBlockInfo& shown = ShownList();
  CBlockInfo& other = m_nShownIndex == 0 ? List() : static_cast<CBlockInfo&>(ExtendedList());
  other.SetHidden(TRUE);
  other.SetActive(FALSE);
  if (other.GetSafeHwnd() != nullptr) other.ShowWindow(SW_HIDE);
  shown.SetHidden(m_bHidden);
  shown.SetActive(m_bActive);
  if (shown.GetSafeHwnd() != nullptr) shown.ShowWindow(SW_SHOW);
}

LRESULT CBlockInfoTab::OnTabCommand(WPARAM type) {
  // A type other than the extended list's selects the plain list.
  m_nShownIndex = type == CBlockInfoEx::kType ? 0 : 1;
  ShowChosen();
  return 0;
}

BOOL CBlockInfoTab::OnKeyDown(UINT vk) { return ShownList().OnKeyDown(vk); }

BOOL CBlockInfoTab::OnMouseWheel(UINT flags, short delta, int x, int y) {
  return ShownList().OnMouseWheel(flags, delta, x, y);
}

BOOL CBlockInfoTab::SetActive(BOOL active) {
  const BOOL changed = CBlockWnd::SetActive(active);
  ShownList().SetActive(active);
  return changed;
}

void CBlockInfoTab::SetHidden(BOOL hidden) {
  CBlockWnd::SetHidden(hidden);
  ShowChosen();
}

void CBlockInfoTab::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  for (CBlockWnd* child : m_children) child->OnNotify(message, wParam, lParam);
  CBlockWnd::OnNotify(message, wParam, lParam);
}

// The hidden list gets the answer too, so its items can be current when its tab is chosen.
void CBlockInfoTab::OnInfoPush(const std::string& xml, int stockId, int category) {
  for (CBlockWnd* child : m_children) child->OnInfoPush(xml, stockId, category);
}

// The record: the panel's own, the children's in creation order, the list shown.

int CBlockInfoTab::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  const int base = LoadVersionedState(buffer, key, version);
  if (base < 0) return base;
  // The constructor has already added two tabs; they go first so that the record's tabs do not
  // join them.
  TabBar().RemoveAll();
  for (CBlockWnd* child : m_children)
    if (child->LoadState(buffer, key) != 0) return -1;
  try {
    // A nonzero number becomes 1, which keeps the index within the two lists.
    m_nShownIndex = static_cast<std::int32_t>(buffer.ReadInt()) == 0 ? 0 : 1;
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -1;
  }
  ShowChosen();
  return 0;
}

void CBlockInfoTab::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  buffer.WriteShort(kInfoTabVersion);
  // LoadState reads in this same sequence, so a change of order here must be made there too.
  for (CBlockWnd* child : m_children) child->SaveState(buffer, key);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nShownIndex));
}
