#pragma once

#include <cstdint>
#include <string>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "platform/sys/Folders.h"
#include "tests/support/TestEnvironment.h"

namespace quotarium::test {

// A record of the process's goods table with the given category flags and prices.
inline CGoods* AddGoods(std::uint32_t id, std::uint32_t flags = 0, std::uint32_t last = 0, std::uint32_t lastClose = 0,
                        const std::string& name = {}) {
  CGoods* g = GoodsFindOrAdd(id);
  g->categoryFlags = flags;
  g->last = last;
  g->lastClose = lastClose;
  if (!name.empty()) g->SetName(name);
  return g;
}

// Points the program folder at a fresh temporary folder for one test.
class ProgramFolderScope {
 public:
  ProgramFolderScope() : m_previous(GetProgramFolder()) { SetProgramFolder(m_dir.str() + "/"); }
  ~ProgramFolderScope() { SetProgramFolder(m_previous); }
  std::string str() const { return m_dir.str(); }

 private:
  TempDir m_dir;
  std::string m_previous;
};

}  // namespace quotarium::test
