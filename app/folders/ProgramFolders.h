#pragma once

#include <string>
#include <vector>

class CWnd;

// Start-up work on the program folder before any file is read.

// The folder tree under the program folder; existing folders stay, failures are ignored.
void CreateFolders();

// Moves user files of older versions to their present places, once: only while System /
// WantMoveSelftPath (default 1) is set, which it then clears. A move whose source is missing or
// whose target exists is skipped. The progress box shows while it runs.
void MigrateUserFiles();

// The two character lists that complete the pinyin abbreviations.
class CCharacterLists {
 public:
  // The lines of <shared folder>/HZNew.txt; a missing file leaves the list empty.
  void LoadHanziList();
  // PY1..PYn (n = PY / Num) of L2Data/ZXMenu.ini, empty entries left out; when n differs from
  // the entries held before, the pinyin of every goods record is rebuilt. True then.
  bool LoadPinyinList();

  const std::vector<std::string>& GetHanziList() const { return m_hanzi; }
  const std::vector<std::string>& GetPinyinList() const { return m_pinyin; }

 private:
  std::vector<std::string> m_hanzi;   // GBK lines
  std::vector<std::string> m_pinyin;  // GBK entries
};
