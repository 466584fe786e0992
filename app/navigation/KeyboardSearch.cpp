#include "app/navigation/KeyboardSearch.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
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

// "%07ld" of the id without a formatter: the search writes one per match.
std::string SevenDigits(std::uint32_t id) {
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

}  // namespace

CKeyboardSearch::CKeyboardSearch(IKeyboardSearchOwner* owner, CGoodsTable* table)
    : m_pOwner(owner), m_pTable(table != nullptr ? table : &GoodsTable()) {}

void CKeyboardSearch::Search(std::string_view input) {
  m_results.clear();
  {
    CEventRWLock& lock = m_pTable->Lock();
    lock.LockShared();
    const std::size_t count = m_pTable->GetCount();
    char codeBuffer[8];
    std::string otherCode;
    for (std::size_t i = 0; i < count; ++i) {
      const CGoods& goods = *m_pTable->GetAt(i);
      if (Skipped(goods)) continue;
      const std::string_view code = CodeText(goods, codeBuffer, otherCode);
      // Only typed letters and digits can meet the name, and they stand in its bytes as they are.
      bool nameHit;
      if (goods.IsFutures()) {
        nameHit = goods.GetName().find(input) != std::string::npos;
      } else {
        const std::string_view raw(goods.name, strnlen(goods.name, sizeof goods.name));
        nameHit = raw.find(input) != std::string_view::npos &&
                  WithoutBlanks(goods.GetName()).find(input) != std::string::npos;
      }
      const char* tag = goods.IsBoard() ? "(BK)" : "";
      if (code.find(input) != std::string_view::npos || nameHit) {
        m_results.push_back({kMatchSecurity, SevenDigits(goods.GetId()), KeyboardMatchText(code, goods.GetName()) + tag,
                             static_cast<std::int32_t>(goods.GetId()), code == input ? kRankExact : kRankPartial});
        continue;
      }
      for (const std::string& abbreviation : goods.pinyin) {
        if (abbreviation.find(input) == std::string::npos) continue;
        m_results.push_back(
            {kMatchSecurity, SevenDigits(goods.GetId()), KeyboardMatchText(abbreviation, goods.GetName()) + tag,
             static_cast<std::int32_t>(goods.GetId()), abbreviation == input ? kRankExact : kRankPartial});
      }
    }
    lock.UnlockShared();
  }
  // In order, each match once.
  std::sort(m_results.begin(), m_results.end());
  m_results.erase(std::unique(m_results.begin(), m_results.end()), m_results.end());
  m_current = m_results.empty() ? CKeyboardMatch{} : m_results.front();
  if (m_pOwner != nullptr) m_pOwner->OnKeyboardResults(GetCount());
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
  if (index >= 0 && index < GetCount()) m_current = m_results[static_cast<std::size_t>(index)];
}

void CKeyboardSearch::Reset() {
  m_current = CKeyboardMatch{};
  m_results.clear();
}

std::string CKeyboardSearch::GetDispInfo(int item, int subItem) const {
  if (item < 0 || item >= GetCount() || subItem < 0 || subItem >= 5) return {};
  return m_results[static_cast<std::size_t>(item)].text.substr(0, 255);
}
