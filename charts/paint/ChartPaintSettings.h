#pragma once

// The chart settings of profile section "System" that painting reads.
struct ChartPaintSettings {
  int yangST = 0;      // rising candles filled
  int yinST = 1;       // falling candles filled
  int kLineWidth = 1;  // pen width of candles and bars
  int lineWidth = 1;   // pen width of the grid
};

// The settings, read from the profile on first use.
ChartPaintSettings& GetChartPaintSettings();
// Reads them again (after the user changed them).
void LoadChartPaintSettings();
