#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/streams/Buffer.h"
#include "net/protocol/PacketHeader.h"
#include "tools/quotesim/server/SimQuoteRecords.h"
#include "tools/quotesim/server/level2/SimIndustryQuotes.h"

class CGoods;
class CSimMarket;
struct CSimSecurity;

// The ranking cells of one connection by request id: each cell's top ten of the requested stocks
// by a field, computed from the stocks' records at the clock's time; the request stays registered
// and gets value updates every few seconds, or the lists again when a ranking changed.
class CSimRankAnswers {
 public:
  using Send = std::function<bool(const CPacketHeader& request, const CBuffer& reply)>;
  static constexpr int kRows = 10;
  static constexpr int kPushSeconds = 3;

  explicit CSimRankAnswers(const CSimMarket& market);
  ~CSimRankAnswers();

  // The full lists for a request body (throws the buffer's short-read error on a short body).
  CBuffer Answer(const CPacketHeader& request, CBuffer& body, int hhmmss);
  void Cancel(std::uint32_t requestId) { m_requests.erase(requestId); }
  bool Push(int hhmmss, const Send& send);

 private:
  struct Cell {
    std::int16_t field = 0;
    std::uint8_t direction = 0;
    std::vector<std::uint32_t> ranked;  // the ids last sent
  };
  struct Request {
    CPacketHeader header = CPacketHeader::Unnumbered();
    std::uint16_t sequence = 0;
    std::vector<std::size_t> members;  // places in the market's list
    bool industryBoards = false;       // the industry boards are ranked too
    std::vector<Cell> cells;
    int lastSent = -1;
  };
  std::vector<std::uint32_t> Rank(const Request& r, const Cell& cell, int hhmmss);
  CBuffer Reply(Request& r, int hhmmss, bool full);
  void AppendValue(CBuffer& out, int field, std::int64_t value) const;

  const CSimMarket& m_market;
  std::map<std::uint32_t, Request> m_requests;
  CSimQuoteRecords m_records;
  CSimIndustryQuotes m_industryBoards{m_market, m_records};
};
