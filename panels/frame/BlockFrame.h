#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "panels/base/BlockWnd.h"
#include "panels/frame/FrameStrips.h"
#include "platform/ui/HoverButton.h"

// Commands of the frame's caption buttons and its layout menu.
inline constexpr UINT kCmdFrameInfo = 41204;       // "盘口": the first sub-panel
inline constexpr UINT kCmdFrameFiveLevel = 41205;  // "五档": the second sub-panel
inline constexpr UINT kCmdFrameWatch = 41206;      // "+自选" / "-自选"
inline constexpr UINT kCmdFrameF10 = 41010;
inline constexpr UINT kCmdFrameNameStrip = 55000;
inline constexpr UINT kCmdFrameInfoStrip = 55001;
inline constexpr UINT kCmdFrameLadder = 55002;
inline constexpr UINT kCmdFrameToolSide = 55003;
inline constexpr UINT kCmdFrameSubPanel = 55000;  // + sub-type, 55101-56000

// The panel that hosts exchangeable sub-panels of a stock page (type 100): a caption with four
// buttons, an optional stock-name strip, an optional dynamic-information strip and one content
// area showing one sub-panel at a time. Sub-panels come from the sub-panel registry by sub-type;
// the frame's settings record embeds theirs.
class CBlockFrame : public CBlockWnd {
 public:
  explicit CBlockFrame(IPanelPageNode* node);
  ~CBlockFrame() override;
  using CBlockWnd::OnKeyDown;
  using CBlockWnd::OnMouseWheel;
  using CBlockWnd::OnNotify;

  void OnDraw(CDC* dc) override;
  void DrawBorder(CDC*) override {}  // the frame draws no borders
  void RecalcLayout() override;
  BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
  BOOL OnKeyDown(UINT vk) override;
  int GetTipText(int x, int y, std::vector<std::string>& lines) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnMenuCommand(UINT id, int arg) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  BOOL SetBoard(const CBoard* board) override;
  void Refresh() override;
  void CancelRequest() override;
  void CollectStocks(std::vector<int>& ids) override;
  void OnQuotesChanged() override;
  // The page's replay reaches every sub-panel.
  void EnterReplay() override;
  void SetReplayTime(int hhmmss) override;
  void LeaveReplay() override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL HasLevel2Strip() override { return m_nStripMode == 2; }
  void SyncLevel2Strip(BOOL present, int value) override;
  BOOL LoadSkin(BOOL reload) override;

  // Takes the panel into the array, sorted by type; its index.
  int AddSubPanel(std::unique_ptr<CBlockWnd> panel);
  int FindSubPanel(int subType) const;
  // Shows panel (one of the frame's, or null for none); 1.
  int SelectSubPanel(CBlockWnd* panel);
  void RemoveAllSubPanels();
  // Chooses the strip's item list for mode 1 (quote list, Level-2 quote list or five-level
  // blocks) or mode 2 (the ladder).
  void SetStripMode(int mode, BOOL level2StripOnPage);
  void UpdateCaptionButtons();
  BOOL GetStockTipLines(std::vector<std::string>& lines);

  int GetSubPanelCount() const { return static_cast<int>(m_subPanels.size()); }
  CBlockWnd* GetSubPanel(int index) const { return m_subPanels[static_cast<std::size_t>(index)].get(); }
  std::span<const CStripItem> GetStripItems() const { return m_stripItems; }
  CHoverButton& GetCaptionButton(int i) { return m_buttons[static_cast<std::size_t>(i)]; }
  // The strip geometry as the last layout left it.
  CStripGeometry StripGeometry() const;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnPaint() override;

  std::uint8_t m_nReserved = 0;
  std::uint8_t m_bNameStrip = 1;
  std::uint8_t m_nStripMode = 0;
  std::uint8_t m_nToolBarSide = 0;
  std::vector<std::unique_ptr<CBlockWnd>> m_subPanels;
  int m_nNameStripHeight = 0;
  int m_nInfoStripHeight = 0;
  CRect m_rcContent;
  CRect m_rcHeader;
  std::span<const CStripItem> m_stripItems;
  std::int32_t m_stamps[3] = {};
  std::uint8_t m_nInfoLayout = kStripCustom;
  std::uint8_t m_bTipFromName = 0;
  std::uint8_t m_nFuturesKind = 0;
  CRect m_rcCaption;
  std::array<CHoverButton, 4> m_buttons;  // "盘口", "五档", "+自选", "F10"
  std::uint8_t m_nFiveLevelChoice = 0;
  std::int32_t m_nLabelIndent = 20;
  // The clock of the page's replay, for a sub-panel added while it runs.
  std::int32_t m_nReplayTime = 0;

 private:
  int ButtonWidth(int i);
  bool HidesStrip(const CBlockWnd* panel) const;
  void ToggleSubPanel(int subType);
  void ShowWatchListTip();
  void OnWatchListRemove();
  void SetWatchButtonText(bool inList);
  CRect NameBand() const;
  void Repaint();
};
