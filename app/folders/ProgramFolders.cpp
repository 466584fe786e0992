/*
 * Prepares the program folder at start-up: builds the folder tree, moves user files to their
 * present places and loads the two character lists behind the pinyin abbreviations. Paths are
 * written relative to the program folder and made native by InProgram; only HZNew.txt comes from
 * the shared folder. The migration is guarded by a profile flag, while the list loaders can run
 * again because they clear their list first. Each loader keeps its list and also hands it to the
 * pinyin code.
 */
#include "app/folders/ProgramFolders.h"

#include <filesystem>
#include <fstream>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "skin/dialogs/DlgSchedule.h"

namespace fs = std::filesystem;

namespace {

std::string InProgram(const std::string& relative) { return NativePath(JoinPath(GetProgramFolder(), relative)); }

// One move of the table: fails (and does nothing) when the source is missing or the target
// exists; folders move whole, across file systems by copying.
bool MoveOnce(const std::string& fromRelative, const std::string& toRelative) {
  // Trailing slashes are cut so that folder entries such as "Data/pk/Tool/" have a proper
  // parent_path: with the slash left on, the parent of "Self/pk/Tool/" would be the folder itself.
  std::string from = InProgram(fromRelative);
  std::string to = InProgram(toRelative);
  while (from.size() > 1 && from.back() == '/') from.pop_back();
  while (to.size() > 1 && to.back() == '/') to.pop_back();
  // A source that is not found as spelled is looked up again ignoring case; an empty result means
  // there is none. The target is tested the same way below, so a file differing only in case also
  // blocks the move.
  if (!FileExists(from) && !FolderExists(from)) from = FindPathNoCase(from);
  if (from.empty() || FileExists(to) || FolderExists(to) || !FindPathNoCase(to).empty()) return false;
  std::error_code ec;
  fs::create_directories(fs::path(to).parent_path(), ec);
  // The rename overwrites ec, so a failed create_directories shows up here as a failed rename.
  fs::rename(from, to, ec);
  if (!ec) return true;
  // The source is removed only after the whole copy succeeded. If the removal then fails, the move
  // still counts as done, since the target is complete.
  fs::copy(from, to, fs::copy_options::recursive, ec);
  if (ec) return false;
  fs::remove_all(from, ec);
  return true;
}

}  // namespace

void CreateFolders() {
  static const char* const kBase[] = {"Base", "Base/sh", "Base/sz", "Group", "Temp", "Ind", "Test", "Update", "EDT",
                                      "Data", "Data/JBMFile", "L2Data", "L2Data/ggxx", "L2Data/tszx", "L2Data/Orvane",
                                      "Self"};
  static const char* const kPerMarket[] = {"L2Data/{m}", "L2Data/{m}/base", "L2Data/{m}/Review", "L2Data/{m}/Info1",
                                           "L2Data/{m}/Info2", "Self/{m}", "Self/{m}/tool", "Self/{m}/Relation"};
  static const char* const kSelf[] = {"Self/Ind", "Self/Ind/CurPic", "Self/Ind/HisPic", "Self/Ind/L1CurPic",
                                      "Self/Ind/L1HisPic", "Self/Ind/IndexCurPic", "Self/Ind/IndexHisPic",
                                      "Self/Interface", "Self/Interface/Grid", "Self/Interface/Grid/System",
                                      "Self/Interface/Grid/Other"};
  // In each table a parent stands before its children, and "Self" and "L2Data" are made here
  // before the tables that build on them. Keep that order when adding folders.
  for (const char* f : kBase) CreateFolder(InProgram(f));
  for (unsigned market = 0; market <= 4; ++market) {
    const std::string word = GetMarketFolder(market);
    if (word.empty()) continue;
    // The loop takes a copy of each entry, so the pattern stays intact for the next market. Each
    // entry must contain {m}, because the result of find is used unchecked.
    for (std::string f : kPerMarket) {
      f.replace(f.find("{m}"), 3, word);
      CreateFolder(InProgram(f));
    }
  }
  for (const char* f : kSelf) CreateFolder(InProgram(f));
}

void MigrateUserFiles() {
  if (GetProfileInt("System", "WantMoveSelftPath", 1) == 0) return;
  CDlgSchedule box;
  box.m_caption = "软件升级...";
  // Without a box the moves still run; only the display is left out.
  const bool shown = box.Create(nullptr) != FALSE;
  auto progress = [&](int pos) {
    if (shown) box.m_progress.SetPos(pos);
  };
  if (shown) {
    box.m_status.SetWindowText("软件升级...");
    box.m_progress.SetRange(0, 9);
    progress(1);
    box.ShowWindow(SW_SHOW);
  }
  struct Move {
    const char* from;
    const char* to;
    int progressAfter;  // 0: none
  };
  // The custom indices go where their loader reads them (L2Data).
  static const Move kMoves[] = {
      {"Self.daf", "Self/Self.daf", 0},
      {"Param.QR", "Self/Param.QR", 0},
      {"Data/SelfIndex.zt", "L2Data/SelfIndex.zt", 2},
      {"Ind/XG_Ind_ZH20.dat", "Self/XG_Ind_ZH20.dat", 0},
      {"Ind/Ind_CY.dat", "Self/Ind_CY.dat", 0},
      {"Ind/Match.dat", "Self/Match.dat", 0},
      {"Ind/Method.dat", "Self/Method.dat", 0},
      {"Test/default.test", "Self/default.test", 3},
      {"Data/shase/Tool/", "Self/shase/Tool/", 4},
      {"Data/sznse/Tool/", "Self/sznse/Tool/", 5},
      {"Data/pk/Tool/", "Self/pk/Tool/", 6},
      {"Data/shase/Relation/", "Self/shase/Relation/", 7},
      {"Data/sznse/Relation/", "Self/sznse/Relation/", 8},
      {"Data/pk/Relation/", "Self/pk/Relation/", 0},
  };
  for (const Move& m : kMoves) {
    MoveOnce(m.from, m.to);
    if (m.progressAfter != 0) progress(m.progressAfter);
  }
  if (shown) {
    box.ShowWindow(SW_HIDE);
    box.DestroyWindow();
  }
  // Cleared whatever the single moves returned, so a move that failed is not tried again at the
  // next start.
  WriteProfileInt("System", "WantMoveSelftPath", 0);
}

void CCharacterLists::LoadHanziList() {
  m_hanzi.clear();
  std::ifstream in(NativePath(JoinPath(GetSharedFolder(), "HZNew.txt")), std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    // The file is read in binary, so the '\r' of a CRLF line end is still there and is cut here.
    // Empty lines are kept.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    m_hanzi.push_back(line);
  }
  SetPinyinSupplement(m_hanzi);
}

bool CCharacterLists::LoadPinyinList() {
  const std::string path = JoinPath(GetProgramFolder(), "L2Data/ZXMenu.ini");
  const int n = GetPrivateProfileInt("PY", "Num", 0, path);
  // Compared before the list is cleared. On the first call the list is empty, so a Num above 0
  // causes a rebuild.
  const bool differs = n != static_cast<int>(m_pinyin.size());
  m_pinyin.clear();
  for (int i = 1; i <= n; ++i) {
    const std::string entry = GetPrivateProfileString("PY", "PY" + std::to_string(i), "", path);
    // Converted first, so the limit of 255 counts GBK bytes.
    if (!entry.empty()) m_pinyin.push_back(Utf8ToGbk(entry).substr(0, 255));
  }
  // The new list is handed over before the rebuild, which would otherwise run with the old one in
  // place.
  SetPolyphoneList(m_pinyin);
  if (differs) GoodsTable().RebuildPinyin();
  return differs;
}
