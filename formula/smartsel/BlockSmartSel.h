#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formula/XGCondItem.h"
#include "formula/xg/StockFieldFilter.h"
#include "formula/xg/XGConfig.h"
#include "panels/base/BlockWnd.h"

class CBlockStockList;

class CBlockRapidSelResult;
class CBlockSlideTab;
struct CSelCondGroup;
struct CSelCondItem;

// The screening panel, the hub of the screening page: the condition classes of the mode's
// definition file as tabs on the left, the chosen conditions in a strip over the result grid on
// the right, the named sets of the mode's saved-conditions file. Smart screening (mode 0) leaves
// the screening to the quote server through the result grid's list request; diagnostic screening
// (mode 1) runs the stock field filter over the goods table and shows its result as a user board.
// The page's lists report to it with the UM_SEL_ messages.
class CBlockSmartSel : public CBlockWnd {
 public:
  static constexpr std::uint16_t kType = 46;
  static constexpr std::uint16_t kStateVersion = 10;
  static constexpr UINT kCmdSmart = 57201;
  static constexpr UINT kCmdDiagnostic = 57202;
  static constexpr int kTabsRight = 500;
  static constexpr int kColumnLeft = 520;
  // The board a diagnostic run keeps its result in: the name followed by a digit.
  static constexpr const char* kResultClass = "自定义板块";
  static constexpr const char* kDiagnosticBoard = "诊断选股";
  // A result longer than this keeps its first and its last ids.
  static constexpr std::size_t kMaxResultIds = 3000;
  static constexpr std::size_t kKeptFirstIds = 1000;

  explicit CBlockSmartSel(IPanelPageNode* node);
  ~CBlockSmartSel() override;
  using CBlockWnd::OnNotify;

  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnMenuCommand(UINT id, int arg) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  void RecalcLayout() override;
  BOOL LoadSkin(BOOL reload) override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The result is the screening page's own: a stock handed to the page changes nothing.
  BOOL SetStock(int, const CBoard*) override { return TRUE; }
  void OnPanelDestroy() override;

  // What the messages of the page's lists do.
  LRESULT Choose(const CSelCondGroup* group, const CSelCondItem* item);
  LRESULT Remove(const CSelCondGroup* group, const CSelCondItem* item);
  LRESULT Save(const std::string& name);
  void Apply(const std::string& name);
  void Delete(const std::string& name);

  // Reads the mode's files and builds the tabs, the strips and the result grid.
  void LoadConfig();
  // The chosen conditions' result: asked of the server, or screened here and kept as a board.
  void RefreshResult();
  // The diagnostic screen of conditions over the goods table: the matching ids in table order.
  std::vector<std::uint32_t> ScreenLocally(const std::vector<CXGCondItem>& conditions);
  // Cuts a result above kMaxResultIds to its first kKeptFirstIds and its last ids.
  static void CutResult(std::vector<std::uint32_t>& ids);
  const char* SavedFileName() const;
  const char* DefinitionFileName() const;

  CBlockSlideTab* Tabs() const { return m_pTabs.get(); }
  CBlockWnd* ResultGrid() const { return m_pGrid; }

  std::vector<std::unique_ptr<CBlockRapidSelResult>> m_strips;
  CXGCondSets m_sets;
  std::vector<CXGCondItem> m_chosen;
  CXGDefClassArray m_definitions;
  CXGCondClassArray m_savedFile;
  int m_nFirstStripHeight = 20;
  int m_nStackBottom = 0xFFFF;
  int m_nMode = 1;
  CStockFieldFilter m_filter;

  // Which digit the next diagnostic board ends in: 1 while 0, then 0; shared by every panel.
  static int s_nBoardFlag;

 private:
  void Layout();
  // After the chosen conditions changed: the first strip alone when its height stays (repaint
  // says whether every strip repaints then), else the whole layout.
  void RefreshStrips(bool repaintAll);
  void RepaintLists();
  void ClearPage();
  bool WriteSets();
  // The result grid of the mode: the server's screening list, or the diagnostic board's stocks.
  std::unique_ptr<CBlockStockList> NewGrid();

  std::unique_ptr<CBlockSlideTab> m_pTabs;
  CBlockWnd* m_pGrid = nullptr;  // among the children, which the base owns
  bool m_bLoaded = false;        // the saved sets were read: only then are they written back
};
