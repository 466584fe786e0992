#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The analysis documents of the cache servers: the item keys panels ask for, the category
// document each key comes from, and the readers that take a document's values into the entry of
// one code. Documents are UTF-8 JSON; what a reader stores stays UTF-8.

// The analysis items of one code: the six-digit security code or a board's number.
struct SddEntry {
  int code = 0;
  std::map<std::string, std::string> texts;
  std::map<std::string, std::vector<std::string>> rows;
};

enum class SddCategory { kCoStock, kMsgEval, kIndBack, kPgFirst, kBigInd, kBlockTrend, kStockTrend, kMajor, kQuotes };

// 1 for a key whose answer is rows, 0 for a text key or a key outside the table.
int GetItemKind(std::string_view key);
// The category of a key's table position; costock for a key outside the table.
SddCategory GetCategory(std::string_view key);
// The category's name: its memcached key prefix ("ORVANE_SDD_QUOTES_" for the quotes).
std::string CategoryName(SddCategory category);
// The memcached key of a category's document for an entry code; the Major document's is
// MajorDocumentKey's.
std::string CategoryDocumentKey(SddCategory category, int code);
// The Major document's key, its prefix chosen by the stock's industry type text.
std::string MajorDocumentKey(std::string_view indusType, int code);

// Reads a category document (not the quotes) into the entry; nothing without a "root" array,
// and a root element that is not an object ends the reading.
void ParseSddDocument(SddCategory category, std::string_view text, SddEntry& entry);
// The quotes document: each object's numbers I5 … F30 as "%f" texts of the same keys.
void StoreQuotes(std::string_view text, SddEntry& entry);
// The technical table: each object's numbers I5 … F30, in that order, as "%f" texts.
std::vector<std::string> ParseTechTable(std::string_view text);

// "sh" or "sz" and the six-digit code for markets 0 and 1, "" for any other market.
std::string MarketCodeKey(int goodsId);
// The parts between separators; the whole text alone when the separator does not occur, and an
// empty last part when the text ends with it.
std::vector<std::string> SplitString(std::string_view text, std::string_view separator);
