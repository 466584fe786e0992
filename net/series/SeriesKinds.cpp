/*
 * Ties each series kind number to a function that creates the series object. The factories share
 * one signature, taking the goods record and the keys, and hand the new series over to the caller.
 * Classes that need a key in their constructor have a factory of their own; the others go through
 * one template that ignores both arguments.
 */
#include "net/series/SeriesKinds.h"

#include <memory>

#include "core/goods/Goods.h"
#include "net/series/BarSeries.h"
#include "net/series/LocalSeries.h"
#include "net/series/MinuteSeries.h"
#include "net/series/MultiDaySeries.h"
#include "net/series/OrderQueueSeries.h"
#include "net/series/ReplaySeries.h"
#include "net/series/TickSeries.h"

namespace {

template <typename S>
std::unique_ptr<CGoodsSeries> Make(CGoods&, const SeriesKeys&) {
  return std::make_unique<S>();
}

std::unique_ptr<CGoodsSeries> MakeDayMinutes(CGoods&, const SeriesKeys& keys) {
  return std::make_unique<CGoodsSeries26129>(keys.value);
}

// One class serves the three local kinds, so the object must be told which of them it is.
std::unique_ptr<CGoodsSeries> MakeLocal(CGoods&, const SeriesKeys& keys) {
  return std::make_unique<CGoodsSeriesLocal>(keys.kind);
}

}  // namespace

void RegisterSeriesKinds() {
  SetSeriesFactory(2, Make<CMinuteSeries>);
  SetSeriesFactory(3, Make<CBarSeries>);
  SetSeriesFactory(4, Make<CBarSeries>);
  SetSeriesFactory(5, MakeDayMinutes);
  SetSeriesFactory(6, Make<CGoodsSeries26229>);
  SetSeriesFactory(11, Make<CTradeSeries>);
  SetSeriesFactory(12, Make<CGoodsSeries22703>);
  SetSeriesFactory(13, Make<CSnapshotTickSeries>);
  SetSeriesFactory(14, Make<COrderSeries>);
  SetSeriesFactory(21, Make<CPriceLevelSeries>);
  SetSeriesFactory(22, Make<COrderQueueSeries>);
  SetSeriesFactory(50, Make<CReplaySeries>);
  for (std::uint16_t kind : {101, 102, 103}) SetSeriesFactory(kind, MakeLocal);
}
