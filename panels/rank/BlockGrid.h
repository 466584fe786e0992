#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "panels/base/BlockWnd.h"
#include "panels/rank/RankCell.h"

// A panel divided into a grid of top-ten lists (cells), each ranking the stocks of the panel's
// board by one field; the server ranks them and keeps every cell's rows live (request 25101).
// Cells are numbered column by column: index = row + rows × column.
class CBlockGrid : public CBlockWnd {
 public:
  static constexpr std::uint16_t kRequestType = 25101;
  static constexpr UINT kCmdAddToWatchList = 43002;
  static constexpr UINT kCmdAddToBoard = 43003;

  explicit CBlockGrid(IPanelPageNode* node);
  using CBlockWnd::OnKeyDown;
  using CBlockWnd::OnLButtonDblClk;
  using CBlockWnd::OnLButtonUp;

  void ResetContent() override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  BOOL OnKeyDown(UINT vk) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnMenuCommand(UINT id, int arg) override;
  void RequestData() override;
  BOOL WriteRequest(CBuffer& body) override;
  BOOL OnReply(CBuffer& body) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  // Frees the old cells and builds the kind's cell table.
  virtual void BuildCells() = 0;

  // The cell and the row in it under a point; row -1 off the rows, cell -1 outside every cell.
  void HitTest(int x, int y, int& cell, int& row) const;
  int CellCount() const { return m_nRows * m_nColumns; }
  CRankCell* CurrentCell() const;

  std::int32_t m_nTitleMode = 1;
  std::int32_t m_nRows = 0;
  std::int32_t m_nColumns = 0;
  std::uint8_t m_nHeaderStyle = 0;
  std::unique_ptr<CRankCell[]> m_cells;
  std::int16_t m_nHeaderHeight = 12;
  std::int16_t m_nRowHeight = 12;
  std::int16_t m_nRowsPerCell = 10;
  std::int16_t m_nNameWidth = 40;
  std::int16_t m_nPriceWidth = 40;
  std::int16_t m_nExtraWidth = 0;
  std::int16_t m_nCurrentCell = 0;
  std::int16_t m_nCurrentRow = 0;

 protected:
  // Replaces the cells by a table of (field, direction, caption) in index order.
  struct CellPlan {
    std::int16_t field;
    std::uint8_t direction;
    const char* caption;
  };
  void MakeCells(int rows, int columns, const std::vector<CellPlan>& plans);
  // The rectangle of a cell as the last layout placed it.
  CRect CellRect(int index) const;
  void RepaintNow();

 private:
  void DrawCell(CDC* dc, int index, int column);
  void AddCurrentStockTo(const std::string& className, const std::string& boardName);
  void ReadFullRows(CBuffer& body, CRankCell& cell, int index, int n);
  void ReadUpdateRows(CBuffer& body, CRankCell& cell, int n);
  std::int64_t ReadRankingValue(CBuffer& body, int field);

  std::vector<CRect> m_cellRects;
};
