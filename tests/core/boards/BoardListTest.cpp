/*
 * Checks that a board list keeps one board per id, first from a single thread and then with eight
 * threads asking for the same ids. BlockFind just searches, while BlockFindOrAdd makes a missing
 * board and names its class by the range of its id. Both hand out the same pointer for the same
 * id, and the tests compare those pointers to show that no second board was made.
 */
#include "core/boards/BoardList.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(BoardList, FindOrAddNamesTheClassByTheId) {
  CBoardList list;
  EXPECT_EQ(list.BlockFind(2017), nullptr);
  EXPECT_EQ(list.BlockFindOrAdd(3001)->className, "地区板块");
  EXPECT_EQ(list.BlockFindOrAdd(2017)->className, "行业板块");
  EXPECT_EQ(list.BlockFindOrAdd(1005)->className, "概念板块");
  EXPECT_EQ(list.BlockFindOrAdd(7)->className, "概念板块");
  EXPECT_EQ(list.BlockFind(2017), list.BlockFindOrAdd(2017));
  EXPECT_EQ(list.GetCount(), 4u);
  // The id is taken, so Add answers with the board already there and its class, not the new one
  // named x.
  EXPECT_EQ(list.Add(std::make_unique<CBoard>(2017, "x"))->className, "行业板块");
  std::vector<std::uint32_t> order;
  list.ForEach([&](const CBoard& b) { order.push_back(b.GetId()); });
  // The walk follows the order of adding, not of ids, and 2017 appears once in spite of the later
  // Add.
  EXPECT_EQ(order, (std::vector<std::uint32_t>{3001, 2017, 1005, 7}));
}

TEST(BoardList, ThreadsGetOneBoardPerId) {
  CBoardList list;
  std::vector<std::thread> threads;
  // Sized before the threads start, so each writes its own element and needs no lock.
  std::vector<CBoard*> seen(8);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (std::uint32_t id = 1000; id < 1200; ++id) list.BlockFindOrAdd(id);
      seen[static_cast<std::size_t>(t)] = list.BlockFindOrAdd(1100);
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(list.GetCount(), 200u);
  for (CBoard* b : seen) EXPECT_EQ(b, seen[0]);
}

}  // namespace
