#include "core/info/InfoMenu.h"

#include <fmt/format.h>

#include "core/goods/Folders.h"
#include "core/streams/TextHelpers.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"
#include "platform/sys/Profile.h"

namespace {

// Values are held in fixed buffers of the file's reader: longer ones lose their tail.
constexpr std::size_t kLongValue = 255;
constexpr std::size_t kShortValue = 127;

std::string Value(const std::string& path, std::string_view section, const std::string& key, std::size_t limit) {
  return CutToGbkBytes(GetPrivateProfileString(section, key, "", path), limit);
}

int Count(const std::string& path, std::string_view section) { return GetPrivateProfileInt(section, "num", 0, path); }

// The menu of the columns the program ships with: the maker's two, the provider's six, the
// maker's own lists and the server's lists; one line a setting.
constexpr const char* kDefaultInfoMenu = R"([Orvane]
num=1
name0=盘中快讯
name1=机构视点
[zx]
num=3
[zx1]
name=衡川信息
num=6
ZX1=宏观经济
ZX2=行业动态
ZX3=公司新闻
ZX4=市场评论
ZX5=债券基金
ZX6=海外市场
[zx2]
name=综合资讯
num=2
ZX1=今日新闻
ZX2=券商信息
[zx3]
name=服务器资讯
num=3
ZX1=个股研报
ZX2=专家专栏
ZX3=交易所公告
)";

void CreateSharedFolder(const std::string& relative) { CreateFolder(SharedFile(relative)); }

}  // namespace

std::vector<CInfoMenuItem>& InfoMenuGroups() {
  static std::vector<CInfoMenuItem> groups;
  return groups;
}

std::vector<std::string>& OwnColumnNames() {
  static std::vector<std::string> names;
  return names;
}

std::vector<std::string>& F10SearchSections() {
  static std::vector<std::string> sections;
  return sections;
}

bool InstallDefaultInfoMenu() {
  const std::string path = NativePath(ProgramFile("L2Data\\ZXMenu.ini"));
  if (FileExists(path)) return true;
  std::string text;
  for (const char* c = kDefaultInfoMenu; *c != '\0'; ++c) text += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
  EnsureParentFolder(path);
  return SaveFileAtomically(path, Utf8ToGbk(text));
}

void LoadInfoMenuConfig() {
  InfoMenuGroups().clear();
  OwnColumnNames().clear();
  InfoTextFilters().clear();
  const std::string path = ProgramFile("L2Data\\ZXMenu.ini");

  for (int i = 1, n = Count(path, "Filter"); i <= n; ++i)
    InfoTextFilters().push_back(Value(path, "Filter", fmt::format("Filter{}", i), kLongValue));
  for (int i = 1, n = Count(path, "F10Search"); i <= n; ++i)
    F10SearchSections().push_back(Value(path, "F10Search", fmt::format("F10Search{}", i), kLongValue));
  // name0 .. name<num>: num is the index of the last key, not the number of keys.
  for (int i = 0, n = Count(path, "Orvane"); i <= n; ++i) {
    std::string name = Value(path, "Orvane", fmt::format("name{}", i), kLongValue);
    if (!name.empty()) OwnColumnNames().push_back(std::move(name));
  }
  for (int i = 1, n = Count(path, "F10"); i <= n; ++i) {
    const std::string name = Value(path, "F10", fmt::format("name{}", i), kShortValue);
    if (name.empty() || name == kDefaultInfoProvider) continue;
    for (const char* market : {"shase", "sznse", "pk"}) CreateSharedFolder(fmt::format("L2Data\\{}\\base\\{}\\", market, name));
  }
  for (int i = 1, n = Count(path, "zx"); i <= n; ++i) {
    const std::string section = fmt::format("zx{}", i);
    CInfoMenuItem group;
    group.name = Value(path, section, "name", kShortValue);
    if (group.name.empty()) continue;
    CreateSharedFolder(fmt::format("L2Data\\{}\\tszx\\", group.name));
    CreateSharedFolder(fmt::format("L2Data\\{}\\news\\", group.name));
    if (group.name != kDefaultInfoProvider) {
      for (const char* kind : {"Info1", "Info2"})
        for (const char* market : {"shase", "sznse", "pk"})
          CreateSharedFolder(fmt::format("L2Data\\{}\\{}\\{}\\", market, kind, group.name));
    }
    for (int j = 1, m = Count(path, section); j <= m; ++j) {
      const std::string entry = Value(path, section, fmt::format("ZX{}", j), kShortValue);
      group.entries.push_back(entry.substr(0, entry.find(',')));
    }
    InfoMenuGroups().push_back(std::move(group));
  }
}

int GetInfoMenuProvider(CInfoMenuItem& out) {
  if (InfoMenuGroups().empty()) return 0;
  out = InfoMenuGroups().front();
  return 1;
}
