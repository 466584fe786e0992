// The sub-panel registry: creators by sub-type, replacement and removal.
#include <gtest/gtest.h>

#include "panels/frame/SubPanelRegistry.h"
#include "panels/small/BlockEmpty.h"

namespace quotarium::test {
namespace {

TEST(SubPanelRegistry, CreatorsBySubTypeAndUnknownGivesNull) {
  EXPECT_EQ(CreateSubBlock(104), nullptr);
  int made = 0;
  // The creator holds a reference to a local counter, so it must be out of the registry before the
  // test ends.
  RegisterSubPanel(104, [&made] {
    ++made;
    auto panel = std::make_unique<CBlockEmpty>(nullptr);
    panel->m_nType = 104;
    return panel;
  });
  EXPECT_TRUE(IsSubPanelRegistered(104));
  auto panel = CreateSubBlock(104);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_nType, 104);
  EXPECT_EQ(CreateSubBlock(105), nullptr);
  RegisterSubPanel(104, [] { return std::make_unique<CBlockEmpty>(nullptr); });  // replaces
  // 35 is the type the panel has when its creator sets none.
  EXPECT_EQ(CreateSubBlock(104)->m_nType, 35);
  // Only the first creator counts, and it ran once: neither the unknown 105 nor the replacement
  // reached it.
  EXPECT_EQ(made, 1);
  UnregisterSubPanel(104);
  EXPECT_FALSE(IsSubPanelRegistered(104));
  EXPECT_EQ(CreateSubBlock(104), nullptr);
}

}  // namespace
}  // namespace quotarium::test
