#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartMetrics.h"
#include "charts/pane/ChartPane.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/IndLibrary.h"
#include "net/series/SeriesKinds.h"
#include "tests/core/boards/GoodsFixture.h"
#include "tests/formula/ShippedFormulas.h"

namespace quotarium::test {

// A chart over a fresh program folder, with the shipped formulas and the series kinds.
class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadShippedFormulas();
    RegisterSeriesKinds();
  }

  // A K-line chart of `count` day bars (all valid) in a plot of the given width.
  void MakeKLineChart(CBlockPic& chart, int count, int visible, int plotWidth) {
    chart.m_nKind = kChartDayBars;
    chart.m_nSubPeriod = 1;
    chart.m_nBarCount = count;
    chart.AllocBars();
    chart.m_nFirstValid = 0;
    chart.m_nEndValid = count;
    chart.m_nVisible = visible;
    chart.m_nEndShown = count;
    chart.m_rcPlot = CRect(0, 0, plotWidth, 300);
    chart.ScrollToCursor();
  }

  ProgramFolderScope folder;
};

}  // namespace quotarium::test
