#include <gtest/gtest.h>

#include "app/stores/GoodsFile.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "tests/app/AppFixture.h"

namespace {

// A record body of this test: the last price alone.
void InstallLastPriceCodec() {
  SetGoodsRecordCodec({[](CGoods& g, CBuffer& b, std::uint16_t) { g.last = b.ReadInt(); },
                       [](const CGoods& g, CBuffer& b, std::uint16_t) { b.WriteInt(g.last); }});
}

class GoodsFileTest : public ::testing::Test, public AppFixture {
 protected:
  void SetUp() override { InstallLastPriceCodec(); }
};

TEST_F(GoodsFileTest, LoadsHandWrittenRecordsAndSavesTheListedOnes) {
  const std::string whole = U16(25) + U32(3) + U32(600000) + U32(1234) + U32(1399001) + U32(99) + U32(1000000) + U32(5);
  WriteFile(Program("L2Data/Goods5.dat"), whole);
  LoadGoodsFile();
  ASSERT_NE(GoodsFind(600000), nullptr);
  EXPECT_EQ(GoodsFind(600000)->last, 1234u);
  EXPECT_EQ(GoodsFind(1399001)->last, 99u);
  ASSERT_NE(GoodsFind(1000000), nullptr);

  // Code 0 and records the server no longer lists are left out.
  GoodsFindOrAdd(1000001)->saveFlag = 0;
  SaveGoodsRecords();
  std::string expected = U16(25);
  std::string body;
  unsigned count = 0;
  CGoodsTable& table = GoodsTable();
  for (std::size_t i = 0; i < table.GetCount(); ++i) {
    const CGoods& g = *table.GetAt(i);
    if (g.GetId() % 1000000 == 0 || g.saveFlag != 1) continue;
    body += U32(g.GetId()) + U32(g.last);
    ++count;
  }
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(ReadFile(Program("L2Data/Goods5.dat")), expected + U32(count) + body);
}

TEST_F(GoodsFileTest, CutFileKeepsTheRecordsReadBeforeTheCut) {
  const std::string whole = U16(25) + U32(2) + U32(600100) + U32(11) + U32(600101) + U32(22);
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    WriteFile(Program("L2Data/Goods5.dat"), whole.substr(0, cut));
    LoadGoodsFile();
    if (cut >= 14) EXPECT_EQ(GoodsFind(600100)->last, 11u) << cut;
    if (cut < 10) EXPECT_EQ(GoodsFind(600100), nullptr) << cut;
  }
}

}  // namespace
