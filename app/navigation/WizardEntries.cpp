/*
 * Gathers the suggestions for a typed text from securities, formulas, line styles and shortcut
 * codes. BuildWizardEntries passes what it finds to InsertEntry, which keeps one sorted list
 * without duplicates. The sources match differently: securities anywhere in the code or an
 * abbreviation, formulas and shortcuts from their beginning, line styles only as a whole. The
 * goods table and the formula library are each read under their own lock.
 */
#include "app/navigation/WizardEntries.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/navigation/KeyboardSearch.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/IndLibrary.h"

namespace {

struct Code {
  const char* code;
  const char* description;
};

// In the order the wizard generates them; the list is sorted afterwards.
const std::vector<std::pair<std::string, std::string>>& ShortcutTable(
    const std::vector<std::string>& infoColumns, std::vector<std::pair<std::string, std::string>>& table) {
  static const Code kFirst[] = {
      {"/", "深证创业板报价"}, {".", "香港H股报价"},  {"0", "权证报价"},     {"1", "上证Ａ股报价"},
      {"2", "上证Ｂ股报价"},   {"3", "深证Ａ股报价"}, {"4", "深证Ｂ股报价"}, {"5", "上证基金报价"},
      {"6", "深证基金报价"},   {"7", "上证债券报价"}, {"8", "深证债券报价"}, {"9", "深证中小板报价"},
      {"IF", "股指期货"},      {"01", "成交明细"},    {"02", "分价表"},      {"03", "上证领先"},
      {"04", "深证领先"},      {"05", "分时/日线"},   {"06", "自选股报价"},  {"07", "上证/深证切换"},
      {"08", "分析周期"},      {"10", "个股资料"},    {"30", "深创业报价"},  {"LO", "快速连接主机..."},
      {"LOGIN", "连接主机..."}};
  // Entry i - 1 serves both 6i and 8i: for i = 1, "上Ａ" gives 61 "上Ａ涨幅排名" and 81 "上Ａ综合排名".
  static const char* kRise[] = {"上Ａ", "上Ｂ", "深Ａ", "深Ｂ", "上基", "深基", "上债", "深债", "深中小"};
  static const Code kBoards[] = {{"31", "概念板块综合"}, {"32", "行业板块综合"}, {"33", "地区板块综合"}};
  static const char* kPeriods[] = {"多日线", "日线",  "周线",   "月线",   "季线",
                                   "年线",   "5分钟", "15分钟", "30分钟", "60分钟"};
  table.clear();
  auto add = [&](std::string code, std::string description) {
    // The text must be built before code is moved into the table, because it reads code.
    std::string text = KeyboardMatchText(code, description);
    table.emplace_back(std::move(code), std::move(text));
  };
  for (const Code& c : kFirst) add(c.code, c.description);
  for (int i = 1; i <= 8; ++i) add("2" + std::to_string(i), "自选股" + std::to_string(i) + "报价");
  add("6/", "深创业涨幅排名");
  add("6.", "香港H股涨幅排名");
  add("60", "Ａ股涨幅排名");
  for (int i = 1; i <= 9; ++i) add("6" + std::to_string(i), std::string(kRise[i - 1]) + "涨幅排名");
  add("630", "深创业涨幅排名");
  // Only one digit follows the 7, so columns after the ninth get no code; three columns give 71,
  // 72 and 73.
  for (std::size_t i = 0; i < infoColumns.size() && i < 9; ++i) add("7" + std::to_string(i + 1), infoColumns[i]);
  for (const Code& c : kBoards) add(c.code, c.description);
  for (int i = 1; i <= 9; ++i) add("8" + std::to_string(i), std::string(kRise[i - 1]) + "综合排名");
  add("830", "深创业综合排名");
  add("999", "重点指数");
  for (int i = 0; i <= 9; ++i) add("9" + std::to_string(i), kPeriods[i]);
  // Stored directly rather than through add, so the text is used exactly as written here.
  table.emplace_back("9.", "9.     1分钟线");
  add("180", "上证180板块");
  return table;
}

// The list must already be in KeyWizardEntryLess order, since lower_bound relies on it. Only the
// entry at the found position is compared, and an equal one makes the new entry drop out.
void InsertEntry(std::vector<KeyWizardEntry>& list, KeyWizardEntry entry) {
  auto at = std::lower_bound(list.begin(), list.end(), entry, KeyWizardEntryLess);
  if (at != list.end() && KeyWizardEntryEqual(*at, entry)) return;
  list.insert(at, std::move(entry));
}

// Pads with zeros on the left: 600001 becomes 0600001, while an id of seven or more digits stays
// as it is.
std::string SevenDigits(SecurityId id) {
  std::string digits = std::to_string(id);
  return digits.size() < 7 ? std::string(7 - digits.size(), '0') + digits : digits;
}

}  // namespace

void AddShortcutEntries(std::string_view input, const std::vector<std::string>& infoColumns,
                        std::vector<KeyWizardEntry>& out) {
  std::vector<std::pair<std::string, std::string>> table;
  // The matches are appended in table order, unsorted: "63" yields 63 and then 630. An input
  // longer than a code does not match it, and an empty input matches every code.
  for (const auto& [code, text] : ShortcutTable(infoColumns, table))
    if (code.compare(0, input.size(), input) == 0 && input.size() <= code.size())
      out.push_back({kEntryCommand, code, text});
}

std::vector<KeyWizardEntry> BuildWizardEntries(std::string_view input, const CWizardSources& sources) {
  std::vector<KeyWizardEntry> list;
  // The length is counted in bytes, so a character that takes several bytes uses up more than one
  // of the six.
  if (input.empty() || input.size() > kWizardMaxChars) return list;
  CGoodsTable& table = sources.goods != nullptr ? *sources.goods : GoodsTable();
  // Held for the whole walk, because goods refers into the table. It is released by hand, so any
  // exit added to the loop must unlock first.
  table.Lock().LockShared();
  for (std::size_t i = 0; i < table.GetCount(); ++i) {
    const CGoods& goods = *table.GetAt(i);
    const std::string code = goods.GetCodeText();
    const std::string key = SevenDigits(goods.GetId());
    // A security can be listed more than once: by its code and by each matching abbreviation, all
    // with the same key but different texts.
    if (code.find(input) != std::string::npos)
      InsertEntry(list, {kEntryStock, key, KeyboardMatchText(code, goods.GetName())});
    for (const std::string& abbreviation : goods.pinyin)
      if (abbreviation.find(input) != std::string::npos)
        InsertEntry(list, {kEntryStock, key, KeyboardMatchText(abbreviation, goods.GetName())});
  }
  table.Lock().UnlockShared();
  if (sources.formulas != nullptr) {
    std::lock_guard guard(sources.formulas->Lock());
    const CQRIndArray& formulas = sources.formulas->m_arrInd;
    for (int i = 0; i < formulas.GetSize(); ++i) {
      const CStockInd& formula = formulas.GetAt(i);
      // Only formulas of class 0 are listed, and the comparison is case-sensitive.
      if (formula.m_group.m_nClass != 0 || formula.m_strName.compare(0, input.size(), input) != 0) continue;
      InsertEntry(list,
                  {kEntryFormula, formula.m_strName, KeyboardMatchText(formula.m_strName, formula.m_strDescribe)});
    }
  }
  static const std::array<std::pair<const char*, const char*>, 6> kLineStyles = {
      {{"K", "K线"}, {"P", "价格线"}, {"B", "美国线"}, {"C", "Veltrace"}, {"T", "宝塔线"}, {"V", "压缩线"}}};
  // The whole input must equal the letter: "K" lists "K线", but "KD" and "k" do not.
  for (const auto& [letter, name] : kLineStyles)
    if (input == letter) InsertEntry(list, {kEntryFormula, letter, KeyboardMatchText(letter, name)});
  // stocksOnly leaves out just the shortcut commands; matching formulas and line styles stay in
  // the list.
  if (!sources.stocksOnly) {
    std::vector<KeyWizardEntry> commands;
    AddShortcutEntries(input, sources.infoColumns, commands);
    for (KeyWizardEntry& entry : commands) InsertEntry(list, std::move(entry));
  }
  return list;
}
