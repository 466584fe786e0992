#include "core/boards/Board.h"

#include <fstream>
#include <iterator>

#include "core/goods/Folders.h"

int GetBoardClassKind(std::string_view className) {
  if (className == kSystemBoardClass) return 1;
  if (className == kConceptBoardClass) return 11;
  if (className == kIndustryBoardClass) return 12;
  if (className == kRegionBoardClass) return 13;
  if (className == kStockPoolClass) return 14;
  return 0;
}

std::string GetBoardFilePath(std::string_view className, std::string_view boardName) {
  std::string relative = "Group\\";
  relative.append(className).append("\\").append(boardName).append(".BLK");
  return ProgramFile(relative);
}

std::vector<std::uint32_t> ReadBoardFileIds(std::string_view className, std::string_view boardName) {
  std::vector<std::uint32_t> ids;
  std::ifstream file(GetBoardFilePath(className, boardName), std::ios::binary);
  if (!file) return ids;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad() || bytes.size() % 4 != 0) return ids;
  ids.reserve(bytes.size() / 4);
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i);
    ids.push_back(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                  std::uint32_t{b[3]} << 24);
  }
  return ids;
}
