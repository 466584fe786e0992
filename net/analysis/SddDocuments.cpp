/*
 * Turns analysis documents, received as JSON text, into the texts and rows of an SddEntry. A table
 * gives each item key its kind and category, and the category decides the key under which the
 * document is fetched. ParseSddDocument creates the category's keys in the entry, then runs one
 * loader per element of the root array; the loaders walk paths of nested arrays through
 * DocumentReader and collect string members. Quotes come in another form, a list of objects with
 * number members, and go through ForEachQuote. Text that is not valid JSON changes nothing.
 */
#include "net/analysis/SddDocuments.h"

#include <fmt/format.h>

#include <array>
#include <initializer_list>
#include <tuple>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// One row of the key table: kind decides whether the answer lands in the entry's texts or its
// rows, category which document holds it.
struct ItemKey {
  const char* key;
  int kind;  // 0 text, 1 rows
  SddCategory category;
};

constexpr SddCategory kCo = SddCategory::kCoStock;
constexpr SddCategory kMsg = SddCategory::kMsgEval;
constexpr SddCategory kInd = SddCategory::kIndBack;
constexpr SddCategory kPg = SddCategory::kPgFirst;
constexpr SddCategory kBig = SddCategory::kBigInd;
constexpr SddCategory kBlock = SddCategory::kBlockTrend;
constexpr SddCategory kTrend = SddCategory::kStockTrend;
constexpr SddCategory kMajor = SddCategory::kMajor;
constexpr SddCategory kQuotes = SddCategory::kQuotes;

// The 54 item keys in table order; "blcokTrendPriceChange" is spelt so.
constexpr std::array<ItemKey, 54> kItemKeys = {{
    {"cofinance", 0, kCo},
    {"majorLess", 0, kCo},
    {"majorMore", 0, kCo},
    {"majorNew", 0, kCo},
    {"majorQuit", 0, kCo},
    {"coDes", 0, kCo},
    {"indusDes", 0, kCo},
    {"coNewsType", 1, kCo},
    {"coNewsContent", 1, kCo},
    {"coGrowDate", 1, kCo},
    {"coGrowLine", 1, kCo},
    {"coJLRPer", 0, kCo},
    {"coZYSRPer", 0, kCo},
    {"coMGXJL", 0, kCo},
    {"msgTitle", 0, kMsg},
    {"msgDate", 1, kMsg},
    {"msgDes", 1, kMsg},
    {"msgInfo", 1, kMsg},
    {"indusTitle", 0, kInd},
    {"indusNow", 0, kInd},
    {"indusFuture", 0, kInd},
    {"industAna", 0, kInd},
    {"indusType", 0, kPg},
    {"Summarize", 0, kPg},
    {"HowToDo", 0, kPg},
    {"Con", 0, kPg},
    {"TotalScore", 0, kPg},
    {"generalTechTitle", 0, kPg},
    {"generalTech", 0, kPg},
    {"generalTextureTitle", 0, kPg},
    {"generalTexture", 0, kPg},
    {"indusNewsDate", 1, kBig},
    {"indusNewsEffec", 1, kBig},
    {"indusNewsTitle", 1, kBig},
    {"blockTrendInfo", 0, kBlock},
    {"blockTrendType", 1, kBlock},
    {"blockTrendIdxChange", 1, kBlock},
    {"blcokTrendPriceChange", 1, kBlock},
    {"generalTechDes", 1, kTrend},
    {"MajorCGDate", 1, kMajor},
    {"MajorCGRat", 1, kMajor},
    {"MajorNetCapitalType", 1, kMajor},
    {"MajorNetCapitalValue", 1, kMajor},
    {"MajorTitle", 0, kMajor},
    {"MajorInOutDate", 1, kMajor},
    {"MajorInOutValue", 1, kMajor},
    {"I5", 0, kQuotes},
    {"I10", 0, kQuotes},
    {"I20", 0, kQuotes},
    {"I30", 0, kQuotes},
    {"F5", 0, kQuotes},
    {"F10", 0, kQuotes},
    {"F20", 0, kQuotes},
    {"F30", 0, kQuotes},
}};

// This order is also the order of values in the tech table, where an absent member leaves no gap.
constexpr const char* kQuoteMembers[] = {"I5", "I10", "I20", "I30", "F5", "F10", "F20", "F30"};

// The costock keys whose texts a selector row names.
bool IsPairedKey(std::string_view key) {
  // LoadCoStock fills these keys through Paired. A key added there belongs here too, or
  // ParseSddDocument would create it empty.
  for (std::string_view paired : {"coJLRPer", "coZYSRPer", "coMGXJL", "indusDes", "coDes"})
    if (key == paired) return true;
  return false;
}

const ItemKey* FindItemKey(std::string_view key) {
  for (const ItemKey& k : kItemKeys)
    if (key == k.key) return &k;
  return nullptr;
}

// The objects of the array member of an object; other kinds are skipped.
template <typename Visit>
void ForEachObject(const Json& parent, const char* member, Visit&& visit) {
  // find returns end for a value that is not an object, so parent may be of any kind.
  const auto it = parent.find(member);
  if (it == parent.end() || !it->is_array()) return;
  for (const Json& element : *it)
    if (element.is_object()) visit(element);
}

// The objects at the end of a path of array members: {"a", "b"} is a[].b[].
template <typename Visit>
void ForEachRow(const Json& parent, std::initializer_list<const char*> path, Visit&& visit) {
  // A lambda cannot name itself, so it receives itself as self. For the path {"top", "data"} it
  // goes through the objects of top, then through those of each data array, and visits the rows it
  // reaches when the path is used up.
  const auto walk = [&](auto& self, const Json& at, const char* const* step) -> void {
    if (step == path.end()) {
      visit(at);
      return;
    }
    ForEachObject(at, *step, [&](const Json& next) { self(self, next, step + 1); });
  };
  walk(walk, parent, path.begin());
}

// The string member of a row, or null.
const std::string* StringMember(const Json& row, const char* member) {
  // The pointer leads into the parsed document and is valid only while that lives; numbers and
  // null count as no string.
  const auto it = row.find(member);
  return it != row.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// Collects members of one root element into the entry. It holds only references, so entry and
// element must outlive it. The methods differ in how they treat what earlier elements left: Single
// and Paired overwrite, Joined and Extended append, Replaced starts over.
class DocumentReader {
 public:
  DocumentReader(SddEntry& entry, const Json& element) : m_entry(entry), m_element(element) {}

  // Each string found overwrites the text.
  void Single(const char* key, std::initializer_list<const char*> path, const char* member) {
    // The lookup creates the key even when no row matches, so later requests find an empty text
    // instead of a miss.
    std::string& text = m_entry.texts[key];
    ForEachRow(m_element, path, [&](const Json& row) {
      if (const std::string* v = StringMember(row, member)) text = *v;
    });
  }
  // Each string found is appended, with a line end.
  void Joined(const char* key, std::initializer_list<const char*> path, const char* member) {
    std::string& text = m_entry.texts[key];
    ForEachRow(m_element, path, [&](const Json& row) {
      if (const std::string* v = StringMember(row, member)) text += *v + "\n";
    });
  }
  // The list holds this element's strings only.
  void Replaced(const char* key, std::initializer_list<const char*> path, const char* member) {
    // With several root elements the last one decides the list, even if it holds none of these
    // strings.
    m_entry.rows[key].clear();
    Extended(key, path, member);
  }
  // The strings are appended to the list.
  void Extended(const char* key, std::initializer_list<const char*> path, const char* member) {
    std::vector<std::string>& list = m_entry.rows[key];
    ForEachRow(m_element, path, [&](const Json& row) {
      if (const std::string* v = StringMember(row, member)) list.push_back(*v);
    });
  }
  // Selector and value lists collected from the same rows; a selector of the table names the key
  // its value goes to.
  void Paired(std::initializer_list<const char*> path, const char* selector, const char* value,
              std::initializer_list<std::pair<const char*, const char*>> keys) {
    std::vector<const std::string*> selectors, values;
    ForEachRow(m_element, path, [&](const Json& row) {
      if (const std::string* s = StringMember(row, selector)) selectors.push_back(s);
      if (const std::string* v = StringMember(row, value)) values.push_back(v);
    });
    // Selectors and values are matched by position, up to the shorter list: selectors industry,
    // company with values A, B put A in indusDes and B in coDes.
    for (std::size_t i = 0; i < selectors.size() && i < values.size(); ++i)
      for (const auto& [type, key] : keys)
        if (*selectors[i] == type) m_entry.texts[key] = *values[i];
  }
  const Json& Element() const { return m_element; }
  SddEntry& Entry() { return m_entry; }

 private:
  SddEntry& m_entry;
  const Json& m_element;
};

void LoadCoStock(DocumentReader& r) {
  r.Single("cofinance", {"top", "data"}, "info");
  r.Single("majorLess", {"XDataIndustry", "data"}, "less");
  r.Single("majorMore", {"XDataIndustry", "data"}, "more");
  r.Single("majorNew", {"XDataIndustry", "data"}, "new");
  r.Single("majorQuit", {"XDataIndustry", "data"}, "quit");
  // The selectors are the document's own Chinese labels for net profit growth, main revenue growth
  // and cash flow per share, and must match byte for byte.
  r.Paired({"XData", "data"}, "TYPE", "Value",
           {{"净利润增长率", "coJLRPer"}, {"主营收入增长率", "coZYSRPer"}, {"每股现金流", "coMGXJL"}});
  r.Paired({"XWord", "data"}, "TYPE", "DES", {{"industry", "indusDes"}, {"company", "coDes"}});
  r.Extended("coNewsType", {"result", "group", "data"}, "GoodBad");
  r.Extended("coNewsContent", {"result", "group", "data"}, "info");
  r.Extended("coGrowDate", {"grow", "graph", "data"}, "Date");
  r.Extended("coGrowLine", {"grow", "graph", "data"}, "line");
}

void LoadMsgEval(DocumentReader& r) {
  r.Replaced("msgDate", {"recentNews", "data"}, "Date");
  r.Replaced("msgDes", {"recentNews", "data"}, "DES");
  r.Replaced("msgInfo", {"recentNews", "data"}, "Info");
  r.Single("msgTitle", {"top", "data"}, "info");
}

void LoadIndBack(DocumentReader& r) {
  r.Single("indusTitle", {"stockinfo", "data"}, "info");
  r.Single("indusNow", {"nowfuture", "data"}, "cur");
  r.Single("indusFuture", {"nowfuture", "data"}, "future");
  // The four parts are joined in this order into one text. Their path has a single step, since the
  // titles sit directly on the elements of each part.
  for (const char* part : {"evaluate", "grow", "posi", "rank"}) r.Joined("industAna", {part}, "title");
}

void LoadPgFirst(DocumentReader& r) {
  r.Single("Summarize", {"top", "data"}, "Summarize");
  r.Single("HowToDo", {"top", "data"}, "HowToDo");
  r.Single("Con", {"top", "data"}, "Con");
  r.Single("TotalScore", {"top", "data"}, "TotalScore");
  r.Single("indusType", {"top", "data"}, "IndustryType");
  // Per element of each part its lines, then its title.
  for (const auto& [part, titleKey, linesKey] :
       {std::tuple{"stock_tech", "generalTechTitle", "generalTech"},
        std::tuple{"stock_texture", "generalTextureTitle", "generalTexture"}}) {
    std::string& title = r.Entry().texts[titleKey];
    std::string& lines = r.Entry().texts[linesKey];
    // Joined does not fit here, because title and lines lie at different depths: the title in
    // stock_tech[], the lines in stock_tech[].group[].data[]. With two elements the lines of both
    // are kept, while the last title found wins.
    ForEachObject(r.Element(), part, [&](const Json& element) {
      ForEachRow(element, {"group", "data"}, [&](const Json& row) {
        if (const std::string* v = StringMember(row, "Bright")) lines += *v + "\n";
      });
      if (const std::string* v = StringMember(element, "title")) title = *v;
    });
  }
}

void LoadBigInd(DocumentReader& r) {
  r.Replaced("indusNewsDate", {"news", "data"}, "date");
  r.Replaced("indusNewsEffec", {"news", "data"}, "effect");
  r.Replaced("indusNewsTitle", {"news", "data"}, "title");
}

void LoadBlockTrend(DocumentReader& r) {
  r.Single("blockTrendInfo", {"top", "data"}, "info");
  r.Replaced("blockTrendIdxChange", {"rise", "data"}, "IndexChange");
  r.Replaced("blcokTrendPriceChange", {"rise", "data"}, "PriceChange");
  r.Replaced("blockTrendType", {"rise", "data"}, "TYPE");
}

void LoadStockTrend(DocumentReader& r) {
  std::vector<std::string>& list = r.Entry().rows["generalTechDes"];
  ForEachRow(r.Element(), {"top", "data"}, [&](const Json& row) {
    // One row adds up to four texts in this order, so positions in the list depend on which
    // members are present.
    for (const char* member : {"info", "Chips", "TodayDes", "LongDes"})
      if (const std::string* v = StringMember(row, member)) list.push_back(*v);
  });
}

void LoadMajor(DocumentReader& r) {
  r.Replaced("MajorInOutDate", {"CapitalInOutGraph", "data"}, "TradeDate");
  r.Replaced("MajorInOutValue", {"CapitalInOutGraph", "data"}, "NetCapital");
  r.Replaced("MajorCGDate", {"share", "data"}, "EndDate");
  r.Replaced("MajorCGRat", {"share", "data"}, "Rate");
  r.Replaced("MajorNetCapitalType", {"CapitalInOut", "data"}, "Type");
  r.Replaced("MajorNetCapitalValue", {"CapitalInOut", "data"}, "Capital");
  r.Single("MajorTitle", {"info", "data"}, "info");
}

// The last argument turns parse exceptions off: broken text gives a discarded value, neither
// object nor array, which the callers' kind checks reject.
Json ReadJson(std::string_view text) { return Json::parse(text.begin(), text.end(), nullptr, false); }

// Every number member of the quote list, in order, to the visitor with its name.
template <typename Visit>
void ForEachQuote(std::string_view text, Visit&& visit) {
  const Json document = ReadJson(text);
  if (!document.is_array()) return;
  for (const Json& object : document) {
    if (!object.is_object()) continue;
    for (const char* member : kQuoteMembers) {
      const auto it = object.find(member);
      // The fixed format writes six decimals, so 1.5 becomes "1.500000"; a member given as a
      // string is skipped.
      if (it != object.end() && it->is_number()) visit(member, fmt::format("{:f}", it->get<double>()));
    }
  }
}

}  // namespace

int GetItemKind(std::string_view key) {
  const ItemKey* k = FindItemKey(key);
  // An unknown key counts as text, so GetString handles it and GetVector returns nothing.
  return k != nullptr ? k->kind : 0;
}

SddCategory GetCategory(std::string_view key) {
  const ItemKey* k = FindItemKey(key);
  return k != nullptr ? k->category : SddCategory::kCoStock;
}

std::string CategoryName(SddCategory category) {
  static constexpr const char* kNames[] = {"costock",    "msgeval",    "indback", "pgfirst",           "bigind",
                                           "blocktrend", "stocktrend", "Major",   "ORVANE_SDD_QUOTES_"};
  // The enumerator's value is the index, so the names must stay in the order of SddCategory.
  return kNames[static_cast<int>(category)];
}

std::string CategoryDocumentKey(SddCategory category, int code) {
  switch (category) {
    case SddCategory::kBigInd:
    // These two categories pad the code to four digits, the default case to six: code 12 gives
    // "bigind0012" but "costock000012".
    case SddCategory::kBlockTrend: return fmt::format("{}{:04d}", CategoryName(category), code);
    case SddCategory::kQuotes: return CategoryName(category) + MarketCodeKey(code);
    default: return fmt::format("{}{:06d}", CategoryName(category), code);
  }
}

std::string MajorDocumentKey(std::string_view indusType, int code) {
  // Any other type, the empty text included, falls to "imfund"; type "new" with code 1 gives
  // "inewstock000001".
  const char* prefix = indusType == "less"   ? "ilifund"
                       : indusType == "new"  ? "inewstock"
                       : indusType == "none" ? "inofund"
                                             : "imfund";
  return fmt::format("{}{:06d}", prefix, code);
}

void ParseSddDocument(SddCategory category, std::string_view text, SddEntry& entry) {
  const Json document = ReadJson(text);
  if (!document.is_object()) return;
  const auto root = document.find("root");
  // Up to here the entry is untouched, so after a document of the wrong shape its keys are still
  // missing and the next request fetches again.
  if (root == document.end() || !root->is_array()) return;
  // Every key of the category exists after the parse but for the paired ones, which exist only
  // where the document has them; the lists it extends start again.
  const bool extends = category == SddCategory::kCoStock || category == SddCategory::kStockTrend;
  for (const ItemKey& k : kItemKeys) {
    if (k.category != category) continue;
    if (k.kind == 1) {
      std::vector<std::string>& list = entry.rows[k.key];
      // The loaders of these two categories append across elements. A paired key missing from
      // costock makes the cache read that document again, and without this clearing its rows would
      // double.
      if (extends) list.clear();
    } else if (!IsPairedKey(k.key)) {
      // The bare lookup creates an empty text, which marks the key as read.
      entry.texts[k.key];
    }
  }
  for (const Json& element : *root) {
    // An element that is not an object ends the parse; what earlier elements stored stays.
    if (!element.is_object()) return;
    DocumentReader reader(entry, element);
    switch (category) {
      case SddCategory::kCoStock: LoadCoStock(reader); break;
      case SddCategory::kMsgEval: LoadMsgEval(reader); break;
      case SddCategory::kIndBack: LoadIndBack(reader); break;
      case SddCategory::kPgFirst: LoadPgFirst(reader); break;
      case SddCategory::kBigInd: LoadBigInd(reader); break;
      case SddCategory::kBlockTrend: LoadBlockTrend(reader); break;
      case SddCategory::kStockTrend: LoadStockTrend(reader); break;
      case SddCategory::kMajor: LoadMajor(reader); break;
      // Quote documents have no root member and are read by StoreQuotes instead.
      case SddCategory::kQuotes: return;
    }
  }
}

void StoreQuotes(std::string_view text, SddEntry& entry) {
  // When several objects carry the same member, the last one wins.
  ForEachQuote(text, [&](const char* member, std::string value) { entry.texts[member] = std::move(value); });
}

std::vector<std::string> ParseTechTable(std::string_view text) {
  std::vector<std::string> table;
  ForEachQuote(text, [&](const char*, std::string value) { table.push_back(std::move(value)); });
  return table;
}

std::string MarketCodeKey(int goodsId) {
  const int market = goodsId / 1000000;
  // Only markets 0 and 1 have a prefix: 600000 gives "sh600000", 1000001 gives "sz000001", and
  // 2000001 gives an empty text.
  if (market != 0 && market != 1) return {};
  return fmt::format("{}{:06d}", market == 0 ? "sh" : "sz", goodsId % 1000000);
}

std::vector<std::string> SplitString(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  if (separator.empty()) return {std::string(text)};
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size())
    parts.emplace_back(text.substr(start, at - start));
  // The rest after the last separator is added even when empty: "a|b|" gives "a", "b" and "", and
  // an empty text gives one empty part.
  parts.emplace_back(text.substr(start));
  return parts;
}
