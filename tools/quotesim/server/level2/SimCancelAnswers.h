#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "core/streams/Buffer.h"
#include "net/protocol/PacketHeader.h"

class CSimLevel2Tapes;

// Request 22501 (u8 kind, u8 board letter): the cancelled orders of the most active shares of the
// letter, from their tapes, sell orders and buy orders ten a side: kind 1 the largest single
// cancellations with their time and price, kind 2 the stocks with the most volume cancelled. The
// ranking is sent again every few seconds while it changes.
class CSimCancelAnswers {
 public:
  using Send = std::function<bool(const CPacketHeader& request, const CBuffer& reply)>;
  static constexpr int kPushSeconds = 6;
  static constexpr int kRows = 10;

  explicit CSimCancelAnswers(CSimLevel2Tapes& tapes) : m_tapes(tapes) {}

  CBuffer Answer(const CPacketHeader& request, CBuffer& body, int hhmmss);
  void Cancel(std::uint32_t requestId) { m_requests.erase(requestId); }
  bool Push(int hhmmss, const Send& send);

 private:
  struct Request {
    CPacketHeader header = CPacketHeader::Unnumbered();
    std::uint8_t kind = 1;
    std::uint8_t letter = 'A';
    std::vector<std::uint8_t> sent;  // the rows of the last reply, without the time
    int lastSent = -1;
  };
  // The reply at the time; rows the reply without its two ranking times.
  CBuffer Reply(std::uint8_t kind, std::uint8_t letter, int hhmmss, std::vector<std::uint8_t>& rows);

  CSimLevel2Tapes& m_tapes;
  std::map<std::uint32_t, Request> m_requests;
};
