/*
 * Builds the short names of generated securities from fixed character tables, each paired with the
 * abbreviation the keyboard search matches. The index alone picks the table entry, so the same
 * number gives the same name as long as the tables keep their order and size. Stems, business
 * words and plain ASCII texts are made separately and joined with operator+, which keeps text and
 * abbreviation in step.
 */
#include "tools/quotesim/market/SimNames.h"

#include <array>
#include <cctype>
#include <numeric>

namespace {

struct Syllable {
  const char* text;
  char initial;
};

// Inserting, removing or moving an entry renames the generated stems, because SimStem picks by
// position. Each text must stay one three-byte UTF-8 character, which SimFirstChar relies on.
constexpr Syllable kFirst[] = {
    {"华", 'H'}, {"东", 'D'}, {"中", 'Z'}, {"金", 'J'}, {"天", 'T'}, {"海", 'H'}, {"南", 'N'}, {"新", 'X'},
    {"国", 'G'}, {"大", 'D'}, {"宝", 'B'}, {"恒", 'H'}, {"永", 'Y'}, {"万", 'W'}, {"光", 'G'}, {"美", 'M'},
    {"明", 'M'}, {"安", 'A'}, {"泰", 'T'}, {"鸿", 'H'}, {"瑞", 'R'}, {"兆", 'Z'}, {"祥", 'X'}, {"福", 'F'},
    {"通", 'T'}, {"亚", 'Y'}, {"太", 'T'}, {"宏", 'H'}, {"丰", 'F'}, {"嘉", 'J'}, {"富", 'F'}, {"德", 'D'},
    {"康", 'K'}, {"开", 'K'}, {"联", 'L'}, {"荣", 'R'}, {"威", 'W'}, {"凯", 'K'}, {"鹏", 'P'}, {"龙", 'L'},
    {"飞", 'F'}, {"腾", 'T'}, {"江", 'J'}, {"湖", 'H'}, {"山", 'S'}, {"西", 'X'}, {"北", 'B'}, {"云", 'Y'},
};

constexpr Syllable kSecond[] = {
    {"达", 'D'}, {"信", 'X'}, {"源", 'Y'}, {"隆", 'L'}, {"宇", 'Y'}, {"星", 'X'}, {"润", 'R'}, {"阳", 'Y'},
    {"峰", 'F'}, {"远", 'Y'}, {"泽", 'Z'}, {"力", 'L'}, {"华", 'H'}, {"通", 'T'}, {"胜", 'S'}, {"利", 'L'},
    {"成", 'C'}, {"和", 'H'}, {"盈", 'Y'}, {"誉", 'Y'}, {"晨", 'C'}, {"辉", 'H'}, {"宁", 'N'}, {"海", 'H'},
    {"林", 'L'}, {"江", 'J'}, {"风", 'F'}, {"方", 'F'}, {"新", 'X'}, {"元", 'Y'}, {"博", 'B'}, {"创", 'C'},
    {"立", 'L'}, {"科", 'K'}, {"维", 'W'}, {"欧", 'O'}, {"奥", 'A'}, {"莱", 'L'}, {"鼎", 'D'}, {"泉", 'Q'},
};

struct Word {
  const char* text;
  const char* pinyin;
};

// Abbreviations may repeat, as NY does for two words here, so they do not identify a word.
constexpr Word kBusiness[] = {
    {"科技", "KJ"}, {"电子", "DZ"}, {"医药", "YY"}, {"能源", "NY"}, {"化工", "HG"}, {"钢铁", "GT"},
    {"汽车", "QC"}, {"机械", "JX"}, {"电力", "DL"}, {"物流", "WL"}, {"食品", "SP"}, {"建设", "JS"},
    {"控股", "KG"}, {"股份", "GF"}, {"实业", "SY"}, {"发展", "FZ"}, {"环保", "HB"}, {"信息", "XX"},
    {"航空", "HK"}, {"水泥", "SN"}, {"纸业", "ZY"}, {"电气", "DQ"}, {"通信", "TX"}, {"软件", "RJ"},
    {"材料", "CL"}, {"矿业", "KY"}, {"农业", "NY"}, {"置业", "ZY"}, {"港口", "GK"}, {"高速", "GS"},
    {"旅游", "LY"}, {"酒店", "JD"}, {"百货", "BH"}, {"商贸", "SM"}, {"纺织", "FZ"}, {"服装", "FZ"},
    {"家电", "JD"}, {"光电", "GD"}, {"生物", "SW"}, {"制药", "ZY"}, {"啤酒", "PJ"}, {"黄金", "HJ"},
    {"煤业", "MY"}, {"船舶", "CB"}, {"电器", "DQ"}, {"精密", "JM"}, {"仪器", "YQ"}, {"证券", "ZQ"},
    {"保险", "BX"}, {"地产", "DC"}, {"投资", "TZ"}, {"创新", "CX"}, {"网络", "WL"}, {"文化", "WH"},
    {"教育", "JY"}, {"影视", "YS"}, {"智能", "ZN"}, {"金融", "JR"}, {"陶瓷", "TC"}, {"玻璃", "BL"},
};

constexpr std::uint32_t kFirstCount = std::size(kFirst);
constexpr std::uint32_t kSecondCount = std::size(kSecond);
// SimStem walks every pair once.
static_assert(std::gcd(kFirstCount + 1, kSecondCount) == 1);

}  // namespace

std::uint32_t SimStemCount() { return kFirstCount * kSecondCount; }

SimName SimStem(std::uint32_t n) {
  // Neighbouring numbers differ in the first character, so that a run of codes reads varied.
  const Syllable& a = kFirst[n % kFirstCount];
  // Adding n / kFirstCount shifts the second character by one more on each pass over the first
  // table. With 48 first and 40 second characters, n = 50 gives first index 2 and second index (1
  // + 50) % 40 = 11. With n alone the pairs would repeat after 240 numbers instead of 1920.
  const Syllable& b = kSecond[(n / kFirstCount + n) % kSecondCount];
  return {std::string(a.text) + b.text, std::string{a.initial, b.initial}};
}

std::uint32_t SimBusinessCount() { return std::size(kBusiness); }

SimName SimBusiness(std::uint32_t n) {
  const Word& w = kBusiness[n % std::size(kBusiness)];
  return {w.text, w.pinyin};
}

SimName SimAscii(const std::string& text) {
  SimName name{text, {}};
  // The text itself stays unchanged; "A-b 3" gets the abbreviation "AB3". The casts to unsigned
  // char are needed because the ctype functions are undefined for negative values other than EOF.
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) || std::isalpha(static_cast<unsigned char>(c))) {
      name.pinyin += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return name;
}

SimName operator+(const SimName& a, const SimName& b) { return {a.text + b.text, a.pinyin + b.pinyin}; }

SimName SimFirstChar(const SimName& name) {
  // Every character of the tables is three UTF-8 bytes.
  return {name.text.substr(0, 3), name.pinyin.substr(0, 1)};
}
