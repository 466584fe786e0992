#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/streams/Buffer.h"
#include "net/protocol/PacketHeader.h"
#include "tools/quotesim/server/SimQuoteRecords.h"

class CSimMarket;

// Request 27001 (empty body): the main-force rankings of the A shares at the clock's time, from
// their records with the terminal's own field code: 主力增仓 the largest main-force net buying
// (-165, the value in 万元), 主力强买 the largest big-order ratio (-167, in thousandths of a
// percent); each entry with its industry number and flag 1 for a stock that rises. The content
// (u16 0, u32 n1 and n1 entries of u32 id, i32 value, u8 industry, u8 flag, u32 n2 and n2 entries)
// goes packed in parts, and again every half minute.
class CSimMainForceAnswers {
 public:
  using Send = std::function<bool(const CPacketHeader& request, const CBuffer& reply)>;
  static constexpr int kRows = 240;
  static constexpr int kPushSeconds = 30;

  explicit CSimMainForceAnswers(const CSimMarket& market) : m_market(market), m_records(market) {}

  // The content before packing.
  CBuffer Content(int hhmmss);
  std::vector<CBuffer> Answer(const CPacketHeader& request, int hhmmss);
  void Cancel(std::uint32_t requestId) { m_requests.erase(requestId); }
  bool Push(int hhmmss, const Send& send);

 private:
  struct Request {
    CPacketHeader header = CPacketHeader::Unnumbered();
    int lastSent = -1;
  };

  const CSimMarket& m_market;
  CSimQuoteRecords m_records;
  std::map<std::uint32_t, Request> m_requests;
};
