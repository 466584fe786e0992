#pragma once

#include <cstdint>
#include <string>

#include "panels/base/BlockWnd.h"

class CBlockPicCell;

// Commands of the multi-stock page's menu.
inline constexpr UINT kCmdMultiPrevPage = 43000;
inline constexpr UINT kCmdMultiNextPage = 43001;
inline constexpr UINT kCmdMultiLayout4 = 43002;
inline constexpr UINT kCmdMultiLayout16 = 43004;
inline constexpr UINT kCmdMultiSelectBoard = 42004;
inline constexpr UINT kCmdMultiSelectInd = 39976;
inline constexpr UINT kCmdMultiDeleteInd = 39977;
inline constexpr UINT kCmdOverlayIndex = 32013;

// The multi-stock page (panel type 20): the stocks of one board as 4, 9 or 16 small charts,
// paged through the board with wrap-around; every cell shows the same period and the one
// indicator of the profile section "DGTL".
class CBlockMulti : public CBlockWnd {
 public:
  explicit CBlockMulti(IPanelPageNode* node = nullptr);

  using CBlockWnd::OnKeyDown;
  using CBlockWnd::OnLButtonDblClk;
  using CBlockWnd::OnMouseMove;
  using CBlockWnd::OnNotify;
  void ResetContent() override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  BOOL SetBoard(const CBoard* board) override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  BOOL OnKeyDown(UINT vk) override;
  BOOL OnWizardCommand(int kind, const std::string& text) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnMenuCommand(UINT id, int data) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  virtual void DrawCellFrame(CDC* dc, short cell, BOOL current);

  void CreateCells();
  int HitTest(int x, int y) const;
  void SetPeriod(short kind, short sub);
  int GetCellCount() const { return static_cast<int>(m_children.size()); }
  CBlockPicCell* GetCell(int i) const;
  // The cell's grid rectangle in the drawing rectangle (before the 1-pixel inset).
  CRect GetCellRect(int i) const;
  // The profile key of the cells' indicator: "IndCur" for today's minutes, else "IndHis".
  const char* IndicatorKey() const;

  std::int16_t m_nLayout = 0;
  std::uint16_t m_nCellKind = 2;
  std::int16_t m_nCellPeriod = 0;
  std::int16_t m_nFirst = 0;
  std::int16_t m_nCurCell = 0;
  std::int16_t m_nRows = 2;
  std::int16_t m_nCols = 2;

 protected:
  // A new cell of this page's kind; the carousel's sub-panel makes index cells.
  virtual CBlockPicCell* NewCell();
  // The board, the cells and their windows again, laid out and asked for their data.
  void Rebuild(bool askSnapshots);
  void MakeCurrent(int cell);
  void TakeBoardNames(const std::string& className, const std::string& boardName);
  // Gives the cells the stored indicator of their kind.
  void ShowStoredIndicator();
  BOOL PageBy(bool down);
};
