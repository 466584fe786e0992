#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CEdit;
class CGoods;
class CGoodsTable;

// The prompt an empty keyboard box shows.
inline constexpr std::string_view kKeyboardPrompt = "股票代码/拼音";
// A keyboard box holds at most this many characters.
inline constexpr int kKeyboardMaxChars = 12;

inline constexpr int kMatchCommand = 1;
inline constexpr int kMatchSecurity = 4;
inline constexpr int kRankExact = 0;
inline constexpr int kRankPartial = 10;

// One result of the keyboard search.
struct CKeyboardMatch {
  std::int32_t kind = 0;  // 4 a security, 1 a shortcut code, 0 the empty match
  std::string key;        // the security id as seven digits, or the code
  std::string text;       // what the list shows
  std::int32_t id = 0;
  std::int32_t rank = kRankPartial;  // 0 exact, 10 partial

  bool operator==(const CKeyboardMatch& o) const {
    return kind == o.kind && key == o.key && text == o.text && rank == o.rank;
  }
};
// Rank, then kind, text and key.
bool operator<(const CKeyboardMatch& a, const CKeyboardMatch& b);

// The source text padded with blanks to eight characters, then the display name.
std::string KeyboardMatchText(std::string_view source, std::string_view name);

// Who hears about a search: a box shows its results or its prompt again.
class IKeyboardSearchOwner {
 public:
  virtual ~IKeyboardSearchOwner() = default;
  virtual void OnKeyboardResults(int count) = 0;
  virtual void OnKeyboardReset() = 0;
  // Whether the shortcut codes are listed too: where a choice runs as a shortcut.
  virtual bool ListsShortcutCodes() const { return false; }
};

// The incremental search of a keyboard box over the goods table: codes, names and pinyin
// abbreviations that contain the typed text, exact matches first; where the owner lists them, the
// shortcut codes that begin with it as well, each before the stocks of its rank.
class CKeyboardSearch {
 public:
  explicit CKeyboardSearch(IKeyboardSearchOwner* owner, CGoodsTable* table = nullptr);

  // Searches the edit's whole text and tells the owner.
  void Search(CEdit& edit);
  // The search itself, without an edit.
  void Search(std::string_view input);
  // A typed character (upper-cased) at the end of the edit; the 13th is dropped.
  void OnChar(CEdit& edit, char ch);
  // Removes the last character, or with one character left asks the owner to reset.
  void OnBackspace(CEdit& edit);
  void Select(int index);
  void Reset();
  // The list's text of an item (empty past the results).
  std::string GetDispInfo(int item, int subItem) const;

  int GetCount() const { return static_cast<int>(m_hits.size()); }
  CKeyboardMatch GetAt(int i) const;
  const CKeyboardMatch& GetCurrent() const { return m_current; }

 private:
  // The display names of the table's records, converted once and kept while the record at that
  // place and its name bytes stay the same.
  struct CachedNameEntry {
    const CGoods* goods = nullptr;
    bool futures = false;
    std::uint32_t code = 0;
    std::uint64_t bytes = 0;  // the record's name bytes the texts were made of
    std::string name;
    std::string withoutBlanks;
  };
  const CachedNameEntry& CachedName(std::size_t index, const CGoods& goods);

  std::vector<CachedNameEntry> m_names;
  // A result as the search keeps it: its text in m_texts, made into a match when asked for.
  struct Hit {
    std::uint64_t prefix;  // the text's first eight bytes, in their order
    std::uint64_t next;    // its next eight bytes
    std::uint32_t textAt;
    std::uint32_t textLength;
    std::uint32_t id;  // a code's place in m_codes
    std::int16_t rank;
    std::uint16_t kind;
  };
  void AddHit(std::string_view source, std::string_view name, bool board, std::uint32_t id, std::int32_t rank);
  // The shortcut codes that begin with the input, with their texts.
  void AddShortcutCodes(std::string_view input);
  bool Before(const Hit& a, const Hit& b) const;
  // The hit at i in order: the search orders only the first rows a list shows, the rest when one
  // of them is first asked for.
  const Hit& OrderedHit(int i) const;

  mutable std::vector<Hit> m_hits;
  mutable std::size_t m_ordered = 0;  // the hits before this are in order
  std::string m_texts;
  std::vector<std::string> m_codes;
  CKeyboardMatch m_current;
  IKeyboardSearchOwner* m_pOwner;
  CGoodsTable* m_pTable;
};
