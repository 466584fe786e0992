#include <algorithm>
#include <mutex>
#include <shared_mutex>

#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "platform/base/Encoding.h"
#include "platform/sys/Profile.h"

#include <fstream>

namespace {

struct LetterRange {
  char letter;
  std::uint16_t from;
  std::uint16_t to;
};

std::uint16_t GbkCode(const char* utf8) {
  std::string g = Utf8ToGbk(utf8);
  return static_cast<std::uint16_t>(static_cast<unsigned char>(g[0]) << 8 | static_cast<unsigned char>(g[1]));
}

// GB2312 level-1 characters are ordered by pinyin: the first and last character of each letter.
const std::vector<LetterRange>& LetterTable() {
  static const std::vector<LetterRange> table = [] {
    const struct {
      char letter;
      const char* from;
      const char* to;
    } rows[] = {
        {'A', "啊", "澳"}, {'B', "芭", "怖"}, {'C', "擦", "错"}, {'D', "搭", "堕"}, {'E', "蛾", "贰"},
        {'F', "发", "咐"}, {'G', "噶", "过"}, {'H', "哈", "祸"}, {'J', "击", "骏"}, {'K', "喀", "阔"},
        {'L', "垃", "络"}, {'M', "妈", "穆"}, {'N', "拿", "诺"}, {'O', "哦", "沤"}, {'P', "啪", "瀑"},
        {'Q', "期", "群"}, {'R', "然", "弱"}, {'S', "撒", "所"}, {'T', "塌", "唾"}, {'W', "挖", "误"},
        {'X', "昔", "迅"}, {'Y', "压", "孕"}, {'Z', "匝", "座"},
    };
    std::vector<LetterRange> t;
    for (const auto& r : rows) t.push_back({r.letter, GbkCode(r.from), GbkCode(r.to)});
    return t;
  }();
  return table;
}

char TableLetter(std::uint16_t c) {
  for (const LetterRange& r : LetterTable()) {
    // The full-width capital of the row's letter: Ａ is A3C1.
    if ((c >= r.from && c <= r.to) || c == 0xA3C1 + (r.letter - 'A')) return r.letter;
  }
  return 0;
}

std::shared_mutex g_listMutex;
std::vector<std::string> g_supplement;
std::vector<std::string> g_polyphones;

// True when the line (a letter followed by characters) holds the character.
bool LineHolds(const std::string& line, unsigned char lead, unsigned char trail) {
  for (std::size_t i = 1; i < line.size();) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (c >= 0x80) {
      if (i + 1 < line.size() && c == lead && static_cast<unsigned char>(line[i + 1]) == trail) return true;
      i += 2;
    } else {
      ++i;
    }
  }
  return false;
}

char FirstHolding(const std::vector<std::string>& lines, unsigned char lead, unsigned char trail) {
  for (const std::string& line : lines) {
    if (line.size() >= 2 && LineHolds(line, lead, trail)) return line[0];
  }
  return 0;
}

}  // namespace

void SetPinyinSupplement(std::vector<std::string> gbkLines) {
  std::unique_lock lock(g_listMutex);
  g_supplement = std::move(gbkLines);
}

void SetPolyphoneList(std::vector<std::string> gbkEntries) {
  std::unique_lock lock(g_listMutex);
  g_polyphones.clear();
  for (std::string& e : gbkEntries) {
    if (!e.empty()) g_polyphones.push_back(std::move(e));
  }
}

void LoadPinyinSupplement() {
  std::vector<std::string> lines;
  std::ifstream in(SharedFile("HZNew.txt"), std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  SetPinyinSupplement(std::move(lines));
}

bool LoadPolyphoneList() {
  const std::string path = ProgramFile("L2Data\\ZXMenu.ini");
  std::vector<std::pair<int, std::string>> numbered;
  for (const std::string& key : GetPrivateProfileKeys("PY", path)) {
    if (key.size() < 3 || (key[0] != 'P' && key[0] != 'p') || (key[1] != 'Y' && key[1] != 'y')) continue;
    if (key.size() > 8 || key.find_first_not_of("0123456789", 2) != std::string::npos) continue;
    numbered.emplace_back(std::stoi(key.substr(2)), Utf8ToGbk(GetPrivateProfileString("PY", key, "", path)));
  }
  std::sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> entries;
  for (auto& [n, entry] : numbered) {
    if (!entry.empty()) entries.push_back(std::move(entry));
  }
  std::size_t before;
  {
    std::shared_lock lock(g_listMutex);
    before = g_polyphones.size();
  }
  bool changed = entries.size() != before;
  SetPolyphoneList(std::move(entries));
  return changed;
}

void CGoods::BuildPinyin() {
  std::vector<std::string> list(1);
  std::shared_lock lists(g_listMutex);
  for (std::size_t i = 0; i < sizeof name && name[i] != 0; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) {
      for (std::string& s : list) s += static_cast<char>(c);
      continue;
    }
    if (c >= 'a' && c <= 'z') {
      for (std::string& s : list) s += static_cast<char>(c - 'a' + 'A');
      continue;
    }
    if (c < 0x80 || i + 1 >= sizeof name) continue;
    const auto trail = static_cast<unsigned char>(name[++i]);
    std::vector<char> candidates;
    if (char t = TableLetter(static_cast<std::uint16_t>(c << 8 | trail)); t != 0) {
      candidates.push_back(t);
    } else if (char s = FirstHolding(g_supplement, c, trail); s != 0) {
      candidates.push_back(s);
    }
    if (char p = FirstHolding(g_polyphones, c, trail); p != 0) candidates.push_back(p);
    if (candidates.empty()) continue;
    std::vector<std::string> next;
    next.reserve(list.size() * candidates.size());
    for (char letter : candidates) {
      for (const std::string& s : list) next.push_back(s + letter);
    }
    list = std::move(next);
  }
  pinyin = std::move(list);
}
