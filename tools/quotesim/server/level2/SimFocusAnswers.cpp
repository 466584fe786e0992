#include "tools/quotesim/server/level2/SimFocusAnswers.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "core/streams/CompactNumber.h"
#include "tools/quotesim/market/SimBars.h"
#include "tools/quotesim/market/SimBoards.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/level2/SimPackedParts.h"

namespace {

struct SimDayMove {
  std::uint32_t id = 0;
  std::int32_t change = 0;  // hundredths of a percent
  std::int64_t amount = 0;
};

}  // namespace

std::vector<std::uint32_t> CSimFocusAnswers::SignalDates() const {
  std::vector<std::uint32_t> dates;
  for (const CSimSecurity& s : m_market.Securities()) {
    if (CSimBoards::IndustryOf(m_market.Seed(), s) == 0) continue;
    for (const CBarRecord& bar : simbars::DayBars(m_market.Seed(), s, m_market.TradingDate(), kDates)) dates.push_back(bar.time);
    break;
  }
  return dates;
}

CBuffer CSimFocusAnswers::Lists(std::uint32_t date) const {
  const std::vector<std::uint32_t> dates = SignalDates();
  if (std::find(dates.begin(), dates.end(), date) == dates.end()) return {};
  // Every A share's move on the day, by its industry.
  std::map<std::uint32_t, std::vector<SimDayMove>> industries;
  for (const CSimSecurity& s : m_market.Securities()) {
    const std::uint32_t industry = CSimBoards::IndustryOf(m_market.Seed(), s);
    if (industry == 0) continue;
    const std::vector<CBarRecord> bars = simbars::DayBars(m_market.Seed(), s, m_market.TradingDate(), kDates + 1);
    for (std::size_t i = 1; i < bars.size(); ++i) {
      if (bars[i].time != date || bars[i - 1].close == 0) continue;
      const auto change = static_cast<std::int32_t>((static_cast<std::int64_t>(bars[i].close) - bars[i - 1].close) * 10000 /
                                                    bars[i - 1].close);
      industries[industry].push_back({s.id, change, CompactNumber().SetWord(bars[i].amount).GetValue()});
    }
  }
  struct Sector {
    std::int64_t mean = 0;
    std::uint32_t id = 0;
    std::int32_t risers = 0;
  };
  std::vector<Sector> sectors;
  for (const auto& [industry, moves] : industries) {
    std::int64_t sum = 0;
    std::int32_t risers = 0;
    for (const SimDayMove& m : moves) {
      sum += m.change;
      risers += m.change >= 200;
    }
    sectors.push_back({sum / static_cast<std::int64_t>(moves.size()), 2000000 + industry, risers});
  }
  std::sort(sectors.begin(), sectors.end(), [](const Sector& a, const Sector& b) { return std::tie(a.mean, a.id) > std::tie(b.mean, b.id); });
  if (sectors.size() > static_cast<std::size_t>(kSectors)) sectors.resize(kSectors);
  CBuffer out;
  out.WriteShort(0);
  out.WriteInt(static_cast<std::uint32_t>(sectors.size()));
  for (const Sector& s : sectors) {
    out.WriteInt(s.id);
    out.WriteInt(static_cast<std::uint32_t>(s.risers));
  }
  CBuffer stocks, capital;
  std::uint32_t stockRows = 0, capitalRows = 0;
  for (const Sector& s : sectors) {
    std::vector<SimDayMove> moves = industries[s.id - 2000000];
    std::sort(moves.begin(), moves.end(), [](const SimDayMove& a, const SimDayMove& b) { return std::tie(a.change, a.id) > std::tie(b.change, b.id); });
    for (std::size_t i = 0; i < moves.size() && i < static_cast<std::size_t>(kStocksPerSector); ++i, ++stockRows) {
      stocks.WriteInt(moves[i].id);
      stocks.WriteInt(static_cast<std::uint32_t>(moves[i].change));
      stocks.WriteInt(s.id);
    }
    std::sort(moves.begin(), moves.end(), [](const SimDayMove& a, const SimDayMove& b) { return std::tie(a.amount, a.id) > std::tie(b.amount, b.id); });
    for (std::size_t i = 0; i < moves.size() && i < static_cast<std::size_t>(kCapitalPerSector); ++i, ++capitalRows) {
      capital.WriteInt(moves[i].id);
      capital.WriteInt(s.id);
    }
  }
  out.WriteInt(stockRows);
  out.Write(stocks.GetData(), stocks.GetLength());
  out.WriteInt(capitalRows);
  out.Write(capital.GetData(), capital.GetLength());
  return out;
}

std::vector<CBuffer> CSimFocusAnswers::Answer(CBuffer& body) {
  // A terminal that holds the lists of its date asks with an empty body: nothing is new.
  if (body.GetSize() == 0) return {};
  const std::uint8_t state = body.ReadByte();
  const std::uint32_t date = body.ReadInt();
  if (state == 1) {
    const CBuffer lists = Lists(date);
    if (lists.GetLength() == 0) return {};
    return SimPackedParts(lists);
  }
  CBuffer reply;
  reply.WriteByte(0);
  const std::vector<std::uint32_t> dates = SignalDates();
  reply.WriteShort(static_cast<std::uint16_t>(dates.size()));
  for (const std::uint32_t d : dates) reply.WriteInt(d);
  std::vector<CBuffer> replies;
  replies.push_back(std::move(reply));
  return replies;
}
