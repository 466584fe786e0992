#pragma once

#include <array>
#include <string>

#include "core/paint/FieldCell.h"
#include "panels/base/BlockWnd.h"

// The data column beside an index chart: the index's name and 18 labelled values of its market
// (the index and its A and B sub-indices, turnover, the order book, open, high and low, and the
// numbers of rising, unchanged and falling stocks).
class CBlockIndexInfo : public CBlockWnd {
 public:
  static constexpr std::uint16_t kType = 19;
  static constexpr std::uint16_t kRequestType = 11015;
  static constexpr int kRows = 18;

  struct Row {
    std::string label;
    int securityId = 0;
  };

  explicit CBlockIndexInfo(IPanelPageNode* node);
  // Labels and security ids of the rows for the index shown.
  static std::array<Row, kRows> RowsFor(int stockId);

  BOOL SetStock(int stockId, const CBoard* board) override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;

  CFieldCell m_cells[kRows];
  std::string m_labels[kRows];
  double m_dRowHeight = 0;
};
