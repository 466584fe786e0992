#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/streams/Buffer.h"
#include "net/protocol/PacketHeader.h"
#include "core/streams/CompactNumber.h"
#include "tools/quotesim/server/SimQuoteRecords.h"

class CSimMarket;
struct CSimBoard;

// The sector lists of one connection by request id: the 24 statistics of every server board of
// the kind asked for, computed from the members' quotes, as bit-coded rows; then every few
// seconds the rows whose statistics changed, coded against the values sent.
class CSimSectorAnswers {
 public:
  using Send = std::function<bool(const CPacketHeader& request, const CBuffer& reply)>;
  static constexpr int kPushSeconds = 3;
  // One board's statistics, laid out like a decoded quote-list row.
  using Stats = std::array<CompactNumber, 24>;

  explicit CSimSectorAnswers(const CSimMarket& market);

  // The full reply to a request body (throws the buffer's short-read error on a short body).
  CBuffer Answer(const CPacketHeader& request, CBuffer& body, int hhmmss);
  // The same for the boards that hold one stock (the related boards), each row followed by the
  // prices of the board's strongest and weakest stock when the request asks for them.
  CBuffer AnswerRelated(const CPacketHeader& request, CBuffer& body, int hhmmss);
  void Cancel(std::uint32_t requestId) { m_requests.erase(requestId); }
  bool Push(int hhmmss, const Send& send);
  // The statistics of a board at hhmmss as they travel (before the terminal's scaling).
  Stats StatsOf(const CSimBoard& board, int hhmmss);

 private:
  struct Request {
    CPacketHeader header = CPacketHeader::Unnumbered();
    std::uint16_t sequence = 0;
    std::vector<std::uint16_t> fields;
    bool extras = false;  // the four price words after each row
    std::vector<const CSimBoard*> boards;
    std::map<std::uint32_t, Stats> sent;
    int lastSent = -1;
  };
  CBuffer Reply(Request& r, int hhmmss, bool full);
  void AppendPrices(CBuffer& out, std::uint32_t id, int hhmmss);

  const CSimMarket& m_market;
  CSimQuoteRecords m_records;
  std::map<std::uint32_t, Request> m_requests;
};
