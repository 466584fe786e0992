#include <gtest/gtest.h>

#include "app/stores/GoodsFile.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "platform/base/Encoding.h"
#include "tests/app/AppFixture.h"

namespace {

// A goods record in the form of version 1, written out field by field: level flag, 8 name
// bytes, last close, float and total shares, limits, a reserved word, three reference closes,
// two volumes, open/high/low/last, volume, amount, trades, 20 ladder prices and volumes, the two
// average prices, the total bid and ask, inner and current volumes, the quote flag, the earlier
// price and the strength: 274 bytes.
std::string RecordV1(const std::string& name, unsigned lastClose, unsigned last) {
  std::string gbk = Utf8ToGbk(name);
  gbk.resize(8, '\0');
  std::string r = std::string(1, '\x02') + gbk + U32(lastClose);
  r += std::string(5 * 4 + 12 + 8, '\0');
  r += U32(10000) + U32(10500) + U32(9900) + U32(last);
  r += std::string(3 * 4 + 80 + 80 + 8 + 16, '\0');
  r += std::string(1, '\0') + U32(0) + U32(0);
  return r;
}

class GoodsFileTest : public ::testing::Test, public AppFixture {};

TEST_F(GoodsFileTest, LoadsHandWrittenRecordsAndSavesTheListedOnes) {
  ASSERT_EQ(RecordV1("浦发银行", 1, 2).size(), 274u);
  const std::string whole = U16(1) + U32(3) + U32(600000) + RecordV1("浦发银行", 10000, 10230) + U32(1399001) +
                            RecordV1("深证成指", 900000, 910000) + U32(1000000) + RecordV1("无码", 1, 1);
  WriteFile(Program("L2Data/Goods5.dat"), whole);
  LoadGoodsFile();
  CGoods* pf = GoodsFind(600000);
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->GetName(), "浦发银行");
  EXPECT_EQ(pf->lastClose, 10000u);
  EXPECT_EQ(pf->last, 10230u);
  EXPECT_EQ(pf->high, 10500u);
  EXPECT_EQ(GoodsFind(1399001)->last, 910000u);
  ASSERT_NE(GoodsFind(1000000), nullptr);

  // Code 0 and records the server no longer lists are left out; the rest come back in the
  // current version.
  GoodsFindOrAdd(1000001)->saveFlag = 0;
  SaveGoodsRecords();
  const std::string saved = ReadFile(Program("L2Data/Goods5.dat"));
  ASSERT_GE(saved.size(), 10u);
  EXPECT_EQ(saved.substr(0, 2), U16(25));
  unsigned listed = 0;
  CGoodsTable& table = GoodsTable();
  for (std::size_t i = 0; i < table.GetCount(); ++i)
    if (table.GetAt(i)->GetId() % 1000000 != 0 && table.GetAt(i)->saveFlag == 1) ++listed;
  EXPECT_EQ(saved.substr(2, 4), U32(listed));

  pf->last = 0;
  LoadGoodsFile();
  EXPECT_EQ(pf->last, 10230u);
  EXPECT_EQ(GoodsFind(1000001)->saveFlag, 0u);
}

TEST_F(GoodsFileTest, CutFileKeepsTheRecordsReadBeforeTheCut) {
  const std::string first = U32(600100) + RecordV1("甲", 100, 11);
  const std::string whole = U16(1) + U32(2) + first + U32(600101) + RecordV1("乙", 200, 22);
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    WriteFile(Program("L2Data/Goods5.dat"), whole.substr(0, cut));
    LoadGoodsFile();
    if (cut < 10) EXPECT_EQ(GoodsFind(600100), nullptr) << cut;
    if (cut >= 6 + first.size()) EXPECT_EQ(GoodsFind(600100)->last, 11u) << cut;
  }
}

}  // namespace
