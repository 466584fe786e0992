#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CGoods;

// The board store on disk: user and server classes are folders Group\<class>\ of the program
// folder, their boards files <name>.BLK of security ids; the system class 系统板块类 holds 42 boards
// defined by category masks. Class and board names are UTF-8.

// Posted to the main window after a board file was written.
constexpr unsigned UM_BOARDS_CHANGED = 0x82BC;

// What the application installs to post UM_BOARDS_CHANGED to its main window; callable from any
// thread.
class CBoardsChangedPoster {
 public:
  virtual ~CBoardsChangedPoster() = default;
  virtual void PostBoardsChanged() = 0;
};
// Installed while the main window exists; null before and after (saves post nothing then).
void SetBoardsChangedPoster(CBoardsChangedPoster* poster);
// The class and name of the last board saved while a poster was installed.
void GetLastSavedBoard(std::string& className, std::string& boardName);

// Asks the user a yes/no question (text, caption); installed by the application. Without one the
// answer is no.
using BoardQuestion = std::function<bool(const std::string& text, const std::string& caption)>;
void SetBoardQuestion(BoardQuestion ask);

// A class, board or layout name that may stand as one path component: not empty, at most 120
// bytes, no separators or control characters, not "." or "..".
bool IsSafeBoardName(std::string_view name);

// The 42 system boards, in order, and their masks.
const std::vector<std::string>& GetSystemBoardNames();
std::uint32_t GetSystemBoardMask(std::string_view name);
// 1 for 系统板块类, 地区板块, 概念板块 and 行业板块.
int IsSystemBoardClass(std::string_view className);

void ListBoardClasses(std::vector<std::string>& classes);
int BoardClassExists(std::string_view className);
int CreateBoardClass(std::string_view className);
int RenameBoardClass(std::string_view oldName, std::string_view newName);
int DeleteBoardClass(std::string_view className);
void ListBoards(std::string_view className, std::vector<std::string>& boards);
int BoardExists(std::string_view className, std::string_view boardName);
int CreateBoard(std::string_view className, std::string_view boardName);
int RenameBoard(std::string_view className, std::string_view oldName, std::string_view newName);
int DeleteBoard(std::string_view className, std::string_view boardName);
int IsBoardEmpty(std::string_view className, std::string_view boardName);
int BoardContains(std::string_view className, std::string_view boardName, std::uint32_t id);
void LoadBoardGoods(std::string_view className, std::string_view boardName, std::vector<CGoods*>& goods);
int SaveBoardGoods(std::string_view className, std::string_view boardName, const std::vector<CGoods*>& goods);
int SaveBoardIds(std::string_view className, std::string_view boardName, const std::vector<std::uint32_t>& ids);
int RemoveFromBoard(std::string_view className, std::string_view boardName, std::uint32_t id);
// A copy in the target class ("复件 <name>", "复件 <name>(n)" within one class); asks before it
// overwrites. 1 on success.
int CopyBoard(std::string_view sourceClass, std::string_view targetClass, std::string_view boardName);
int CopyBoardToClass(std::string_view sourceClass, std::string_view targetClass, std::string_view boardName);

// The default boards of 自定义板块, each created only when missing.
void CreateDefaultBoards();

// The .gfs layout file of a quote grid with window id n (see the grid layouts); copied from the
// default layout when missing. Empty for n = 0 where the rule says so and for unsafe names.
std::string GetGridLayoutFile(std::string_view layoutName, std::string_view className, std::string_view boardName,
                              int n);
