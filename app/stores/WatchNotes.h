#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The notes of one stock, oldest first, each "content|yyyy-mm-dd".
struct CStockNote {
  std::int32_t stockId = 0;
  std::vector<std::string> entries;

  // Removes every entry; the stock id stays.
  void Clear() { entries.clear(); }
};

// Notes sorted by stock id, one per stock.
class CStockNoteSet {
 public:
  // The position, or -1 (set unchanged) when the stock has a note already.
  int Insert(CStockNote note);
  std::vector<CStockNote>& Items() { return m_notes; }
  const std::vector<CStockNote>& Items() const { return m_notes; }

 private:
  std::vector<CStockNote> m_notes;
};

// The watch notes and ZXGNote.dat of the shared folder. The file is the note list as written
// through a text-mode stream: each logical 0x0A stored as 0x0D 0x0A.
class CWatchNotes {
 public:
  // Merges the file's notes into the set (a stock that has a note keeps it). Counts and lengths
  // are bounded by the bytes left, and a damaged note ends the reading; what came before stays.
  void LoadWatchNotes(const std::string& path);
  void SaveWatchNotes() const;
  CStockNoteSet& Notes() { return m_notes; }

  static std::string FilePath();
  // The logical list and its stored form.
  static std::string Encode(const std::vector<CStockNote>& notes);
  static std::string ToTextMode(std::string_view logical);
  static std::string FromTextMode(std::string_view stored);

 private:
  CStockNoteSet m_notes;
};
