/*
 * Checks the simulator's download answers in one process, with no socket between the two sides. A
 * terminal request object builds its packet, AnswerDownloadRequest turns that into reply buffers,
 * and Feed hands them back to the same request for decoding. What was decoded ends up in goods
 * records or in the files they name, and is compared with the generated market. The goods table
 * and the changed list are shared, so each round trip clears them before and after. A built packet
 * must be put in read mode and moved past its header before it is answered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include <fmt/format.h>

#include "core/goods/ChangedGoods.h"
#include "core/goods/Fundamentals.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/download/DataDownloadRequest.h"
#include "net/download/DownloadQueue.h"
#include "net/download/FileDownloadRequest.h"
#include "net/protocol/RequestTypes.h"
#include "platform/base/Encoding.h"
#include "tools/quotesim/market/SimFundamentals.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimDownloadAnswers.h"

namespace {

// Binary mode keeps the byte offsets exact. A file that cannot be opened gives an empty string,
// which shows up as a wrong size in the caller.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes, lowest first, by going from the last to the first: 2C 01 00 00 gives 300. The
// cast to an unsigned byte keeps values from 0x80 up from extending their sign into the higher
// bytes.
std::uint32_t U32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// Each reply is copied into a fresh buffer switched to reading, and passed on in the order given.
// The header is a default one, so the request has only the body to decode from.
void Feed(CDownloadRequest& request, const std::vector<CBuffer>& replies) {
  for (const CBuffer& reply : replies) {
    CBuffer body;
    body.Write(reply.GetData(), reply.GetLength());
    body.readMode = true;
    request.OnReply(CPacketHeader{}, body);
  }
}

// The server's bar download decodes on the terminal's side: one packet per stock, then the end.
TEST(SimDownloadAnswers, ABarDownloadCarriesEveryStockOfTheBoard) {
  const CSimMarket market(5, 300, 20101220);
  TakeChangedGoods();  // no stale records left in the changed list
  GoodsTable().Clear();
  CBarDownloadRequest request(0);
  for (const CSimSecurity& s : market.Securities()) {
    // Takes the first 40 shares at most, which keeps the download short.
    if (s.simClass != SimClass::kShare || request.m_ids.size() >= 40) continue;
    request.m_ids.push_back(s.id);
    market.FillGoods(*GoodsFindOrAdd(s.id), s.id);
  }
  CBuffer packet;
  request.Build(packet);
  packet.readMode = true;
  packet.Skip(CPacketHeader::kSize);
  const std::vector<CBuffer> replies = AnswerDownloadRequest(market, kTypeStockDownloadB, packet);
  ASSERT_EQ(replies.size(), request.m_ids.size() + 1);
  Feed(request, replies);
  // The closing packet is not counted: 40 stocks make 41 replies and a count of 40. The cancel
  // state is the one expected after a complete download.
  EXPECT_EQ(request.m_doneK, static_cast<std::int32_t>(request.m_ids.size()));
  EXPECT_EQ(request.state, kRequestCancel);
  TakeChangedGoods();  // no stale records left in the changed list
  GoodsTable().Clear();
}

TEST(SimDownloadAnswers, ReportsAreOutAMonthAfterTheQuarterTheHalfYearTwo) {
  // The cases sit around the days on which a newer report takes over: 30 April, 31 August and 31
  // October. Before 30 April the answer is still the previous year's 30 September.
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {
      {20101220, 20100930}, {20101029, 20100630}, {20100831, 20100630}, {20100830, 20100331},
      {20100430, 20100331}, {20100429, 20090930}, {20100104, 20090930}, {20101031, 20100930}};
  for (const auto& [day, report] : cases) EXPECT_EQ(SimReportDate(day), report) << day;
}

// Every share and Hong Kong stock gets its latest report; read by the terminal, its share
// structure is the market's, its ratios fit the price and its balance sheet adds up.
TEST(SimDownloadAnswers, TheFundamentalsDownloadGivesEveryStockAReportThatFitsItsPrice) {
  const CSimMarket market(5, 600, 20101220);
  TakeChangedGoods();
  GoodsTable().Clear();
  for (const CSimSecurity& s : market.Securities()) {
    CGoods& g = *GoodsFindOrAdd(s.id);
    market.FillGoods(g, s.id);
    g.last = s.prevClose;  // 市净率 reads the last price
  }
  CFileDownloadRequest request(kFileFundamentals, 0, 0);
  CBuffer packet;
  request.Build(packet);
  packet.readMode = true;
  packet.Skip(CPacketHeader::kSize);
  Feed(request, AnswerDownloadRequest(market, kTypeFileDownload, packet));

  // Allows one part in 100,000 plus an absolute 1, so values of 1,000,000 may differ by 11 and
  // values near zero still compare.
  auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-5 * std::max(std::fabs(a), std::fabs(b)) + 1; };
  int stocks = 0, losing = 0;
  for (const CSimSecurity& s : market.Securities()) {
    const bool reported = s.simClass == SimClass::kShare || s.simClass == SimClass::kHongKong;
    // Checked in both directions: the other classes must have no record at all.
    ASSERT_EQ(JbmTable().Contains(s.id), reported) << s.id;
    if (!reported) continue;
    ++stocks;
    const CGoods& g = *GoodsFind(s.id);
    const CJbmRecord& r = g.jbm;
    EXPECT_EQ(r.date, 20100930u);
    EXPECT_TRUE(near(r.GetDouble(0) * 1e4, static_cast<double>(s.totalShares))) << s.id;  // in ten thousands
    // The tradable shares stand in a different field by kind of stock: 5 for Hong Kong, 4 for B
    // shares, 3 for the rest.
    const int listed = s.simClass == SimClass::kHongKong ? 5 : s.category & (kCatShB | kCatSzB) ? 4 : 3;
    EXPECT_TRUE(near(r.GetDouble(listed) * 1e4, static_cast<double>(s.floatShares))) << s.id;
    // These eight share counts are the parts of the total in field 0 and must add up to it.
    double parts = 0;
    for (int i : {1, 2, 3, 4, 5, 6, 34, 35}) parts += r.GetDouble(i);
    EXPECT_TRUE(near(parts, r.GetDouble(0))) << s.id;
    // 市盈率 and 市净率 in hundredths, from the record's earnings and net assets.
    const double pe = static_cast<double>(g.GetFieldValue(-161)) / 100, pb = static_cast<double>(g.GetFieldValue(-164)) / 100;
    // A negative ratio marks a stock with a loss. The bounds on the ratio apply only to the
    // others.
    if (pe < 0) {
      ++losing;
    } else {
      EXPECT_GE(pe, 7.9) << s.id;
      EXPECT_LE(pe, 91) << s.id;
    }
    EXPECT_GE(pb, 0.79) << s.id;
    EXPECT_LE(pb, 8.3) << s.id;
    // Both sides are scaled by a million, which leaves a tolerance of a thousandth of the value
    // plus one millionth, enough for small or negative figures per share.
    EXPECT_NEAR(r.GetDouble(29) * 1e6, r.GetDouble(26) / r.GetDouble(0) * 1e6, 1e-3 * std::fabs(r.GetDouble(29)) * 1e6 + 1) << s.id;
    EXPECT_NEAR(r.GetDouble(32), r.GetDouble(16) / r.GetDouble(7) * 100, 0.02) << s.id;
    EXPECT_NEAR(r.GetDouble(33), r.GetDouble(29) / r.GetDouble(30) * 100, 0.02) << s.id;
    EXPECT_TRUE(near(r.GetDouble(7), r.GetDouble(16) + r.GetDouble(12) + r.GetDouble(13))) << s.id;
    EXPECT_GT(r.GetDouble(17), std::fabs(r.GetDouble(26))) << s.id;
    EXPECT_NEAR(r.GetDouble(36) * r.GetDouble(37), static_cast<double>(s.floatShares), 1e-3 * static_cast<double>(s.floatShares)) << s.id;
  }
  EXPECT_GT(stocks, 300);
  EXPECT_GT(losing, 0);
  // Integer division: with 301 stocks the limit is 60, so at most 59 may show a loss.
  EXPECT_LT(losing, stocks / 5);
  TakeChangedGoods();
  GoodsTable().Clear();
}

// The F10 download leaves each stock an information index whose sections cover its text one
// after the other, titled and dated, with the stock as the related code; a share has the eight
// sections of a company's information, an index one of basic facts.
TEST(SimDownloadAnswers, AnF10DownloadLeavesAnIndexOfSectionsThatPointIntoTheText) {
  const CSimMarket market(5, 300, 20101220);
  TakeChangedGoods();
  GoodsTable().Clear();
  const CSimSecurity* share = nullptr;
  for (const CSimSecurity& s : market.Securities())
    if (s.simClass == SimClass::kShare && s.market == kMarketShenzhen && share == nullptr) share = &s;
  ASSERT_NE(share, nullptr);
  CF10DownloadRequest request;
  request.m_ids = {share->id, 1};  // a share and the Shanghai composite index
  for (std::uint32_t id : request.m_ids) market.FillGoods(*GoodsFindOrAdd(id), id);
  CBuffer packet;
  request.Build(packet);
  packet.readMode = true;
  packet.Skip(CPacketHeader::kSize);
  Feed(request, AnswerDownloadRequest(market, kTypeStockDownloadA, packet));

  const struct {
    std::uint32_t id;
    std::vector<std::string> titles;
  } cases[] = {
      {share->id, {"最新动态", "公司概况", "经营分析", "股本结构", "财务分析", "分红扩股", "股东研究", "主力追踪"}},
      {1, {"基本资料"}},
  };
  for (const auto& c : cases) {
    const CGoods& goods = *GoodsFind(c.id);
    const std::string index = ReadFile(goods.GetF10Path("")), text = ReadFile(goods.GetBaseInfoPath(""));
    // A 16-byte header and 1024 bytes a section: 8208 bytes for the share's eight, 1040 for the
    // index's one.
    ASSERT_EQ(index.size(), 16 + 1024 * c.titles.size()) << c.id;
    EXPECT_EQ(index.substr(0, 10), std::string("DEZUVUZI\1\1"));
    // The section count takes two bytes, so the mask drops the two that follow it.
    EXPECT_EQ(U32(index, 10) & 0xFFFF, c.titles.size());
    std::size_t offset = 0;
    for (std::size_t i = 0; i < c.titles.size(); ++i) {
      const std::string record = index.substr(16 + 1024 * i, 1024);
      EXPECT_EQ(record[0], 0);  // kind
      // The title starts at byte 11 and ends at a zero byte. It is stored in GBK and converted
      // before it is compared with the UTF-8 literals.
      const std::string title = GbkToUtf8(record.substr(11, record.find('\0', 11) - 11));
      EXPECT_EQ(title, c.titles[i]);
      EXPECT_GE(U32(record, 3), 19900101u);
      EXPECT_LE(U32(record, 3), 20101220u) << title;
      // Each section must start where the one before ended: lengths of 500 and 300 give offsets 0
      // and 500. The check after the loop then proves that no text is left over.
      EXPECT_EQ(U32(record, 591), offset);
      const std::uint32_t length = U32(record, 595);
      ASSERT_LE(offset + length, text.size());
      const std::string body = GbkToUtf8(text.substr(offset, length));
      EXPECT_NE(body.find(title), std::string::npos) << body;
      EXPECT_NE(body.find(goods.GetName()), std::string::npos) << body;
      // The related code fills eight bytes, the id padded to seven digits and a closing zero byte:
      // id 1 is stored as 0000001.
      EXPECT_EQ(record.substr(599, 8), fmt::format("{:07d}", c.id) + '\0');
      offset += length;
    }
    EXPECT_EQ(offset, text.size());
  }
  TakeChangedGoods();
  GoodsTable().Clear();
}

}  // namespace
