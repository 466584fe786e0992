#pragma once

#include <string>

#include "core/paint/FieldCell.h"
#include "panels/base/BlockWnd.h"

class CGoods;
class IStatusBarHost;

// The text of a change percentage (hundredths of a percent) as the ticker shows it: one decimal
// beyond ±99.99 %, two otherwise, computed with a single-precision factor.
std::string TickerPercentText(int value);

// One market index in a quarter of the status bar: name and last price above, change and change
// percentage below, coloured by direction. A click on a cell opens the index.
class CBlockIndexBar : public CBlockWnd {
 public:
  static constexpr int kCells = 4;

  CBlockIndexBar();
  using CBlockWnd::OnLButtonUp;
  using CBlockWnd::OnMouseMove;

  void SetHost(IStatusBarHost* host) { m_pHost = host; }
  BOOL SetStock(int stockId, const CBoard* board) override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  BOOL OnMenuCommand(UINT id, int arg) override;
  void OnQuotesChanged() override;
  BOOL LoadSkin(BOOL reload) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

  // The security id of a menu choice 54010-54017, or 0.
  static int ChoiceId(UINT command);

  CImage* m_pBackground = nullptr;
  int m_nBarX = 0;
  int m_bSeparator = 0;
  CFieldCell m_cells[kCells];

 private:
  void DrawCell(CDC* dc, const CFieldCell& cell, const CGoods& goods);
  IStatusBarHost* m_pHost = nullptr;
};
