#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "core/streams/Buffer.h"
#include "net/protocol/PacketHeader.h"
#include "tools/quotesim/server/SimQuoteRecords.h"

class CSimMarket;
struct CSimSecurity;

// The industry rankings of one connection by request id: the 22 industries of the A-share (or
// B-share) market by today's turnover, each with its five stocks of the largest turnover, as the
// fixed 1,768-byte record; sent again every few seconds while the request stays registered.
class CSimIndustryAnswers {
 public:
  using Send = std::function<bool(const CPacketHeader& request, const CBuffer& reply)>;
  static constexpr int kPushSeconds = 3;

  explicit CSimIndustryAnswers(const CSimMarket& market) : m_records(market) {}

  // The reply to a request body (the market letter); throws the buffer's short-read error.
  CBuffer Answer(const CPacketHeader& request, CBuffer& body, int hhmmss);
  void Cancel(std::uint32_t requestId) { m_requests.erase(requestId); }
  bool Push(int hhmmss, const Send& send);
  // The industry code index (0..21) of a share of the letter's market, -1 for other securities.
  static int IndustryIndexOf(std::uint32_t seed, char letter, const CSimSecurity& s);

 private:
  struct Request {
    CPacketHeader header = CPacketHeader::Unnumbered();
    char letter = 'A';
    int lastSent = -1;
  };
  CBuffer Reply(char letter, int hhmmss);

  CSimQuoteRecords m_records;
  std::map<std::uint32_t, Request> m_requests;
};
