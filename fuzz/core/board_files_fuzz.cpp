// The board store's reader of a board file (<name>.BLK of security ids) in a user class: the
// ids it holds, the goods they name, a board loaded from it and the membership test.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "core/goods/GoodsTable.h"
#include "platform/sys/Folders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("fuzz_board_files." + std::to_string(getpid()));
    SetProgramFolder(dir.string() + "/");
    std::filesystem::create_directories(dir / "Group" / std::string(kUserBoardClass));
    for (std::uint32_t id : {1u, 300u, 600000u, 1000001u, 1399001u}) GoodsFindOrAdd(id);
    return (dir / "Group" / std::string(kUserBoardClass) / "fuzz.BLK").string();
  }();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::vector<std::uint32_t> ids = ReadBoardFileIds(kUserBoardClass, "fuzz");
  std::vector<CGoods*> goods;
  LoadBoardGoods(kUserBoardClass, "fuzz", goods);
  CBoard board;
  board.className = kUserBoardClass;
  board.boardName = "fuzz";
  board.Load();
  (void)BoardContains(kUserBoardClass, "fuzz", ids.empty() ? 600000u : ids.back());
  (void)IsBoardEmpty(kUserBoardClass, "fuzz");
  return 0;
}
