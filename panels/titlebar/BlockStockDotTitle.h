#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "panels/base/BlockWnd.h"
#include "platform/ui/HoverButton.h"

class CGoods;

// Commands of the bar's buttons and its layout menu.
inline constexpr UINT kCmdTitleDayK = 59001;       // "日K"
inline constexpr UINT kCmdTitleDiagnosis = 59002;  // "体检"
inline constexpr UINT kCmdTitleF10 = 59003;        // "F10"
inline constexpr UINT kCmdTitleWatch = 59004;      // "+自选" / "-自选"
inline constexpr UINT kCmdTitlePrev = 59005;
inline constexpr UINT kCmdTitleNext = 59006;
inline constexpr UINT kCmdTitleMiddleCaption = 33520;

// Where the bar puts the stock's name and quote rows for a name of height cy.
struct CStockTitleMetrics {
  int H;   // row height: at least 20
  int y0;  // top of the name row
  int y1;  // its bottom
  int x0;  // left of the name
  int B;   // bottom of both quote rows
};

// The title strip of a single-stock page (type 47): previous and next stock, the stock's name,
// code, price and change, two rows of the day's figures, and buttons for its day K-line,
// diagnosis and F10 pages and the watch list.
class CBlockStockDotTitle : public CBlockWnd {
 public:
  explicit CBlockStockDotTitle(IPanelPageNode* node);
  ~CBlockStockDotTitle() override;

  static CStockTitleMetrics Metrics(const CRect& rect, int cy, int prevButtonWidth);

  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  void OnQuotesChanged() override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  BOOL OnMenuCommand(UINT id, int arg) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  BOOL LoadSkin(BOOL reload) override;

  int OnCreate(LPCREATESTRUCT cs) override;

  CHoverButton& GetButton(int i) { return m_buttons[static_cast<std::size_t>(i)]; }

  std::array<CHoverButton, 6> m_buttons;
  CGoods* m_pGoods = nullptr;
  std::string m_strMiddleCaption = "微评";

 private:
  void OnButton(UINT id);
  void ShowWatchListTip();
  void OnWatchListRemove();
  void SetWatchText(bool inList);
  void PostToView(UINT vk);
  void DrawQuoteItem(CDC* dc, int x, int y, int right, int bottom, const char* label, int fieldId);
};
