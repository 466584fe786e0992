#include "app/navigation/KeyboardSearch.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

#include "app/navigation/WizardEntries.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/info/InfoMenu.h"
#include "platform/ui/controls/Edit.h"

bool operator<(const CKeyboardMatch& a, const CKeyboardMatch& b) {
  if (a.rank != b.rank) return a.rank < b.rank;
  if (a.kind != b.kind) return a.kind < b.kind;
  if (int c = a.text.compare(b.text); c != 0) return c < 0;
  return a.key < b.key;
}

std::string KeyboardMatchText(std::string_view source, std::string_view name) {
  std::string text(source);
  if (text.size() < 8) text.append(8 - text.size(), ' ');
  text += name;
  return text;
}

namespace {

constexpr std::size_t kPrefetchAhead = 8;
// The hits a search puts in order at once: more than a drop-down shows.
constexpr std::size_t kOrderedAhead = 64;

// "%07ld" of the id without a formatter: the search writes one per match.
std::string SevenDigitCode(std::uint32_t id) {
  char buffer[16];
  int n = 0;
  char digits[12];
  do {
    digits[n++] = static_cast<char>('0' + id % 10);
    id /= 10;
  } while (id != 0);
  int out = 0;
  for (int pad = n; pad < 7; ++pad) buffer[out++] = '0';
  while (n > 0) buffer[out++] = digits[--n];
  return std::string(buffer, static_cast<std::size_t>(out));
}

// The code text of the two exchanges ("%06d") into a small buffer; other markets format.
std::string_view CodeText(const CGoods& goods, char (&buffer)[8], std::string& other) {
  if (goods.market == kMarketShanghai || goods.market == kMarketShenzhen) {
    std::uint32_t code = goods.code;
    for (int i = 5; i >= 0; --i) {
      buffer[i] = static_cast<char>('0' + code % 10);
      code /= 10;
    }
    if (code == 0) return std::string_view(buffer, 6);
  }
  other = goods.GetCodeText();
  return other;
}

bool Skipped(const CGoods& goods) {
  return goods.IsHongKong() || (goods.market == kMarketShenzhen && goods.code / 100000 == 4);
}

std::string WithoutBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// Whether text holds input: the texts searched are a few bytes long, so a plain loop beats a call.
bool Contains(std::string_view text, std::string_view input) {
  if (input.empty()) return true;
  if (input.size() > text.size()) return false;
  const char first = input.front();
  const std::size_t last = text.size() - input.size();
  for (std::size_t at = 0; at <= last; ++at) {
    if (text[at] != first) continue;
    std::size_t k = 1;
    while (k < input.size() && text[at + k] == input[k]) ++k;
    if (k == input.size()) return true;
  }
  return false;
}

bool AnyContains(const std::vector<std::string>& texts, std::string_view input) {
  for (const std::string& t : texts) {
    if (Contains(t, input)) return true;
  }
  return false;
}

// Eight bytes of a text from at as a number that sorts as they do.
std::uint64_t Prefix(std::string_view text, std::size_t at = 0) {
  char bytes[8] = {};
  if (at < text.size()) std::memcpy(bytes, text.data() + at, std::min<std::size_t>(text.size() - at, 8));
  std::uint64_t v;
  std::memcpy(&v, bytes, 8);
  return __builtin_bswap64(v);
}


}  // namespace

CKeyboardSearch::CKeyboardSearch(IKeyboardSearchOwner* owner, CGoodsTable* table)
    : m_pOwner(owner), m_pTable(table != nullptr ? table : &GoodsTable()) {}

const CKeyboardSearch::CachedNameEntry& CKeyboardSearch::CachedName(std::size_t index, const CGoods& goods) {
  static_assert(sizeof(std::uint64_t) == sizeof goods.name);
  if (m_names.size() <= index) m_names.resize(index + 1);
  CachedNameEntry& entry = m_names[index];
  const bool futures = goods.IsFutures();
  std::uint64_t bytes;
  std::memcpy(&bytes, goods.name, sizeof bytes);
  if (entry.goods != &goods || entry.futures != futures || (futures && entry.code != goods.code) || entry.bytes != bytes) {
    entry.goods = &goods;
    entry.futures = futures;
    entry.code = goods.code;
    entry.bytes = bytes;
    entry.name = goods.GetName();
    entry.withoutBlanks = WithoutBlanks(entry.name);
  }
  return entry;
}

void CKeyboardSearch::AddHit(std::string_view source, std::string_view name, bool board, std::uint32_t id,
                             std::int32_t rank) {
  const std::size_t at = m_texts.size();
  m_texts.append(source);
  if (source.size() < 8) m_texts.append(8 - source.size(), ' ');
  m_texts.append(name);
  if (board) m_texts.append("(BK)");
  const std::string_view text(m_texts.data() + at, m_texts.size() - at);
  m_hits.push_back({Prefix(text), Prefix(text, 8), static_cast<std::uint32_t>(at),
                    static_cast<std::uint32_t>(text.size()), id, static_cast<std::int16_t>(rank), kMatchSecurity});
}

void CKeyboardSearch::AddShortcutCodes(std::string_view input) {
  const std::vector<CInfoMenuItem>& info = InfoMenuGroups();
  std::vector<KeyWizardEntry> entries;
  AddShortcutEntries(input, info.empty() ? std::vector<std::string>{} : info.front().entries, entries);
  for (const KeyWizardEntry& entry : entries) {
    const std::size_t at = m_texts.size();
    m_texts.append(entry.text);
    const std::string_view text(m_texts.data() + at, entry.text.size());
    m_hits.push_back({Prefix(text), Prefix(text, 8), static_cast<std::uint32_t>(at),
                      static_cast<std::uint32_t>(text.size()), static_cast<std::uint32_t>(m_codes.size()),
                      static_cast<std::int16_t>(entry.code == input ? kRankExact : kRankPartial), kMatchCommand});
    m_codes.push_back(entry.code);
  }
}

// In the order of the matches: rank, kind, text, key.
bool CKeyboardSearch::Before(const Hit& a, const Hit& b) const {
  if (a.rank != b.rank) return a.rank < b.rank;
  if (a.kind != b.kind) return a.kind < b.kind;
  if (a.prefix != b.prefix) return a.prefix < b.prefix;
  if (a.next != b.next) return a.next < b.next;
  // Texts hold no zero bytes: alike in sixteen zero-padded bytes, texts no longer are the same.
  if (a.textLength > 16 || b.textLength > 16) {
    const std::string_view ta(m_texts.data() + a.textAt, a.textLength);
    const std::string_view tb(m_texts.data() + b.textAt, b.textLength);
    if (int c = ta.compare(tb); c != 0) return c < 0;
  }
  if (a.id == b.id) return false;
  // Seven-digit keys sort as their ids do.
  if (a.id < 10000000 && b.id < 10000000) return a.id < b.id;
  return SevenDigitCode(a.id) < SevenDigitCode(b.id);
}

const CKeyboardSearch::Hit& CKeyboardSearch::OrderedHit(int i) const {
  const auto at = static_cast<std::size_t>(i);
  if (at >= m_ordered) {
    std::sort(m_hits.begin() + static_cast<std::ptrdiff_t>(m_ordered), m_hits.end(),
              [this](const Hit& a, const Hit& b) { return Before(a, b); });
    m_ordered = m_hits.size();
  }
  return m_hits[at];
}

void CKeyboardSearch::Search(std::string_view input) {
  m_hits.clear();
  m_texts.clear();
  m_codes.clear();
  if (!input.empty() && m_pOwner != nullptr && m_pOwner->ListsShortcutCodes()) AddShortcutCodes(input);
  {
    CEventRWLock& lock = m_pTable->Lock();
    lock.LockShared();
    const std::size_t count = m_pTable->GetCount();
    char codeBuffer[8];
    std::string otherCode;
    for (std::size_t i = 0; i < count; ++i) {
      // The scan reads a few fields of each record, far apart: the lines of a later record are
      // asked for ahead.
      if (i + kPrefetchAhead < count) {
        const CGoods& ahead = *m_pTable->GetAt(i + kPrefetchAhead);
        __builtin_prefetch(&ahead.market);
        __builtin_prefetch(&ahead.name);
        __builtin_prefetch(&ahead.pinyin);
      }
      // The abbreviations lie apart from their record: asked for once the record's own line,
      // asked for earlier, has come in.
      if (i + kPrefetchAhead / 2 < count) {
        const std::vector<std::string>& pinyin = m_pTable->GetAt(i + kPrefetchAhead / 2)->pinyin;
        if (!pinyin.empty()) __builtin_prefetch(pinyin.data());
      }
      const CGoods& goods = *m_pTable->GetAt(i);
      if (Skipped(goods)) continue;
      const std::string_view code = CodeText(goods, codeBuffer, otherCode);
      // Only typed letters and digits can meet the name, and they stand in its bytes as they are.
      bool nameHit;
      if (goods.IsFutures()) {
        nameHit = Contains(CachedName(i, goods).name, input);
      } else {
        std::size_t length = 0;
        while (length < sizeof goods.name && goods.name[length] != 0) ++length;
        nameHit = Contains(std::string_view(goods.name, length), input) &&
                  Contains(CachedName(i, goods).withoutBlanks, input);
      }
      const bool codeHit = Contains(code, input);
      if (!codeHit && !nameHit && !AnyContains(goods.pinyin, input)) continue;
      const std::string& name = CachedName(i, goods).name;
      const std::uint32_t id = goods.GetId();
      if (codeHit || nameHit) {
        AddHit(code, name, goods.IsBoard(), id, code == input ? kRankExact : kRankPartial);
        continue;
      }
      for (std::size_t k = 0; k < goods.pinyin.size(); ++k) {
        const std::string& abbreviation = goods.pinyin[k];
        if (!Contains(abbreviation, input)) continue;
        // Readings that give the same abbreviation give one row.
        if (std::find(goods.pinyin.begin(), goods.pinyin.begin() + static_cast<std::ptrdiff_t>(k), abbreviation) !=
            goods.pinyin.begin() + static_cast<std::ptrdiff_t>(k))
          continue;
        AddHit(abbreviation, name, goods.IsBoard(), id, abbreviation == input ? kRankExact : kRankPartial);
      }
    }
    lock.UnlockShared();
  }
  // Each record is listed once for its code or name, once for each abbreviation, and ids are the
  // table's own; each code is listed once: no two hits are alike. The first rows go in order now,
  // the rest when asked for.
  const auto before = [this](const Hit& a, const Hit& b) { return Before(a, b); };
  m_ordered = std::min(m_hits.size(), kOrderedAhead);
  if (m_ordered < m_hits.size())
    std::nth_element(m_hits.begin(), m_hits.begin() + static_cast<std::ptrdiff_t>(m_ordered), m_hits.end(), before);
  std::sort(m_hits.begin(), m_hits.begin() + static_cast<std::ptrdiff_t>(m_ordered), before);
  m_current = m_hits.empty() ? CKeyboardMatch{} : GetAt(0);
  if (m_pOwner != nullptr) m_pOwner->OnKeyboardResults(GetCount());
}

CKeyboardMatch CKeyboardSearch::GetAt(int i) const {
  const Hit& h = OrderedHit(i);
  std::string text(m_texts, h.textAt, h.textLength);
  if (h.kind == kMatchCommand) return {kMatchCommand, m_codes[h.id], std::move(text), 0, h.rank};
  return {kMatchSecurity, SevenDigitCode(h.id), std::move(text), static_cast<std::int32_t>(h.id), h.rank};
}

void CKeyboardSearch::Search(CEdit& edit) { Search(edit.GetWindowText()); }

void CKeyboardSearch::OnChar(CEdit& edit, char ch) {
  if (ch == 0) return;
  const std::string text = edit.GetWindowText();
  if (text == kKeyboardPrompt) {
    edit.SetSel(0, -1);
  } else {
    if (static_cast<int>(text.size()) >= kKeyboardMaxChars) return;
    const int end = static_cast<int>(text.size());
    edit.SetSel(end, end);
  }
  edit.ReplaceSel(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(ch)))));
  Search(edit);
}

void CKeyboardSearch::OnBackspace(CEdit& edit) {
  const std::string text = edit.GetWindowText();
  if (text.size() >= 2 && text != kKeyboardPrompt) {
    const int end = static_cast<int>(text.size());
    edit.SetSel(end - 1, end);
    edit.ReplaceSel("");
    Search(edit);
    return;
  }
  if (m_pOwner != nullptr) m_pOwner->OnKeyboardReset();
}

void CKeyboardSearch::Select(int index) {
  if (index >= 0 && index < GetCount()) m_current = GetAt(index);
}

void CKeyboardSearch::Reset() {
  m_current = CKeyboardMatch{};
  m_hits.clear();
  m_ordered = 0;
  m_texts.clear();
  m_codes.clear();
}

std::string CKeyboardSearch::GetDispInfo(int item, int subItem) const {
  if (item < 0 || item >= GetCount() || subItem < 0 || subItem >= 5) return {};
  const Hit& h = OrderedHit(item);
  return std::string(m_texts, h.textAt, std::min<std::size_t>(h.textLength, 255));
}
