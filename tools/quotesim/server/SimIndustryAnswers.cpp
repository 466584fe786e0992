/*
 * Builds each ranking in one pass over the market's securities, adding turnover to the industry a
 * share falls in, then sorts and packs the result into a fixed record. Answer registers the
 * request under its id and replies at once; Push rebuilds the record from current quotes for the
 * requests that are due. Both go through Reply, so first answers and updates have the same layout.
 */
#include "tools/quotesim/server/SimIndustryAnswers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/goods/Goods.h"
#include "tools/quotesim/market/SimBoards.h"
#include "tools/quotesim/market/SimMarket.h"

namespace {
// The industry codes in the order of the terminal's table.
constexpr const char kSimIndustryCodes[22][2] = {{'A', 0},   {'B', 0},   {'C', '0'}, {'C', '1'}, {'C', '2'}, {'C', '3'},
                                                 {'C', '4'}, {'C', '5'}, {'C', '6'}, {'C', '7'}, {'C', '8'}, {'C', '9'},
                                                 {'D', 0},   {'E', 0},   {'F', 0},   {'G', 0},   {'H', 0},   {'I', 0},
                                                 {'J', 0},   {'K', 0},   {'L', 0},   {'M', 0}};

// Writes the low n bytes of v, lowest first. The vector is not grown, so at + n must lie within
// it.
void PutSimLittle(std::vector<std::uint8_t>& b, std::size_t at, std::uint64_t v, int n) {
  for (int i = 0; i < n; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
}  // namespace

// A letter other than 'B' takes the industry-board path, where board 0 means no industry and gives
// -1. Boards from 2001 wrap round the 22 codes: 2001 gives 0, 2022 gives 21 and 2023 gives 0
// again.
int CSimIndustryAnswers::IndustryIndexOf(std::uint32_t seed, char letter, const CSimSecurity& s) {
  // Shanghai B shares make the 'B' market; A shares take their industry board's place in the table.
  if (letter == 'B') return s.simClass == SimClass::kShare && s.kind == 2 ? static_cast<int>(s.id % 22) : -1;
  const std::uint32_t board = CSimBoards::IndustryOf(seed, s);
  return board == 0 ? -1 : static_cast<int>((board - 2001) % 22);
}

CBuffer CSimIndustryAnswers::Reply(char letter, int hhmmss) {
  struct Industry {
    int index = 0;
    std::int64_t turnover = 0;
    std::vector<std::pair<std::int64_t, std::uint32_t>> stocks;
  };
  std::array<Industry, 22> industries;
  for (int i = 0; i < 22; ++i) industries[static_cast<std::size_t>(i)].index = i;
  const CSimMarket& market = m_records.Market();
  for (std::size_t place = 0; place < market.Securities().size(); ++place) {
    const CSimSecurity& s = market.Securities()[place];
    const int index = IndustryIndexOf(market.Seed(), letter, s);
    if (index < 0) continue;
    const CGoods& goods = m_records.At(place, hhmmss);
    const std::int64_t turnover = CompactNumber(goods.GetFieldValue(501)).GetValue();  // thousandths of yuan
    Industry& industry = industries[static_cast<std::size_t>(index)];
    industry.turnover += turnover;
    industry.stocks.emplace_back(turnover, s.id);
  }
  // Industries without a stock are left out, so the record may hold fewer than 22 rows. The
  // pointers lead into the local array, which must stay in place until the record is written.
  std::vector<Industry*> ranked;
  for (Industry& industry : industries)
    if (!industry.stocks.empty()) ranked.push_back(&industry);
  // The stable sort keeps industries of equal turnover in table order, so they don't swap places
  // between updates.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Industry* a, const Industry* b) { return a->turnover > b->turnover; });

  // 1768 is the 8-byte head plus 22 rows of 80 bytes. The zero fill covers the rows and stock
  // slots that aren't written below.
  std::vector<std::uint8_t> record(1768, 0);
  PutSimLittle(record, 0, static_cast<std::uint32_t>(hhmmss), 4);
  record[6] = static_cast<std::uint8_t>(ranked.size());
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    Industry& industry = *ranked[i];
    const std::size_t at = 8 + 80 * i;
    record[at] = static_cast<std::uint8_t>(kSimIndustryCodes[industry.index][0]);
    record[at + 1] = static_cast<std::uint8_t>(kSimIndustryCodes[industry.index][1]);
    PutSimLittle(record, at + 8, static_cast<std::uint64_t>(industry.turnover), 8);
    // Only the first m stocks need ordering. An industry of three stocks gives m = 3 and leaves
    // its last two slots zero.
    const std::size_t m = std::min<std::size_t>(5, industry.stocks.size());
    std::partial_sort(industry.stocks.begin(), industry.stocks.begin() + static_cast<std::ptrdiff_t>(m),
                      industry.stocks.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    PutSimLittle(record, at + 16, m, 2);
    for (std::size_t k = 0; k < m; ++k) {
      // Five 4-byte ids fill row bytes 20 to 39 and five 8-byte turnovers bytes 40 to 79, which
      // ends the row exactly.
      PutSimLittle(record, at + 20 + 4 * k, industry.stocks[k].second, 4);
      PutSimLittle(record, at + 40 + 8 * k, static_cast<std::uint64_t>(industry.stocks[k].first), 8);
    }
  }
  CBuffer out;
  out.WriteByte(static_cast<std::uint8_t>(letter));
  out.Write(record.data(), static_cast<std::uint32_t>(record.size()));
  return out;
}

// A repeated request id replaces the header and letter of its entry, and later pushes follow the
// new ones.
CBuffer CSimIndustryAnswers::Answer(const CPacketHeader& request, CBuffer& body, int hhmmss) {
  Request& r = m_requests[request.requestId];
  r.header = request;
  r.letter = static_cast<char>(body.ReadByte());
  r.lastSent = hhmmss;
  return Reply(r.letter, hhmmss);
}

bool CSimIndustryAnswers::Push(int hhmmss, const Send& send) {
  for (auto& [id, r] : m_requests) {
    // A time below lastSent, as after midnight or a clock set back, makes the request due at once
    // instead of blocking it until the old time returns.
    if (hhmmss >= r.lastSent && hhmmss - r.lastSent < kPushSeconds) continue;
    r.lastSent = hhmmss;
    if (!send(r.header, Reply(r.letter, hhmmss))) return false;
  }
  return true;
}
