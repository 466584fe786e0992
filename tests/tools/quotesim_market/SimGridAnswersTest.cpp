// quotesim's answer to the quote grid's page request: the sorted key page, the paging, the list
// kept between requests and the quote records delta-coded against what was sent before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/goods/Goods.h"
#include "core/streams/Buffer.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimGridAnswers.h"
#include "tools/quotesim/server/SimQuoteEncoding.h"
#include "tools/quotesim/server/SimSnapshotParts.h"

namespace {

constexpr std::uint32_t kDate = 20101220;

CBuffer Body(bool list, std::uint32_t mask, std::int16_t field, std::uint8_t direction, int rows, int first,
             const std::vector<std::uint32_t>& ids = {}) {
  CBuffer b;
  b.WriteShort(9);
  b.WriteByte(list ? 1 : 0);
  if (list && ids.empty()) {
    b.WriteByte(1);
    b.WriteInt(mask);
  } else if (list) {
    b.WriteByte(0);
    b.WriteShort(static_cast<std::uint16_t>(ids.size()));
    for (const std::uint32_t id : ids) b.WriteInt(id);
  }
  b.WriteShort(static_cast<std::uint16_t>(field));
  b.WriteByte(direction);
  b.WriteShort(static_cast<std::uint16_t>(rows));
  b.WriteShort(static_cast<std::uint16_t>(first));
  b.WriteByte(0);
  b.WriteShort(0);
  return b;
}

struct KeyPage {
  unsigned kind, sequence, level, total, first;
  std::vector<std::uint32_t> ids;
};

KeyPage ReadKeys(CBuffer& b) {
  b.readMode = true;
  KeyPage k{b.ReadByte(), b.ReadShort(), b.ReadByte(), b.ReadShort(), b.ReadShort(), {}};
  const unsigned n = b.ReadShort();
  for (unsigned i = 0; i < n; ++i) k.ids.push_back(b.ReadInt());
  return k;
}

TEST(SimGridAnswers, SortsPagesAndKeepsTheList) {
  const CSimMarket market(3, 300, kDate);
  CSimGridAnswers answers(market);
  CBuffer first = Body(true, 0xFFFFFFFF, 4, 255, 20, 0);
  std::vector<CBuffer> replies = answers.Answer(first, 100000);
  ASSERT_EQ(replies.size(), 2u);
  const KeyPage top = ReadKeys(replies[0]);
  EXPECT_EQ(top.kind, 1u);
  EXPECT_EQ(top.sequence, 9u);
  const std::size_t total = market.Securities().size();
  EXPECT_EQ(top.total, total);
  ASSERT_EQ(top.ids.size(), 20u);

  // The whole list in the server's order, from 20 pages of the same sort without the list.
  std::vector<std::uint32_t> all = top.ids;
  for (int page = 1; all.size() < total && page < 100; ++page) {
    CBuffer next = Body(false, 0, 4, 255, 20, page * 20);
    std::vector<CBuffer> r = answers.Answer(next, 100000);
    const KeyPage k = ReadKeys(r[0]);
    EXPECT_EQ(k.first, static_cast<unsigned>(page * 20));
    all.insert(all.end(), k.ids.begin(), k.ids.end());
  }
  ASSERT_EQ(all.size(), total);
  std::vector<std::int64_t> prices;
  for (const std::uint32_t id : all) {
    CGoods g;
    market.FillGoods(g, id);
    g.ApplySnapshot(market.SnapshotAt(id, 100000), true);
    prices.push_back(g.GetFieldValue(4));
  }
  EXPECT_TRUE(std::is_sorted(prices.rbegin(), prices.rend()));

  // More than 100 rows asked: at most 100 sent.
  CBuffer wide = Body(false, 0, 4, 255, 200, 0);
  EXPECT_EQ(ReadKeys(answers.Answer(wide, 100000)[0]).ids.size(), 100u);
}

TEST(SimGridAnswers, UnsortedListGetsOnlyQuotesAndRepeatsComeAsDeltasOrNothing) {
  const CSimMarket market(3, 50, kDate);
  CSimGridAnswers answers(market);
  const std::vector<std::uint32_t> ids = {market.Securities()[4].id, market.Securities()[2].id, 0xFFFFFF};
  CBuffer body = Body(true, 0, -9999, 0, 30, 0, ids);
  std::vector<CBuffer> replies = answers.Answer(body, 100000);
  ASSERT_EQ(replies.size(), 1u);  // no key page for an unsorted list
  CBuffer& q = replies[0];
  q.readMode = true;
  EXPECT_EQ(q.ReadByte(), 2);
  EXPECT_EQ(q.ReadShort(), 9);
  EXPECT_EQ(q.ReadShort(), 2);  // the unknown id gets no record
  EXPECT_EQ(q.ReadInt(), ids[0]);
  EXPECT_EQ(q.ReadByte(), 0x13);  // first sight: static part, status and quote
  const std::size_t full = replies[0].GetSize();

  // The same second again: nothing changed, flags 0 for both.
  CBuffer same = Body(false, 0, -9999, 0, 30, 0);
  CBuffer again = std::move(answers.Answer(same, 100000)[0]);
  again.readMode = true;
  again.ReadByte();
  again.ReadShort();
  EXPECT_EQ(again.ReadShort(), 2);
  EXPECT_EQ(again.ReadInt(), ids[0]);
  EXPECT_EQ(again.ReadByte(), 0);
  EXPECT_EQ(again.ReadInt(), ids[1]);
  EXPECT_EQ(again.ReadByte(), 0);
  // A later second: the changes are smaller than the full quotes.
  CBuffer later = Body(false, 0, -9999, 0, 30, 0);
  EXPECT_LT(answers.Answer(later, 100100)[0].GetSize(), full + 1);
}

// The sort takes of each stock's quote only the parts its field reads, and the rows sent their
// whole quotes: every field must order the board as the whole quotes do, and the records that
// follow a list must be those of the plain quotes, whichever parts the sort took, the list sent
// again in the same second or in a later one.
TEST(SimGridAnswers, EveryFieldSortsAsTheWholeQuotesAndTheRowsCarryThem) {
  const CSimMarket market(3, 300, kDate);
  const auto& all = market.Securities();
  const int times[] = {100000, 140003, 140003};
  std::vector<std::unique_ptr<CGoods>> goods[2];
  for (int n = 0; n < 2; ++n) {
    for (const CSimSecurity& s : all) {
      goods[n].push_back(std::make_unique<CGoods>());
      market.FillGoods(*goods[n].back(), s.id);
      goods[n].back()->ApplySnapshot(market.SnapshotAt(s.id, times[n]), true);
    }
  }
  int fields = 0;
  for (int f = -8008; f < 1000; ++f) {
    bool any = false;
    for (std::size_t i = 0; i < all.size() && !any; ++i) any = goods[0][i]->GetFieldValue(f) != 0;
    if (!any) continue;
    ++fields;
    CSimGridAnswers answers(market);
    for (const int t : times) {
      const auto& day = goods[t == times[0] ? 0 : 1];
      std::vector<std::pair<std::int64_t, std::size_t>> keys;
      for (std::size_t i = 0; i < all.size(); ++i) keys.push_back({-day[i]->GetFieldValue(f), i});
      std::sort(keys.begin(), keys.end());
      CBuffer body = Body(true, 0xFFFFFFFF, static_cast<std::int16_t>(f), 255, 100, 0);
      std::vector<CBuffer> replies = answers.Answer(body, t);
      ASSERT_EQ(replies.size(), 2u);
      const KeyPage page = ReadKeys(replies[0]);
      ASSERT_EQ(page.ids.size(), 100u);
      for (std::size_t k = 0; k < page.ids.size(); ++k)
        ASSERT_EQ(page.ids[k], all[keys[k].second].id) << "field " << f << " row " << k << " at " << t;
      if (f != -140 && f != -180 && f != -165) continue;
      CBuffer expected;
      expected.WriteByte(2);
      expected.WriteShort(9);
      expected.WriteShort(100);
      for (const std::uint32_t id : page.ids) {
        const CSimSecurity& s = *market.Find(id);
        expected.WriteInt(id);
        expected.WriteByte(kSimFlagDailyData | kSimFlagStatus | kSimFlagQuote);
        AppendSimDailyData(expected, market, s);
        AppendSimStatus(expected, SimStatusAt(market, s, t));
        EncodeSimQuote(expected, s, market.SnapshotAt(id, t), nullptr);
      }
      ASSERT_EQ(replies[1].GetLength(), expected.GetLength()) << "field " << f << " at " << t;
      EXPECT_EQ(std::memcmp(replies[1].GetData(), expected.GetData(), expected.GetLength()), 0) << "field " << f;
    }
  }
  // The quote fields, the ladder's forty and the book's statistics among them.
  EXPECT_GT(fields, 90);
}

}  // namespace
