// The page tree: shape, geometry, lookup and the broadcasts to the panels.
#include "app/pages/tree/PageNode.h"

#include "app/pages/tree/PanelFactory.h"
#include "app/pages/view/StockBaseView.h"
#include "panels/base/BlockWnd.h"

namespace {
CBoard AllStocksBoard() {
  CBoard board;
  board.SetSystemType(10);
  board.Load();
  return board;
}
}  // namespace

CPageNode::CPageNode(CStockBaseView* ownerView, CPageNode* parent)
    : m_board(AllStocksBoard()), m_pOwnerView(ownerView), m_pParent(parent) {}

CPageNode::~CPageNode() {
  // Children are destroyed inside Clear and report to the view themselves, so a parent is reported
  // after its whole subtree.
  Clear();
  if (m_pOwnerView != nullptr) m_pOwnerView->OnPageNodeDestroyed(this);
}

// The node owns the panel and the caller gets a borrowed pointer. On null, from an unknown type or
// a window that fails, the node keeps what it held. Owner and node are set before Create so that
// they are there while the window is being made.
CBlockWnd* CPageNode::CreatePanel(std::uint16_t type) {
  std::unique_ptr<CBlockWnd> panel = CreateBlock(type);
  if (panel == nullptr) return nullptr;
  panel->m_pOwnerView = m_pOwnerView;
  panel->m_pNode = this;
  if (!panel->Create(nullptr)) return nullptr;
  m_pPanel = std::move(panel);
  return m_pPanel.get();
}

// Takes ownership and points the panel back at this node, which is what makes moving a panel
// between nodes work. The old panel's window is destroyed before its object; null just empties the
// node.
void CPageNode::SetPanel(std::unique_ptr<CBlockWnd> panel) {
  if (m_pPanel != nullptr) m_pPanel->DestroyWindow();
  m_pPanel = std::move(panel);
  if (m_pPanel != nullptr) m_pPanel->m_pNode = this;
}

// The window stays alive and the panel's m_pNode still names this node until SetPanel gives it a
// new one.
std::unique_ptr<CBlockWnd> CPageNode::TakePanel() { return std::move(m_pPanel); }

void CPageNode::Clear() {
  if (m_pPanel != nullptr) {
    m_pPanel->DestroyWindow();
    m_pPanel.reset();
  }
  m_pLeft.reset();
  m_pRight.reset();
  if (m_pBar != nullptr) {
    m_pBar->DestroyWindow();
    m_pBar.reset();
  }
  m_nWndIdCounter = 0;
}

// Makes only the bar and two empty children; moving the panel, setting sizes and laying out are
// left to the caller. The flag describes the bar: a vertical bar puts the children side by side.
void CPageNode::MakeSplit(bool vertical) {
  m_pBar = std::make_unique<CSplitterBar>(m_pOwnerView->GetViewWnd(), &m_pOwnerView->m_nSplitterLock, this);
  m_pBar->Create(vertical);
  m_pLeft = std::make_unique<CPageNode>(m_pOwnerView, this);
  m_pRight = std::make_unique<CPageNode>(m_pOwnerView, this);
}

void CPageNode::Split(bool sideBySide, bool oldContentFirst) {
  if (!IsLeaf()) return;
  // Taken out first so that the panel moves to a child with its window intact, and this node ends
  // up holding only the split.
  std::unique_ptr<CBlockWnd> panel = std::move(m_pPanel);
  MakeSplit(sideBySide);
  // A one to one proportion to start with; PlaceChildren replaces it with pixel sizes once there
  // is room.
  m_nFirstSize = m_nSecondSize = 50;
  CPageNode* keeper = oldContentFirst ? m_pLeft.get() : m_pRight.get();
  CPageNode* fresh = oldContentFirst ? m_pRight.get() : m_pLeft.get();
  keeper->SetPanel(std::move(panel));
  if (CBlockWnd* plain = fresh->CreatePanel(0)) m_pOwnerView->SetActivePanel(plain);
  Layout(m_rect);
}

// Removes a leaf by lifting its sibling into the parent's place: split(A, split(B, C)) without B
// becomes split(A, C). The root cannot be removed this way and gives null. Afterwards the leaf and
// its parent are deleted, so pointers to them are dead; the result is the first leaf of the
// surviving part.
CPageNode* CPageNode::RemoveLeaf(CPageNode* leaf) {
  if (leaf == nullptr || leaf->m_pParent == nullptr) return nullptr;
  CPageNode* parent = leaf->m_pParent;
  std::unique_ptr<CPageNode>& survivor = parent->m_pLeft.get() == leaf ? parent->m_pRight : parent->m_pLeft;
  if (survivor == nullptr) return nullptr;
  // The sibling is moved out, and the parent's area and own parent are noted, before the parent is
  // deleted. Left in place, the sibling would be deleted with it.
  std::unique_ptr<CPageNode> sibling = std::move(survivor);
  const CRect area = parent->m_rect;
  CPageNode* grand = parent->m_pParent;
  sibling->m_pParent = grand;
  CPageNode* kept = sibling.get();
  if (grand == nullptr) {
    // The sibling becomes the root and keeps the page's own data.
    parent->MovePageDataTo(*sibling);
    m_pOwnerView->ReplacePageRoot(std::move(sibling));  // deletes the old root with the leaf
  } else {
    std::unique_ptr<CPageNode>& slot = grand->m_pLeft.get() == parent ? grand->m_pLeft : grand->m_pRight;
    slot = std::move(sibling);  // deletes the parent with the leaf
  }
  kept->Layout(area);
  return kept->FirstLeaf();
}

// Copies the values, so the old root stays usable until it is replaced. The id counter goes along
// so that counting continues instead of starting again at 0.
void CPageNode::MovePageDataTo(CPageNode& other) {
  other.m_nPageFlags = m_nPageFlags;
  other.m_nStockId = m_nStockId;
  other.m_board = m_board;
  other.m_pageEvents = m_pageEvents;
  other.m_nWndIdCounter = m_nWndIdCounter;
}

// The margins are stored in the order left, right, top, bottom, not in the order of a rectangle.
CRect CPageNode::PanelRect(const CBlockWnd& panel) const {
  const int x = m_rect.left + panel.m_margins[0];
  const int y = m_rect.top + panel.m_margins[2];
  return CRect(x, y, m_rect.right - panel.m_margins[1], m_rect.bottom - panel.m_margins[3]);
}

// Recurses into the left child and loops on the right one, so a long chain of right-hand splits
// adds no stack depth. An empty leaf, or a panel without a window, only gets its rectangle
// recorded.
void CPageNode::Layout(int left, int top, int right, int bottom) {
  CPageNode* node = this;
  CRect rect(left, top, right, bottom);
  while (node != nullptr) {
    node->m_rect = rect;
    if (node->IsLeaf()) {
      if (node->m_pPanel != nullptr && node->m_pPanel->GetSafeHwnd() != nullptr) {
        CRect r = node->PanelRect(*node->m_pPanel);
        node->m_pPanel->MoveWindow(r.left, r.top, r.Width(), r.Height());
        node->m_pPanel->Invalidate();
      }
      return;
    }
    node->PlaceChildren();
    node->m_pLeft->Layout(node->m_pLeft->m_rect);
    rect = node->m_pRight->m_rect;
    node = node->m_pRight.get();
  }
}

void CPageNode::PlaceChildren() {
  CRect a = m_rect;
  CRect b = m_rect;
  const int d = g_nSplitterWidth;
  const bool vertical = m_pBar->IsVertical();
  const int extent = vertical ? m_rect.Width() : m_rect.Height();
  // e is the size of the first cell, or negative when there is no room. For a width of 1000 from
  // 0, e = 400 and d = 4, the cells are 0 to 400 and 404 to 1000 with the bar between. Without
  // room the bar covers the whole area and both cells shrink to nothing at opposite edges.
  const int e = SplitExtent(extent, d, m_pLeft->m_nFixedSize, m_pRight->m_nFixedSize, m_nFirstSize, m_nSecondSize);
  CRect bar;
  if (vertical) {
    if (e < 0) {
      bar = m_rect;
      a.right = a.left;
      b.left = b.right;
    } else {
      bar = CRect(m_rect.left + e, m_rect.top, m_rect.left + e + d, m_rect.bottom);
      a.right = bar.left;
      b.left = bar.right;
    }
  } else {
    if (e < 0) {
      bar = m_rect;
      a.bottom = a.top;
      b.top = b.bottom;
    } else {
      bar = CRect(m_rect.left, m_rect.top + e, m_rect.right, m_rect.top + e + d);
      a.bottom = bar.top;
      b.top = bar.bottom;
    }
  }
  if (m_pBar->GetSafeHwnd() != nullptr) m_pBar->MoveWindow(bar);
  m_pLeft->m_rect = a;
  m_pRight->m_rect = b;
  // A split with no room keeps its proportion for the next layout.
  if (e < 0) return;
  m_nFirstSize = vertical ? a.Width() : a.Height();
  m_nSecondSize = vertical ? b.Width() : b.Height();
}

// Takes the bar's position as given, without SplitExtent. Only its left or top edge counts for the
// cells, as the second one starts g_nSplitterWidth further on.
void CPageNode::MoveSplitter(const CRect& bar) {
  if (IsLeaf()) return;
  if (m_pBar->GetSafeHwnd() != nullptr) m_pBar->MoveWindow(bar);
  CRect a = m_pLeft->m_rect;
  CRect b = m_pRight->m_rect;
  if (m_pBar->IsVertical()) {
    a.right = bar.left;
    b.left = bar.left + g_nSplitterWidth;
    m_nFirstSize = a.Width();
    // Nonzero marks a fixed cell and is its size, so it must follow the move or the next layout
    // would work with the old size. Zero has to stay zero, or a proportional cell would turn into
    // a fixed one.
    if (m_pLeft->m_nFixedSize != 0) m_pLeft->m_nFixedSize = a.Width();
    m_nSecondSize = b.Width();
    if (m_pRight->m_nFixedSize != 0) m_pRight->m_nFixedSize = b.Width();
  } else {
    a.bottom = bar.top;
    b.top = bar.top + g_nSplitterWidth;
    m_nFirstSize = a.Height();
    if (m_pLeft->m_nFixedSize != 0) m_pLeft->m_nFixedSize = a.Height();
    m_nSecondSize = b.Height();
    if (m_pRight->m_nFixedSize != 0) m_pRight->m_nFixedSize = b.Height();
  }
  m_pLeft->Layout(a);
  m_pRight->Layout(b);
}

// Collapses or restores the right cells along the chain of left children, ending at a leaf or at a
// bar that is not vertical. Collapsing works from the innermost split outwards, restoring from the
// outermost inwards.
void CPageNode::Relayout(bool collapse) {
  if (IsLeaf() || !m_pBar->IsVertical()) return;
  if (collapse) {
    m_pLeft->Relayout(true);
    // A right cell 200 wide that ends at 901 stores 199 and puts the bar at 900. A width of 0
    // means it is collapsed already, and the stored width must not be overwritten.
    const int width = m_pRight->m_rect.Width();
    if (width > 0) {
      m_nCollapsedWidth = width - 1;
      const int x = m_pRight->m_rect.right - 1;
      MoveSplitter(CRect(x, m_rect.top, x + 1, m_rect.bottom));
    }
    return;
  }
  const int saved = m_nCollapsedWidth > 0 ? m_nCollapsedWidth : kDefaultRestoredWidth;
  // With the left cell ending at 900, a right width of 0 and 199 stored, the bar goes to 900 + 0 -
  // 199 = 701.
  const int x = m_pLeft->m_rect.right + m_pRight->m_rect.Width() - saved;
  MoveSplitter(CRect(x, m_rect.top, x + 1, m_rect.bottom));
  m_nCollapsedWidth = 0;
  m_pLeft->Relayout(false);
}

CSplitPlacement CPageNode::GetSplitPlacement() const {
  CSplitPlacement placement;
  // The root lies in no split and returns the default placement.
  if (m_pParent == nullptr) return placement;
  const CPageNode* other = m_pParent->m_pLeft.get() == this ? m_pParent->m_pRight.get() : m_pParent->m_pLeft.get();
  placement.inSplit = true;
  placement.firstCell = m_pParent->m_pLeft.get() == this;
  placement.splitKind = m_pParent->m_pBar->IsVertical() ? 1 : 0;
  placement.otherFixed = other != nullptr ? other->m_nFixedSize : 0;
  placement.selfFixed = m_nFixedSize;
  return placement;
}

void CPageNode::ToggleFixed() {
  if (m_pParent == nullptr) return;
  if (m_nFixedSize != 0) {
    m_nFixedSize = 0;
    return;
  }
  // Fixes the current size along the direction of the parent's split. Since 0 means not fixed, a
  // cell with no extent stays proportional.
  m_nFixedSize = m_pParent->m_pBar->IsVertical() ? m_rect.Width() : m_rect.Height();
}

// The walk cannot be stopped early, so the test for null keeps the first match when several panels
// share a type.
CBlockWnd* CPageNode::FindBlockById(std::uint16_t type) const {
  CBlockWnd* found = nullptr;
  ForEachPanel([&](CBlockWnd& panel) {
    if (found == nullptr && panel.m_nType == type) found = &panel;
  });
  return found;
}

CBlockWnd* CPageNode::FindBlockByKey(std::int32_t wndId) const {
  CBlockWnd* found = nullptr;
  ForEachPanel([&](CBlockWnd& panel) {
    if (found == nullptr && panel.m_nWndId == wndId) found = &panel;
  });
  return found;
}

CPageNode* CPageNode::FirstLeaf() {
  CPageNode* node = this;
  while (!node->IsLeaf() && node->m_pLeft != nullptr) node = node->m_pLeft.get();
  return node;
}

CPageNode* CPageNode::LastLeaf() {
  CPageNode* node = this;
  while (!node->IsLeaf() && node->m_pRight != nullptr) node = node->m_pRight.get();
  return node;
}

// Climbs until it leaves a left child, then goes down to the first leaf on the right. In split(A,
// split(B, C)) A leads to B and B to C; C climbs to the root without such a step and wraps round
// to A.
CPageNode* CPageNode::NextLeaf(CPageNode* node) {
  if (node == nullptr) return FirstLeaf();
  for (CPageNode* child = node; child->m_pParent != nullptr; child = child->m_pParent)
    if (child->m_pParent->m_pLeft.get() == child) return child->m_pParent->m_pRight->FirstLeaf();
  return FirstLeaf();
}

// The mirror of NextLeaf: C leads to B, B to A, and A wraps round to C.
CPageNode* CPageNode::PrevLeaf(CPageNode* node) {
  if (node == nullptr) return LastLeaf();
  for (CPageNode* child = node; child->m_pParent != nullptr; child = child->m_pParent)
    if (child->m_pParent->m_pRight.get() == child) return child->m_pParent->m_pLeft->LastLeaf();
  return LastLeaf();
}

// Visits the node's own panel, then the left subtree, then the right. The walk continues through
// the child pointers after each visit, so a visitor, and a panel method called from one, must not
// change the shape of the tree.
void CPageNode::ForEachPanel(const std::function<void(CBlockWnd&)>& visit) const {
  if (m_pPanel != nullptr) visit(*m_pPanel);
  if (m_pLeft != nullptr) m_pLeft->ForEachPanel(visit);
  if (m_pRight != nullptr) m_pRight->ForEachPanel(visit);
}

void CPageNode::CollectFollowerIds(std::int32_t mask, std::vector<std::uint32_t>& ids) const {
  ForEachPanel([&](CBlockWnd& panel) {
    // One shared bit is enough, so a mask of 3 collects panels that follow the stock, the board or
    // both.
    if ((panel.m_nFollowFlags & mask) != 0) ids.push_back(static_cast<std::uint32_t>(panel.m_nWndId));
  });
}

void CPageNode::CollectPanelRects(std::vector<std::int32_t>& out) const {
  ForEachPanel([&](CBlockWnd& panel) {
    CRect r;
    panel.GetRectInOwner(&r);
    // The numbers form one flat list: for each panel its four edges, then its margins in their
    // stored order.
    for (int v : {r.left, r.top, r.right, r.bottom}) out.push_back(v);
    for (int m : panel.m_margins) out.push_back(m);
  });
}

void CPageNode::ShowWindowIds(bool on) {
  ForEachPanel([on](CBlockWnd& panel) { panel.DrawWindowId(on); });
}

// Records the stock in each node, but passes it only to panels whose follow flags have bit 1. A
// null board leaves the stored boards unchanged. True means at least one panel accepted.
bool CPageNode::SetGoods(std::int32_t stockId, const CBoard* board) {
  m_nStockId = stockId;
  if (board != nullptr) m_board = *board;
  bool accepted = false;
  if (m_pPanel != nullptr && (m_pPanel->m_nFollowFlags & 1) != 0 && m_pPanel->SetStock(stockId, board)) {
    m_pPanel->Refresh();
    m_pPanel->Invalidate();
    accepted = true;
  }
  // The recursive call stands before the result is set, so the right side is still visited when
  // the left has accepted.
  if (m_pLeft != nullptr && m_pLeft->SetGoods(stockId, board)) accepted = true;
  if (m_pRight != nullptr && m_pRight->SetGoods(stockId, board)) accepted = true;
  return accepted;
}

bool CPageNode::SetBlock(const CBoard& board) {
  m_board = board;
  bool accepted = false;
  // Bit 2 marks panels that follow the board. Unlike SetGoods, nothing is refreshed or invalidated
  // here.
  if (m_pPanel != nullptr && (m_pPanel->m_nFollowFlags & 2) != 0 && m_pPanel->SetBoard(&board)) accepted = true;
  if (m_pLeft != nullptr && m_pLeft->SetBlock(board)) accepted = true;
  if (m_pRight != nullptr && m_pRight->SetBlock(board)) accepted = true;
  return accepted;
}

void CPageNode::Broadcast(UINT message, WPARAM wParam, LPARAM lParam) {
  // Goes to each panel whatever its follow flags are.
  ForEachPanel([&](CBlockWnd& panel) { panel.OnNotify(message, wParam, lParam); });
}

void CPageNode::NotifyDataChanged() {
  ForEachPanel([](CBlockWnd& panel) {
    if (panel.TakesQuotes()) panel.OnQuotesChanged();
  });
}

void CPageNode::CollectStocks(std::vector<int>& ids) {
  ForEachPanel([&](CBlockWnd& panel) { panel.CollectStocks(ids); });
}

void CPageNode::ActivatePage() {
  ForEachPanel([](CBlockWnd& panel) { panel.OnPageActivate(); });
}

void CPageNode::CancelRequests() {
  ForEachPanel([](CBlockWnd& panel) { panel.CancelRequest(); });
}

void CPageNode::PageMessage1() {
  ForEachPanel([](CBlockWnd& panel) { panel.OnPageMsg33669(); });
}

void CPageNode::PageMessage2() {
  ForEachPanel([](CBlockWnd& panel) { panel.OnPageMsg33670(); });
}

void CPageNode::SetReplayTime(int hhmmss) {
  ForEachPanel([hhmmss](CBlockWnd& panel) { panel.SetReplayTime(hhmmss); });
}

void CPageNode::EnterReplay() {
  ForEachPanel([](CBlockWnd& panel) { panel.EnterReplay(); });
}

void CPageNode::LeaveReplay() {
  ForEachPanel([](CBlockWnd& panel) { panel.LeaveReplay(); });
}

// Asks the children before the node's own panel, left before right, and stops at the first nonzero
// answer, so at most one panel's answer counts. 0 means none gave one.
int CPageNode::WizardCommand(int kind, const std::string& text) {
  if (m_pLeft != nullptr)
    if (const int r = m_pLeft->WizardCommand(kind, text)) return r;
  if (m_pRight != nullptr)
    if (const int r = m_pRight->WizardCommand(kind, text)) return r;
  return m_pPanel != nullptr ? m_pPanel->OnWizardCommand(kind, text) : 0;
}

bool CPageNode::HasLevel2Strip() const {
  bool present = false;
  // Once one panel has said yes, the || skips the question for the rest.
  ForEachPanel([&](CBlockWnd& panel) { present = present || panel.HasLevel2Strip(); });
  return present;
}

void CPageNode::SyncLevel2Strip(bool present, int value) {
  ForEachPanel([&](CBlockWnd& panel) { panel.SyncLevel2Strip(present, value); });
}

void CPageNode::InfoPush(const std::string& text, int kind, int id) {
  ForEachPanel([&](CBlockWnd& panel) { panel.OnInfoPush(text, kind, id); });
}

void CPageNode::ConnectionChanged() {
  ForEachPanel([](CBlockWnd& panel) { panel.OnConnectionChanged(); });
}
