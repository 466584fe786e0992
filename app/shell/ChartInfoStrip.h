#pragma once

#include "charts/pane/ChartInfoMines.h"
#include "info/list/BlockInfoBase.h"

class CBlockPic;

// A chart's information strip: a hidden information list (window id 1000) of the chart's stock,
// live while its chart is, that has the chart draw its marks again when its items change.
class CChartInfoStrip : public CBlockInfoBase, public IChartInfoStrip {
 public:
  explicit CChartInfoStrip(CBlockPic& chart);

  std::uint16_t GetCategory() const override { return static_cast<std::uint16_t>(m_nCategory); }
  const std::vector<CInfoItem>& GetItems() const override { return m_items.Items(); }
  void SetCategory(std::uint16_t category) override { CBlockInfoBase::SetCategory(static_cast<std::int16_t>(category)); }
  void FollowStock(int stockId) override { CBlockInfoBase::SetStock(stockId, nullptr); }
  void RequestData() override { CBlockInfoBase::RequestData(); }
  void CancelRequest() override { CBlockInfoBase::CancelRequest(); }

  BOOL IsLive() override;
  void OnListChanged() override;

 private:
  CBlockPic& m_chart;
};
