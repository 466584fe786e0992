/*
 * Each board is looked up by class and name before anything is written, so a repeated run leaves
 * the boards that already exist untouched.
 */
#include "app/shell/DefaultBoards.h"

#include <string>

#include "core/boards/BoardStore.h"

void CreateDefaultBoards() {
  constexpr const char* kClass = "自定义板块";
  for (int i = 0; i <= 8; ++i) {
    // Index 0 gives the bare name, 1 to 8 append their number: nine names in all.
    const std::string name = i == 0 ? std::string("自选股") : "自选股" + std::to_string(i);
    if (!BoardExists(kClass, name)) CreateBoard(kClass, name);
  }
  if (!BoardExists(kClass, "常用指数")) SaveBoardIds(kClass, "常用指数", {1399006, 1, 1399001, 300, 1399005});
  if (!BoardExists(kClass, "重点指数")) SaveBoardIds(kClass, "重点指数", {16, 10, 1, 12, 11, 13});
}
