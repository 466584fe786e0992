#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/goods/SortKeys.h"

class CBuffer;

// One share-capital change of a stock: its date and four figures.
struct GuBenRecord {
  std::uint32_t date = 0;  // yyyymmdd
  double figures[4] = {};
};

// The share-capital history of every stock, edt\GuBen.edt of the shared folder: loaded once at
// start-up, read-only afterwards.
class CGuBenTable {
 public:
  // Empties the table, then reads edt\GuBen.edt of the shared folder.
  void Load();
  // Empties the table, then reads the rows of a file's bytes; a cut file keeps the rows before the cut.
  void Read(CBuffer& buffer);
  // The stock's newest record dated on or before date, with figure 2 replaced by figure 3 (the
  // share base of holding percentages): 1 when found, else 0.
  int Lookup(std::uint32_t goodsId, std::uint32_t date, GuBenRecord& out) const;
  std::size_t GetGoodsCount() const { return m_entries.size(); }

 private:
  struct Entry {
    std::uint32_t id;
    std::vector<GuBenRecord> records;  // by date, ascending
  };
  void Insert(std::uint32_t id, const GuBenRecord& record);

  std::vector<Entry> m_entries;  // by goods id, ascending
};

CGuBenTable& GuBenTable();

// Rows of edt files that several views share; every row starts with a word the readers skip.
struct EdtTextPairRec {
  std::uint32_t id = 0;
  std::string text1;
  std::string text2;
  void Read(CBuffer& buffer);
};

struct EdtFundRec {
  std::uint32_t id = 0;
  std::string text1;
  std::string text2;
  std::uint32_t value = 0;
  void Read(CBuffer& buffer);
};
