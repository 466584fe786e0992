/*
 * Keeps boards on disk as one folder per class under Group and one .BLK file per board, a bare
 * sequence of four-byte stock ids. Boards of the system class have no such files: they are a fixed
 * table of masks matched against the stocks' category flags, so reading and listing branch on the
 * class first. Class and board names are checked before they become a path, and an empty path
 * means the name was refused. SaveBoardIds is the write path that records the saved names and
 * posts the change notice. Grid layout files go through the same name checks.
 */
#include "core/boards/BoardStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <mutex>

#include "core/boards/Board.h"
#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/util/Log.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"

namespace {

// Not owned: the pointer is only stored and called, so the poster has to outlive every save that
// may still use it.
std::atomic<CBoardsChangedPoster*> g_poster{nullptr};
std::mutex g_lastSavedMutex;
std::string g_lastSavedClass;
std::string g_lastSavedName;
std::mutex g_questionMutex;
BoardQuestion g_question;

// Counted in bytes, not characters: 120 bytes hold 40 Chinese characters in UTF-8.
constexpr std::size_t kMaxNameBytes = 120;

struct SystemBoard {
  const char* name;
  std::uint32_t mask;
};

// A stock belongs to a board when it shares at least one bit with the mask, so combined boards are
// unions: 沪深A with 0x2002 is 沪A股 0x2 together with 深A股 0x2000. The order here is the order in
// which the boards are listed.
constexpr std::array<SystemBoard, 42> kSystemBoards = {{
    {"沪市指数", 0x1},        {"沪A股", 0x2},          {"沪B股", 0x4},        {"沪基金", 0x8},
    {"沪债券", 0x10},         {"沪转债", 0x20},        {"沪回购", 0x40},      {"沪ST板块", 0x80},
    {"沪N板块", 0x200},       {"深市指数", 0x1000},    {"深A股", 0x2000},     {"深B股", 0x4000},
    {"深基金", 0x8000},       {"深债券", 0x10000},     {"深转债", 0x20000},   {"深ST板块", 0x40000},
    {"深N板块", 0x100000},    {"指数板块", 0x1001},    {"A股板块", 0x12002002}, {"B股板块", 0x4004},
    {"基金板块", 0x8008},     {"债券板块", 0x10010},   {"转债板块", 0x20020}, {"ST股板块", 0x40080},
    {"N股板块", 0x100200},    {"全部股票", 0xFFFFFFFF}, {"沪市股票", 0xFFF},   {"深市股票", 0x121FF400},
    {"概念板块", 0x200000},   {"行业板块", 0x400000},  {"地区板块", 0x800000}, {"板块指数", 0xE00000},
    {"深证中小板", 0x2000000}, {"深证创业板", 0x10000000}, {"权证板块", 0x4000000}, {"香港H股", 0x8000000},
    {"股指期货", 0x40000000}, {"沪深A", 0x2002},       {"沪深B", 0x4004},     {"中小板", 0x2000000},
    {"创业板", 0x10000000},   {"综合板块", 0xE00000},
}};

bool IsSystemClass(std::string_view className) { return className == kSystemBoardClass; }

std::string GroupFolder() { return ProgramFile("Group"); }

// Refused names are logged and write nothing.
bool CheckName(std::string_view name) {
  if (IsSafeBoardName(name)) return true;
  std::string shown(name.substr(0, 80));
  // Control characters become question marks, so a refused name cannot break up the log line.
  std::replace_if(shown.begin(), shown.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }, '?');
  GetLogFile().Write("板块名称无效，已拒绝：%s\n", shown.c_str());
  return false;
}

// True when path lies inside folder (both made absolute and normal).
bool IsInside(const std::string& path, const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path p = fs::absolute(fs::path(path)).lexically_normal();
  // Both paths are compared part by part. A plain prefix test would accept Group2 as lying inside
  // Group.
  const fs::path f = fs::absolute(fs::path(folder)).lexically_normal();
  auto pi = p.begin();
  for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
    if (fi->empty()) continue;  // a trailing separator
    if (pi == p.end() || *pi != *fi) return false;
  }
  // Something must be left after the folder's own parts, so the folder does not count as inside
  // itself.
  return pi != p.end();
}

// Group\<class>, empty for an unsafe class name.
std::string ClassFolder(std::string_view className) {
  if (!CheckName(className)) return {};
  std::string folder = JoinPath(GroupFolder(), className);
  return IsInside(folder, GroupFolder()) ? folder : std::string();
}

// Writes each id with its low byte first, whatever the machine's byte order: 300 is 0x12C and
// becomes 2C 01 00 00. ReadBoardIdsAt is the inverse, and the two must change together.
std::string EncodeIds(const std::vector<std::uint32_t>& ids) {
  std::string bytes(ids.size() * 4, '\0');
  for (std::size_t i = 0; i < ids.size(); ++i) {
    for (int k = 0; k < 4; ++k) bytes[i * 4 + k] = static_cast<char>(ids[i] >> (8 * k));
  }
  return bytes;
}

// The names are stored before the post, so that the receiver can fetch them with
// GetLastSavedBoard. Only the latest save is kept: after two quick saves both notices may find the
// second board. Without a poster nothing is recorded.
void NoticeSaved(std::string_view className, std::string_view boardName) {
  CBoardsChangedPoster* poster = g_poster.load();
  if (poster == nullptr) return;
  {
    std::lock_guard guard(g_lastSavedMutex);
    g_lastSavedClass = className;
    g_lastSavedName = boardName;
  }
  // The mutex is released by now; a poster that called GetLastSavedBoard directly would otherwise
  // block on it.
  poster->PostBoardsChanged();
}

// With no question set the answer is no, so an existing board is not replaced. The mutex stays
// held while the question runs, so the callback must not call SetBoardQuestion or start a copy
// that asks again.
bool Ask(const std::string& text, const std::string& caption) {
  std::lock_guard guard(g_questionMutex);
  return g_question ? g_question(text, caption) : false;
}

// Steps 4 and 5 of a copy: the target file, asked before it is replaced.
int CopyBoardFile(std::string_view sourceClass, std::string_view targetClass, std::string_view boardName,
                  std::string_view copyName) {
  const std::string from = GetBoardFilePath(sourceClass, boardName);
  const std::string to = GetBoardFilePath(targetClass, copyName);
  if (from.empty() || to.empty()) return 0;
  if (FileExists(to)) {
    const std::string question = fmt::format("“{}”中已有“{}”板块，是否覆盖？", targetClass, boardName);
    if (!Ask(question, "信息提示")) return 0;
    DeleteFile(to);
  }
  EnsureParentFolder(to);
  return CopyFile(from, to) ? 1 : 0;
}

}  // namespace

void SetBoardsChangedPoster(CBoardsChangedPoster* poster) { g_poster.store(poster); }

// Both names are read under one lock, so they come from the same save.
void GetLastSavedBoard(std::string& className, std::string& boardName) {
  std::lock_guard guard(g_lastSavedMutex);
  className = g_lastSavedClass;
  boardName = g_lastSavedName;
}

void SetBoardQuestion(BoardQuestion ask) {
  std::lock_guard guard(g_questionMutex);
  g_question = std::move(ask);
}

bool IsSafeBoardName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes || name == "." || name == "..") return false;
  // The bytes must be unsigned. As signed values, the bytes of Chinese characters would be
  // negative, fall below 0x20 and be refused.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
  }
  return true;
}

// 0 stands for a class other than the five named ones. CBoardContext::LoadIds reads a board file
// only for that kind.
int GetBoardClassKind(std::string_view className) {
  if (className == kSystemBoardClass) return 1;
  if (className == kConceptBoardClass) return 11;
  if (className == kIndustryBoardClass) return 12;
  if (className == kRegionBoardClass) return 13;
  if (className == kStockPoolClass) return 14;
  return 0;
}

// Checks both names and then the finished path. Callers must test for an empty result before they
// use it as a file name.
std::string GetBoardFilePath(std::string_view className, std::string_view boardName) {
  const std::string folder = ClassFolder(className);
  if (folder.empty() || !CheckName(boardName)) return {};
  std::string path = JoinPath(folder, std::string(boardName) + ".BLK");
  return IsInside(path, folder) ? path : std::string();
}

std::vector<std::uint32_t> ReadBoardFileIds(std::string_view className, std::string_view boardName) {
  return ReadBoardIdsAt(GetBoardFilePath(className, boardName));
}

std::vector<std::uint32_t> ReadBoardIdsAt(const std::string& path) {
  std::vector<std::uint32_t> ids;
  std::string bytes;
  // A length that is not a multiple of 4 discards the whole file rather than just its tail, so the
  // result looks the same as for a missing or empty file.
  if (path.empty() || !ReadWholeFile(path, &bytes) || bytes.size() % 4 != 0) return ids;
  ids.reserve(bytes.size() / 4);
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i);
    // Each byte is widened to 32 unsigned bits before the shift; as a plain int, a high byte of
    // 0x80 or more would be shifted into the sign bit.
    ids.push_back(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                  std::uint32_t{b[3]} << 24);
  }
  return ids;
}

const std::vector<std::string>& GetSystemBoardNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const SystemBoard& b : kSystemBoards) v.emplace_back(b.name);
    return v;
  }();
  return names;
}

// 0 can mean an unknown name because no entry in the table has an empty mask.
std::uint32_t GetSystemBoardMask(std::string_view name) {
  for (const SystemBoard& b : kSystemBoards) {
    if (name == b.name) return b.mask;
  }
  return 0;
}

// Wider than IsSystemClass, which knows only the one class without files: region, concept and
// industry boards have files but are protected here from renaming, deletion and being copied into.
// The stock pool class is not included.
int IsSystemBoardClass(std::string_view className) {
  return className == kSystemBoardClass || className == kRegionBoardClass || className == kConceptBoardClass ||
                 className == kIndustryBoardClass
             ? 1
             : 0;
}

void ListBoardClasses(std::vector<std::string>& classes) {
  classes.clear();
  classes.emplace_back(kSystemBoardClass);
  for (const FileEntry& e : ListFiles(JoinPath(GroupFolder(), "*"))) {
    // The system class is already first in the list, so a folder that happens to have its name is
    // skipped and does not appear twice.
    if (e.isFolder && e.name != kSystemBoardClass) classes.push_back(e.name);
  }
}

int BoardClassExists(std::string_view className) {
  if (IsSystemClass(className)) return 1;
  const std::string folder = ClassFolder(className);
  return !folder.empty() && FolderExists(folder) ? 1 : 0;
}

int CreateBoardClass(std::string_view className) {
  if (IsSystemClass(className)) return 0;
  const std::string folder = ClassFolder(className);
  return !folder.empty() && CreateFolder(folder) ? 1 : 0;
}

int RenameBoardClass(std::string_view oldName, std::string_view newName) {
  if (IsSystemClass(oldName) || IsSystemClass(newName)) return 0;
  const std::string from = ClassFolder(oldName);
  const std::string to = ClassFolder(newName);
  // An existing target is refused, so that a rename does not merge two classes.
  if (from.empty() || to.empty() || !FolderExists(from) || FolderExists(to)) return 0;
  return MoveFile(from, to) ? 1 : 0;
}

int DeleteBoardClass(std::string_view className) {
  if (IsSystemBoardClass(className)) return 0;
  const std::string folder = ClassFolder(className);
  if (folder.empty()) return 0;
  // Only files directly in the folder are deleted. The remove below takes nothing but an empty
  // folder, so a sub-folder inside makes the call return 0 after the files are gone.
  for (const FileEntry& e : ListFiles(JoinPath(folder, "*"))) {
    if (!e.isFolder) DeleteFile(JoinPath(folder, e.name));
  }
  // With an error code the removal reports failure through its result instead of throwing.
  std::error_code ec;
  return std::filesystem::remove(folder, ec) ? 1 : 0;
}

void ListBoards(std::string_view className, std::vector<std::string>& boards) {
  boards.clear();
  if (IsSystemClass(className)) {
    boards = GetSystemBoardNames();
    return;
  }
  const std::string folder = ClassFolder(className);
  if (folder.empty()) return;
  for (const FileEntry& e : ListFiles(JoinPath(folder, "*.BLK"))) {
    // Cuts off the four characters of the .BLK extension to get back the board name.
    if (!e.isFolder) boards.push_back(e.name.substr(0, e.name.size() - 4));
  }
}

int BoardExists(std::string_view className, std::string_view boardName) {
  if (IsSystemClass(className)) return GetSystemBoardMask(boardName) != 0 ? 1 : 0;
  const std::string path = GetBoardFilePath(className, boardName);
  return !path.empty() && FileExists(path) ? 1 : 0;
}

// Does not test for an existing board; CreateDefaultBoards asks BoardExists first. Unlike
// SaveBoardIds, it posts no change notice.
int CreateBoard(std::string_view className, std::string_view boardName) {
  if (IsSystemClass(className)) return 0;
  const std::string path = GetBoardFilePath(className, boardName);
  if (path.empty()) return 0;
  if (!BoardClassExists(className) && !CreateBoardClass(className)) return 0;
  return SaveFileAtomically(path, {}) ? 1 : 0;
}

int RenameBoard(std::string_view className, std::string_view oldName, std::string_view newName) {
  if (IsSystemBoardClass(className)) return 0;
  const std::string from = GetBoardFilePath(className, oldName);
  const std::string to = GetBoardFilePath(className, newName);
  if (from.empty() || to.empty() || !FileExists(from) || FileExists(to)) return 0;
  return MoveFile(from, to) ? 1 : 0;
}

int DeleteBoard(std::string_view className, std::string_view boardName) {
  if (IsSystemBoardClass(className)) return 0;
  const std::string path = GetBoardFilePath(className, boardName);
  return !path.empty() && DeleteFile(path) ? 1 : 0;
}

// A system board is not stored, so it does not count as empty even when no stock matches its mask.
// A refused name counts as empty.
int IsBoardEmpty(std::string_view className, std::string_view boardName) {
  if (IsSystemClass(className)) return 0;
  const std::string path = GetBoardFilePath(className, boardName);
  if (path.empty()) return 1;
  return GetFileSize(path) <= 0 ? 1 : 0;
}

int BoardContains(std::string_view className, std::string_view boardName, std::uint32_t id) {
  if (IsSystemClass(className)) {
    const std::uint32_t mask = GetSystemBoardMask(boardName);
    // An unknown system board has mask 0 and skips the lookup, since no stock could match it.
    const CGoods* goods = mask != 0 ? GoodsFind(id) : nullptr;
    return goods != nullptr && (goods->categoryFlags & mask) != 0 ? 1 : 0;
  }
  const std::vector<std::uint32_t> ids = ReadBoardFileIds(className, boardName);
  return std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0;
}

void LoadBoardGoods(std::string_view className, std::string_view boardName, std::vector<CGoods*>& goods) {
  goods.clear();
  if (IsSystemClass(className)) {
    const std::uint32_t mask = GetSystemBoardMask(boardName);
    if (mask == 0) return;
    CGoodsTable& table = GoodsTable();
    // The shared lock is taken and released by hand, so an early return added to this loop would
    // leave the table locked.
    table.Lock().LockShared();
    for (std::size_t i = 0; i < table.GetCount(); ++i) {
      CGoods* g = table.GetAt(i);
      if ((g->categoryFlags & mask) != 0) goods.push_back(g);
    }
    table.Lock().UnlockShared();
    return;
  }
  // The file's order is kept, but ids without a stock in the table are dropped. Passing the result
  // on to SaveBoardGoods would therefore remove them from the file as well.
  for (std::uint32_t id : ReadBoardFileIds(className, boardName)) {
    if (CGoods* g = GoodsFind(id)) goods.push_back(g);
  }
}

int SaveBoardGoods(std::string_view className, std::string_view boardName, const std::vector<CGoods*>& goods) {
  std::vector<std::uint32_t> ids;
  ids.reserve(goods.size());
  for (const CGoods* g : goods) ids.push_back(g->GetId());
  return SaveBoardIds(className, boardName, ids);
}

int SaveBoardIds(std::string_view className, std::string_view boardName, const std::vector<std::uint32_t>& ids) {
  if (IsSystemClass(className)) return 0;
  const std::string path = GetBoardFilePath(className, boardName);
  if (path.empty()) return 0;
  // The class folder is created on demand, so the first board saved into a new class needs no
  // separate step.
  if (!BoardClassExists(className) && !CreateBoardClass(className)) return 0;
  if (!SaveFileAtomically(path, EncodeIds(ids))) return 0;
  // Posted only after the file has been written, so a receiver that reloads the board finds the
  // new ids.
  NoticeSaved(className, boardName);
  return 1;
}

int RemoveFromBoard(std::string_view className, std::string_view boardName, std::uint32_t id) {
  if (IsSystemClass(className)) return 0;
  const std::string path = GetBoardFilePath(className, boardName);
  std::int64_t size = path.empty() ? -1 : GetFileSize(path);
  // This test has to come before the read. ReadBoardFileIds returns an empty list for a file of
  // odd length, and saving that list would wipe the file.
  if (size < 0 || size % 4 != 0) return 0;
  std::vector<std::uint32_t> ids = ReadBoardFileIds(className, boardName);
  // Removes every occurrence and keeps the order of the rest: taking 1 out of {1, 300, 1} leaves
  // {300}.
  const auto end = std::remove(ids.begin(), ids.end(), id);
  // Must be taken before the erase, which invalidates the iterator.
  const bool present = end != ids.end();
  ids.erase(end, ids.end());
  // The file is rewritten and the notice posted even when the id was not on the board; the return
  // value tells the two cases apart.
  if (SaveBoardIds(className, boardName, ids) == 0) return 0;
  return present ? 1 : 0;
}

int CopyBoard(std::string_view sourceClass, std::string_view targetClass, std::string_view boardName) {
  if (IsSystemBoardClass(targetClass)) return 0;
  if (GetBoardFilePath(sourceClass, boardName).empty()) return 0;
  std::string copyName(boardName);
  if (sourceClass == targetClass) {
    copyName = "复件 " + std::string(boardName);
    // Tries numbers until a name is free: 复件 自选股, then 复件 自选股(2), then 复件 自选股(3). A name that
    // grows past the byte limit counts as not existing, which ends the loop, and the copy then
    // fails on its empty path.
    for (int n = 2; BoardExists(targetClass, copyName); ++n) copyName = fmt::format("复件 {}({})", boardName, n);
  }
  return CopyBoardFile(sourceClass, targetClass, boardName, copyName);
}

// Stricter than CopyBoard: source and target class must differ, and the source may not be a system
// class either. The board keeps its name, so a board of that name in the target class leads to the
// overwrite question.
int CopyBoardToClass(std::string_view sourceClass, std::string_view targetClass, std::string_view boardName) {
  if (sourceClass == targetClass || IsSystemBoardClass(sourceClass) || IsSystemBoardClass(targetClass)) return 0;
  return CopyBoardFile(sourceClass, targetClass, boardName, boardName);
}

// Fills in only what is missing, so repeated calls leave the user's boards as they are, while a
// deleted default board comes back empty or with its preset ids.
void CreateDefaultBoards() {
  const std::string_view user = kUserBoardClass;
  if (!BoardExists(user, "自选股")) CreateBoard(user, "自选股");
  for (int i = 1; i <= 8; ++i) {
    const std::string name = fmt::format("自选股{}", i);
    if (!BoardExists(user, name)) CreateBoard(user, name);
  }
  if (!BoardExists(user, "常用指数")) SaveBoardIds(user, "常用指数", {1399006, 1, 1399001, 300, 1399005});
  if (!BoardExists(user, "重点指数")) SaveBoardIds(user, "重点指数", {16, 10, 1, 12, 11, 13});
}

// Picks the layout file for a grid and creates it from its default on first use. For board 沪A股 of
// the system class and n 3, layout 品种相关 gives System\沪A股.3.gfs, copied from System\沪A股.gfs. An
// empty result means that there is no layout for n 0 or that a name was refused.
std::string GetGridLayoutFile(std::string_view layoutName, std::string_view className, std::string_view boardName,
                              int n) {
  const std::string gridFolder = ProgramFile("Self\\Interface\\Grid");
  // The n-specific file and its default in a sub-folder of the grid folder.
  auto layoutPath = [&](std::string_view sub, std::string_view name, int number) -> std::string {
    if (!CheckName(name)) return {};
    const std::string folder = sub.empty() ? gridFolder : JoinPath(gridFolder, sub);
    // A negative number selects the default file, whose name carries no number.
    const std::string file = number < 0 ? fmt::format("{}.gfs", name) : fmt::format("{}.{}.gfs", name, number);
    std::string path = JoinPath(folder, file);
    return IsInside(path, gridFolder) ? path : std::string();
  };
  auto copyDefault = [&](std::string_view sub, std::string_view name, const std::string& target) {
    const std::string source = layoutPath(sub, name, -1);
    // Without a default nothing is copied, and the caller still gets the path of a file that does
    // not exist yet.
    if (!source.empty() && FileExists(source)) CopyFile(source, target);
  };
  // Other layouts lie directly in the grid folder and depend on neither class nor board.
  if (layoutName != "品种相关") {
    if (n == 0) return {};
    const std::string path = layoutPath({}, layoutName, n);
    if (path.empty()) return {};
    if (!FileExists(path)) copyDefault({}, layoutName, path);
    return path;
  }
  // Has to come before the test for n 0, because here 0 selects layout 6 instead of none. No
  // default is copied on this path.
  if (className == "自定义指数" || boardName == "重点指数") return layoutPath("System", boardName, n == 0 ? 6 : n);
  if (n == 0) return {};
  const bool system = className == kSystemBoardClass;
  const std::string_view sub = system ? "System" : "Other";
  // Each system board has a layout of its own, while the boards of another class share one under
  // the class name.
  const std::string_view name = system ? boardName : className;
  const std::string path = layoutPath(sub, name, n);
  if (path.empty()) return {};
  if (!FileExists(path)) copyDefault(sub, name, path);
  return path;
}
