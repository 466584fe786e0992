// One equality test of the leading id for every record kind: a source that sees both the sort keys
// and the edt rows calls it on plain records, on rows that hold strings and on the two mixed.
#include <gtest/gtest.h>

#include "core/goods/BarRecords.h"
#include "core/goods/ShareCapital.h"
#include "core/goods/SortKeys.h"

namespace {

TEST(SameLeadingId, ComparesTheLeadingIdOfPlainRecordsAndOfEdtRows) {
  CBarRecord bar;
  bar.time = 42;
  EdtTextPairRec pair;
  pair.id = 42;
  pair.text1 = "机构";
  EdtFundRec fund;
  fund.id = 42;
  fund.value = 7;

  const struct {
    std::uint32_t barId, pairId, fundId;
    int barPair, pairFund, barFund;
  } table[] = {
      {42, 42, 42, 1, 1, 1},
      {0x80000000u, 42, 42, 0, 1, 0},
      {42, 43, 42, 0, 0, 1},
  };
  for (const auto& row : table) {
    bar.time = row.barId;
    pair.id = row.pairId;
    fund.id = row.fundId;
    EXPECT_EQ(SameLeadingId(bar, pair), row.barPair) << row.barId << " " << row.pairId;
    EXPECT_EQ(SameLeadingId(pair, fund), row.pairFund) << row.pairId << " " << row.fundId;
    EXPECT_EQ(SameLeadingId(bar, fund), row.barFund) << row.barId << " " << row.fundId;
  }
}

}  // namespace
