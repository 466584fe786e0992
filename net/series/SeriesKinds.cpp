#include "net/series/SeriesKinds.h"

#include <memory>

#include "core/goods/Goods.h"
#include "net/series/MinuteSeries.h"
#include "net/series/OrderQueueSeries.h"
#include "net/series/TickSeries.h"

namespace {

template <typename S>
std::unique_ptr<CGoodsSeries> Make(CGoods&, const SeriesKeys&) {
  return std::make_unique<S>();
}

std::unique_ptr<CGoodsSeries> MakeDayMinutes(CGoods&, const SeriesKeys& keys) {
  return std::make_unique<CGoodsSeries26129>(keys.value);
}

}  // namespace

void RegisterSeriesKinds() {
  SetSeriesFactory(2, Make<CMinuteSeries>);
  SetSeriesFactory(5, MakeDayMinutes);
  SetSeriesFactory(11, Make<CTradeSeries>);
  SetSeriesFactory(12, Make<CGoodsSeries22703>);
  SetSeriesFactory(13, Make<CSnapshotTickSeries>);
  SetSeriesFactory(14, Make<COrderSeries>);
  SetSeriesFactory(21, Make<CPriceLevelSeries>);
  SetSeriesFactory(22, Make<COrderQueueSeries>);
}
