#include "panels/frame/SubPanelRegistry.h"

#include <map>

#include "panels/base/BlockWnd.h"

namespace {

std::map<int, SubPanelCreator>& Creators() {
  static std::map<int, SubPanelCreator> creators;
  return creators;
}

}  // namespace

void RegisterSubPanel(int subType, SubPanelCreator creator) {
  if (creator) Creators()[subType] = std::move(creator);
  else Creators().erase(subType);
}

void UnregisterSubPanel(int subType) { Creators().erase(subType); }

bool IsSubPanelRegistered(int subType) { return Creators().count(subType) != 0; }

std::unique_ptr<CBlockWnd> CreateSubBlock(int subType) {
  const auto it = Creators().find(subType);
  return it != Creators().end() ? it->second() : nullptr;
}

const std::array<CSubPanelMenuEntry, 24>& SubPanelMenuEntries() {
  static const std::array<CSubPanelMenuEntry, 24> entries = {{
      {101, "分笔成交"}, {102, "逐笔成交"}, {103, "财务数据"}, {104, "分价表"},   {105, "盘口矩阵"},
      {106, "委托队列"}, {107, "队列矩阵"}, {108, "最大撤单"}, {109, "累计撤单"}, {110, "分时副图"},
      {111, "日线副图"}, {112, "指数副图"}, {113, "附加图形"}, {114, "行业排名"}, {115, "逐笔交易"},
      {116, "龙虎看盘"}, {117, "成交统计"}, {119, "短线精灵"}, {120, "筹码分析"}, {121, "自动解盘"},
      {124, "关联板块"}, {125, "关联强势"}, {126, "板块强势"}, {129, "五档成交"},
  }};
  return entries;
}
