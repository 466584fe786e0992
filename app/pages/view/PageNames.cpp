#include "app/pages/view/PageNames.h"

#include <fmt/format.h>

#include <cstdlib>

std::string GetPageGroupName(int page) {
  static const char* const kGroups[] = {"市场全景", "板块监测", "大盘分析", "个股分析", "分类报价", "F10",
                                        "综合排名", "资讯信息", "多股同列", "成交明细", "分价表",   "Corvalin"};
  const int group = page / 100;
  if (group == 0) return fmt::format("自定义{}", page);
  if (group >= 1 && group <= 12) return kGroups[group - 1];
  return fmt::format("{}", page);
}

std::int32_t PageNumberFromPath(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  return static_cast<std::int32_t>(std::atol(name.c_str()));
}
