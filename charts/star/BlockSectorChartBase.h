#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "charts/axis/ValueAxis.h"
#include "charts/star/StarChartSettings.h"
#include "panels/base/BlockWnd.h"

// A block plotted at two of its statistics.
struct CStarPoint {
  const CBoard* block = nullptr;
  std::uint32_t blockId = 0;
  double x = 0;
  double y = 0;
};
// Where a block's dot was painted, for the mouse.
struct CStarHit {
  const CBoard* block = nullptr;
  CRect rect;
};

// A scatter chart of blocks (sectors) by two of their 24 statistics: a title strip over a plot
// with a vertical axis on its left and a horizontal one under it, dashed reference lines at a value
// of each axis, value tips under the mouse, the points sorted by block id. What blocks it shows is
// the derived chart's.
class CBlockSectorChartBase : public CBlockWnd {
 public:
  // The statistics the settings offer for the axes.
  static constexpr std::uint16_t kOfferedFields[6] = {10, 11, 12, 13, 22, 23};
  static constexpr UINT kCmdSettings = 42005;
  static constexpr std::uint16_t kRecordVersion = 2;

  explicit CBlockSectorChartBase(IPanelPageNode* node);

  // The points of the blocks shown.
  virtual void BuildPoints() = 0;
  // Both axes over the points' extent (0 … 10 without points), their ticks computed.
  virtual void ComputeRanges();
  virtual std::string GetFileName() = 0;

  void RecalcLayout() override;
  void ResetContent() override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnMenuCommand(UINT id, int data) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;

  // The block becomes the panel's stock (2,000,000 + its id) and its board record's class and name.
  void SetBlockFrom(const CBoard& block);
  // The x- and y-value tips of the main window at the mouse, or hidden outside the plot.
  void ShowValueTips(int x, int y);

  // The axis title of a statistic: its name for the offered ones, "?" for any other.
  static std::string FieldTitle(std::uint16_t field);
  // The point's value of a statistic of the block: main-force net buying in hundred millions, the
  // other (percent) statistics from their hundredths; 0 for an index outside the 24.
  static double StatValue(const CBoard& block, std::uint16_t field);
  // Inserts in block-id order; -1 when a point of that block is present.
  int InsertPoint(const CStarPoint& point);
  // The first painted dot under the point; null where there is none.
  const CStarHit* HitTest(int x, int y) const;

  CRect m_rcTitle;
  CRect m_rcPlot;
  CHorzValueAxis m_axisX;
  CValueAxis m_axisY;
  std::uint16_t m_nFieldY = 0;
  std::uint16_t m_nFieldX = 0;
  std::uint8_t m_bRefX = 1;
  double m_dRefX = 5.0;
  std::uint8_t m_bRefY = 1;
  double m_dRefY = 2.0;
  std::vector<CStarHit> m_arrHits;
  std::vector<CStarPoint> m_arrPoints;

 protected:
  void SetAxisTitles();
  void RunSettingsDialog();
};
