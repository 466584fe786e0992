#pragma once

#include <QApplication>

#include "calc/BarRecords.h"
#include "calc/model/QRExp.h"
#include "core/util/ColorScheme.h"
#include "formula/IndLibrary.h"
#include "net/series/SeriesKinds.h"
#include "panels/colors/DefaultColors.h"

// What the chart benchmarks share: an offscreen application with the system formulas, the series
// kinds and the default colours (made once), and the day bar of a gently moving price.
inline void StartChartBenchApplication() {
  static const bool done = [] {
    static int argc = 1;
    static char name[] = "bench_charts";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    IndLibrary().LoadDaf(QUOTARIUM_SYS_DAF);
    RegisterSeriesKinds();
    BuildDefaultColorTable(GetColorScheme(), FALSE);
    CQRExp::m_pColor = GetColorScheme();
    return true;
  }();
  (void)done;
}

inline CKLineBar BenchBar(int i, std::uint32_t time) {
  CKLineBar b;
  b.time = time;
  b.close = 10 + (i % 37) * 0.05 + (i % 11) * 0.02;
  b.open = b.close - 0.03;
  b.high = b.close + 0.1;
  b.low = b.close - 0.12;
  b.volume = 1000 + (i * 7) % 500;
  b.amount = b.volume * b.close * 100;
  return b;
}
