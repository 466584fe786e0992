#include "core/goods/GoodsSeries.h"

#include <array>
#include <atomic>

#include "core/goods/Goods.h"

namespace {

std::array<std::atomic<SeriesFactory>, 256> g_factories{};

}  // namespace

void CGoodsSeries::Release() {
  if (owner != nullptr) owner->ReleaseSeries(this);
}

void SetSeriesFactory(std::uint16_t kind, SeriesFactory factory) {
  if (kind < g_factories.size()) g_factories[kind].store(factory);
}

std::unique_ptr<CGoodsSeries> MakeSeries(CGoods& owner, const SeriesKeys& keys) {
  std::unique_ptr<CGoodsSeries> s;
  SeriesFactory factory = keys.kind < g_factories.size() ? g_factories[keys.kind].load() : nullptr;
  if (factory != nullptr) {
    s = factory(owner, keys);
  } else if (keys.kind == 50) {
    s = std::make_unique<CGoodsSeries>();
  }
  if (s == nullptr) return nullptr;
  s->owner = &owner;
  s->kind = keys.kind;
  s->period = keys.period;
  s->subKey = keys.subKey;
  s->key = keys.key;
  return s;
}
