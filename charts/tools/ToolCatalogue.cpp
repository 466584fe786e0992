/*
 * Registers one factory per drawing tool under a string name, and each factory returns a new tool
 * in a unique_ptr. The names are lookup keys, so a renamed entry is no longer found under its old
 * name.
 */
#include "charts/tools/ToolCatalogue.h"

#include "charts/tools/ArcTools.h"
#include "charts/tools/FanTools.h"
#include "charts/tools/LevelTools.h"
#include "charts/tools/LineTools.h"
#include "charts/tools/MarkTools.h"
#include "charts/tools/PeriodTools.h"

namespace {

template <typename Tool>
void Enter(const char* name) {
  RegisterDrawTool(name, [] { return std::make_unique<Tool>(); });
}

}  // namespace

void RegisterChartDrawTools() {
  Enter<SZTool>("SZTool");
  Enter<GanTool>("GanTool");
  Enter<LineTool>("LineTool");
  Enter<QSLineTool>("QSLineTool");
  Enter<GoldLineTool>("GoldLineTool");
  Enter<BDLineTool>("BDLineTool");
  Enter<BFBLineTool>("BFBLineTool");
  Enter<XXHGLineTool>("XXHGLineTool");
  Enter<HGDLineTool>("HGDLineTool");
  Enter<HGSXLineTool>("HGSXLineTool");
  Enter<PeriodLineTool>("PeriodLineTool");
  Enter<F_PerLineTool>("F_PerLineTool");
  Enter<TextTool>("TextTool");
  Enter<BoxTool>("BoxTool");
  Enter<ArcTool>("ArcTool");
  Enter<F_ArcTool>("F_ArcTool");
  // Both names build the same class and differ just in the constructor argument, which Enter has
  // no way to pass.
  RegisterDrawTool("RiseTool", [] { return std::make_unique<ArrowTool>(0); });
  RegisterDrawTool("FallTool", [] { return std::make_unique<ArrowTool>(1); });
}
