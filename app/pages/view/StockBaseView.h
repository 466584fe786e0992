#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/pages/tree/PageNode.h"
#include "app/pages/view/SplitView.h"
#include "panels/base/PanelHost.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "skin/core/SkinManager.h"

class CBuffer;
class CImage;

inline constexpr UINT UM_REPLAY = 0x8068;
// To a page view: run the queued window events.
inline constexpr UINT UM_WND_EVENT = 0x81F4;
// The page-file tag and the version written.
inline constexpr char kPageFileTag[] = "KV_CHART_FILE";
inline constexpr std::int32_t kPageFileVersion = 2002;
// Page files outside (kMinPageFileSize, kMaxPageFileSize] are refused.
inline constexpr std::int64_t kMinPageFileSize = 17;
inline constexpr std::int64_t kMaxPageFileSize = 4096;
// Replay clock limits (hhmmss).
inline constexpr int kReplayStart = 93000;
inline constexpr int kReplayEnd = 150000;
inline constexpr int kReplayMorningEnd = 113000;
inline constexpr int kReplayAfternoonStart = 130000;

// A window event waiting for the view's next message turn.
struct CQueuedWndEvent {
  CWndEvent event;
  std::int32_t stockId = 0;
  CBoard board;
};

// The view behind every page window: it owns the page tree and everything page-wide — the page
// file's name and number, the splitter lock, the two-level background, the active panel, the
// replay clock, the queue of window events and the modified flag.
class CStockBaseView : public CSplitView, public IPanelOwnerView {
 public:
  CStockBaseView();
  ~CStockBaseView() override;
  // The page number of the page shown: panels name their own files by it.
  int GetPageNumber() const override { return m_nPageNumber; }

  // Loads a page file (kind 1 gives the stock, 2 the board, 3 as the page follows); 0 or -1, when
  // the old page stays.
  int LoadPage(const std::string& path, int kind, const std::int32_t* stockId, const CBoard* board);
  void SavePage(const std::string& path);
  void NewPage();
  void SetGoods(int kind, const std::int32_t* stockId, const CBoard* board);
  bool HasPageTree() const;
  void HitTestPage(bool present, int value);
  bool PageHasLevel2Strip() const override { return HasPageTree(); }
  void BroadcastLevel2Strip(bool present, int value) override { HitTestPage(present, value); }

  // The page file's content: read (0, or -1 when the bytes are refused and nothing changed) and
  // written.
  int ReadPageBytes(CBuffer& buffer);
  void WritePageBytes(CBuffer& buffer) const;

  // Replay.
  void SetScrollStep();
  void StepReplayTime(int seconds);
  void ApplyReplayTime();
  void ResetPageFlags(bool leave);
  LRESULT OnReplay(WPARAM wParam);

  virtual void ActivatePage() {}
  virtual void CollectStocks(std::vector<int>&) {}
  virtual void LoadBackgroundImages(int reload);

  CPageNode* GetPageRoot() const { return m_pPage.get(); }
  // The sibling that takes the old root's place (the old root is deleted).
  void ReplacePageRoot(std::unique_ptr<CPageNode> root);
  void OnPageNodeDestroyed(CPageNode* node);
  // The root that the program-wide navigation list follows, or null.
  static CPageNode* NavigationPage();
  static void SetNavigationPage(CPageNode* page);
  // True for the page views of the page windows (not the report views built on this base).
  virtual bool IsPageView() const { return false; }

  // What the panels ask of their view.
  CWnd* GetViewWnd() override { return GetSafeHwnd() != nullptr ? this : nullptr; }
  bool IsPageActive() const override { return m_bPageActive != 0; }
  bool ShowsWindowIds() const override { return m_bShowWndIds != 0; }
  void SetActivePanel(CBlockWnd* panel) override;
  void ForgetPanel(CBlockWnd* panel) override;
  void QueueWndEvent(const CWndEvent& event, int stockId, const CBoard& board) override;
  void BuildPageMenu(CMenu* menu) override;
  void LoadPageFile(int index) override;
  CTradeHighlight* GetTradeHighlight() override { return &m_tradeHighlight; }
  void BroadcastToPage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool ShowGoodsOnPage(int stockId, const CBoard& board) override;
  bool ShowBoardOnPage(const CBoard& board) override;
  void SetModified() override { m_bModified = 1; }
  bool GetChartBars(CChartBarsView& out) override;
  IChartBarsSource* GetMainChart() override;
  // The page's chart panel: the main chart chosen, else the first chart panel of the page; null
  // when the page has none.
  CBlockWnd* PageChart();
  CBlockWnd* FindPagePanel(int wndId) override { return m_pPage != nullptr ? m_pPage->FindBlockByKey(wndId) : nullptr; }
  int GetPageStockId() const override { return m_pPage != nullptr ? m_pPage->m_nStockId : 0; }

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnDraw(CDC* dc) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
  void OnSetFocus(CWnd* old) override;
  BOOL OnCmdMsg(UINT id, int code, void* extra) override;

  CPageNode* m_pCurrentNode = nullptr;
  CBlockWnd* m_pActivePanel = nullptr;
  CBlockWnd* m_pMainChart = nullptr;
  std::int32_t m_bShowWndIds = 0;
  std::int32_t m_nBkStyle = 0;
  std::int32_t m_bkMargins[4] = {10, 10, 10, 0};  // left, right, top, bottom
  std::int32_t m_bReplayMode = 0;
  std::int32_t m_nReplayTime = kReplayStart;
  std::int32_t m_bReplayRunning = 0;
  std::int32_t m_nReplaySpeedPos = 1;
  std::int32_t m_nReplayStep = 30;
  std::vector<CQueuedWndEvent> m_eventQueue;
  std::string m_strPagePath;
  std::string m_strNewPagePath;
  std::int32_t m_nPageNumber = 0;
  std::int32_t m_bAutoRotation = 0;
  std::int32_t m_nRotationTicks = 0;
  std::int32_t m_bPageActive = 0;
  std::int32_t m_bModified = 0;
  CTradeHighlight m_tradeHighlight;
  CImage* m_pBkImage = nullptr;
  SkinColorItem m_level1;
  SkinColorItem m_level2;

 protected:
  std::unique_ptr<CPageNode> m_pPage;

 private:
  void DrawBackground();
  void LayoutPage();
  LRESULT OnPaintParentBk(WPARAM wParam, LPARAM lParam);

  CBitmap m_bkBitmap;
  CDC m_memDC;
  bool m_bHasMemDC = false;
};
