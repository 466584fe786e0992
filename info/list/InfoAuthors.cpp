#include "info/list/InfoAuthors.h"

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "platform/sys/Profile.h"

namespace {

constexpr int kAuthors = 8;
constexpr int kIcons = 5;
const CInfoAuthor kDefaultAuthors[kAuthors] = {
    {"王明远", 0}, {"李清和", 0}, {"陈思齐", 1}, {"赵德安", 1}, {"周文涛", 2}, {"孙若愚", 2}, {"刘子衡", 3}, {"吴静安", 4},
};

}  // namespace

std::vector<CInfoAuthor> LoadInfoAuthors() {
  std::vector<CInfoAuthor> authors(kDefaultAuthors, kDefaultAuthors + kAuthors);
  for (int i = 0; i < kAuthors; ++i) {
    const std::string value = GetProfileString("InfoAuthors", fmt::format("Author{}", i + 1));
    const std::size_t comma = value.rfind(',');
    const std::string name = value.substr(0, comma);
    if (name.empty()) continue;
    authors[static_cast<std::size_t>(i)].name = name;
    if (comma != std::string::npos) {
      const int icon = std::atoi(value.c_str() + comma + 1);
      authors[static_cast<std::size_t>(i)].icon = icon >= 0 && icon < kIcons ? icon : 0;
    }
  }
  return authors;
}

int FindInfoAuthor(const std::vector<CInfoAuthor>& authors, const std::string& text) {
  for (std::size_t i = 0; i < authors.size(); ++i)
    if (!authors[i].name.empty() && text.find(authors[i].name) != std::string::npos) return static_cast<int>(i);
  return -1;
}
