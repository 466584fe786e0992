#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pages/tree/SplitterBar.h"
#include "core/boards/Board.h"
#include "panels/base/PanelHost.h"
#include "panels/base/WndEvent.h"

class CBlockWnd;
class CBuffer;
class CMenu;
class CStockBaseView;

// Page flags of the root.
inline constexpr std::int32_t kPageFollowsStock = 1;
inline constexpr std::int32_t kPageFollowsBoard = 2;
// A page holds at most this many page events.
inline constexpr int kMaxPageEvents = 16;
// Command ids of the page menu: one per page event.
inline constexpr UINT kPageMenuFirstId = 44500;
// Width a collapsed right pane gets back when none was saved.
inline constexpr int kDefaultRestoredWidth = 235;

// One node of a page's layout tree: a leaf holds one panel, an inner node two children with a
// splitter bar between them. The root also carries the page's flags, stock, board, window-id
// counter and page events.
class CPageNode : public IPanelPageNode, public CSplitterNode {
 public:
  CPageNode(CStockBaseView* ownerView, CPageNode* parent);
  ~CPageNode() override;
  CPageNode(const CPageNode&) = delete;
  CPageNode& operator=(const CPageNode&) = delete;

  bool IsLeaf() const { return m_pBar == nullptr; }
  CBlockWnd* GetPanel() const { return m_pPanel.get(); }
  CPageNode* GetParent() const { return m_pParent; }
  CPageNode* GetLeft() const { return m_pLeft.get(); }
  CPageNode* GetRight() const { return m_pRight.get(); }
  CSplitterBar* GetBar() const { return m_pBar.get(); }
  const CRect& GetRect() const { return m_rect; }

  // Tree shape.
  CBlockWnd* CreatePanel(std::uint16_t type);
  // Puts a panel made elsewhere into this leaf (the old one is destroyed).
  void SetPanel(std::unique_ptr<CBlockWnd> panel);
  std::unique_ptr<CBlockWnd> TakePanel();
  void Clear();
  void Split(bool sideBySide, bool oldContentFirst);
  // Called on the root; the leaf that should become active, or null when nothing was removed.
  // When the root is replaced, the view gets the new root.
  CPageNode* RemoveLeaf(CPageNode* leaf);

  // Geometry.
  void Layout(int left, int top, int right, int bottom);
  void Layout(const CRect& rect) { Layout(rect.left, rect.top, rect.right, rect.bottom); }
  void MoveSplitter(const CRect& bar) override;
  CRect GetNodeRect() const override { return m_rect; }
  void Relayout(bool collapse);

  // The panel cell for the panel's layout menu.
  CSplitPlacement GetSplitPlacement() const override;
  void ToggleFixed() override;

  // Lookup and iteration (depth first, left before right).
  CBlockWnd* FindBlockById(std::uint16_t type) const;
  CBlockWnd* FindBlockByKey(std::int32_t wndId) const;
  CPageNode* FirstLeaf();
  CPageNode* LastLeaf();
  CPageNode* NextLeaf(CPageNode* node);
  CPageNode* PrevLeaf(CPageNode* node);
  void CollectFollowerIds(std::int32_t mask, std::vector<std::uint32_t>& ids) const;
  void CollectPanelRects(std::vector<std::int32_t>& out) const;
  void ShowWindowIds(bool on);
  void ForEachPanel(const std::function<void(CBlockWnd&)>& visit) const;

  // Broadcasts to the panels.
  bool SetGoods(std::int32_t stockId, const CBoard* board);
  bool SetBlock(const CBoard& board);
  void Broadcast(UINT message, WPARAM wParam, LPARAM lParam);
  void NotifyDataChanged();
  void CollectStocks(std::vector<int>& ids);
  void ActivatePage();
  void CancelRequests();
  void PageMessage1();
  void PageMessage2();
  void SetReplayTime(int hhmmss);
  void EnterReplay();
  void LeaveReplay();
  int WizardCommand(int kind, const std::string& text);
  bool HasLevel2Strip() const;
  void SyncLevel2Strip(bool present, int value);
  void InfoPush(const std::string& text, int kind, int id);
  void ConnectionChanged();

  // The page file's header (root) and node records (recursive).
  void WritePageHeader(CBuffer& buffer) const;
  void ReadPageHeader(CBuffer& buffer);
  void WriteNode(CBuffer& buffer) const;
  void ReadNode(CBuffer& buffer);

  // Page commands: one menu item per page event; runs a page command.
  bool BuildPageMenu(CMenu& menu) const;
  bool LoadPageFile(UINT id, int argument);

  // Carries the page-wide data of this root over to another node that becomes the root.
  void MovePageDataTo(CPageNode& other);

  std::int32_t m_nFirstSize = 50;
  std::int32_t m_nSecondSize = 50;
  std::int32_t m_nCollapsedWidth = 0;
  std::int32_t m_nFixedSize = 0;
  std::int32_t m_nWndIdCounter = 0;
  std::int32_t m_nPageFlags = 0;
  std::int32_t m_nStockId = 1;
  CBoard m_board;
  CWndEventArray m_pageEvents;

 private:
  void MakeSplit(bool vertical);
  void PlaceChildren();
  CRect PanelRect(const CBlockWnd& panel) const;
  void ReadNodeContent(CBuffer& buffer);

  CRect m_rect;
  CStockBaseView* m_pOwnerView;
  CPageNode* m_pParent;
  std::unique_ptr<CBlockWnd> m_pPanel;
  std::unique_ptr<CPageNode> m_pLeft;
  std::unique_ptr<CPageNode> m_pRight;
  std::unique_ptr<CSplitterBar> m_pBar;
};

// The security id of the root's stock after a page file was read.
inline constexpr std::int32_t kStockIdAfterRead = -1;
