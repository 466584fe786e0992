/*
 * Gives the panel registry one factory per sub-chart class, keyed by the class's own kType; each
 * factory builds its chart with a null page node.
 */
#include "charts/sub/SubCharts.h"

#include <memory>

#include "charts/sub/BlockSubDay.h"
#include "charts/sub/BlockSubExtra.h"
#include "charts/sub/BlockSubIndex.h"
#include "panels/frame/SubPanelRegistry.h"

namespace {
template <typename T>
void Register() {
  RegisterSubPanel(T::kType, [] { return std::unique_ptr<CBlockWnd>(new T(nullptr)); });
}
}  // namespace

void RegisterSubCharts() {
  Register<CBlockSubMinute>();
  Register<CBlockSubDay>();
  Register<CBlockSubIndex>();
  Register<CBlockSubExtra>();
}
