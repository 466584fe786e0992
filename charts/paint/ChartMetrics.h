#pragma once

// The measured font metrics the charts lay out with: the three chart fonts (first font character
// width and line height, second font character width, third font line height) and the small
// fonts of the axis labels. The main window measures them at start-up and after a change of
// appearance; the defaults are those of the standard fonts.
struct ChartMetrics {
  int charWidth1 = 7;
  int lineHeight1 = 14;
  int charWidth2 = 7;
  int lineHeight3 = 12;
  int smallCharWidth = 6;
  int smallCharHeight = 12;
};

ChartMetrics& GetChartMetrics();
