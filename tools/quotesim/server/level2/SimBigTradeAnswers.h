#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/streams/Buffer.h"
#include "net/protocol/PacketHeader.h"

class CSimLevel2Tapes;

// The big trades of the tapes, trades of 100,000 yuan or more, in raw big-endian replies: request
// 11035 (i16 rows) the newest of the most active A shares, each u32 stock, u32 reference price
// (the previous close), u32 price, u32 volume, i8 side; request 11033 (u32 stock, u32 list date,
// i16 rows) the newest of one stock, after the stock and the date asked for, each led by its time
// in place of the stock. An empty body (a page in replay) is not answered. Both are sent again
// when a new big trade came.
class CSimBigTradeAnswers {
 public:
  using Send = std::function<bool(const CPacketHeader& request, const CBuffer& reply)>;
  static constexpr std::int64_t kBigTradeYuan = 100000;
  static constexpr int kMaxRows = 20;
  static constexpr int kPushSeconds = 3;

  explicit CSimBigTradeAnswers(CSimLevel2Tapes& tapes) : m_tapes(tapes) {}

  // Empty when there is nothing to answer.
  CBuffer Answer(const CPacketHeader& request, CBuffer& body, int hhmmss);
  void Cancel(std::uint32_t requestId) { m_requests.erase(requestId); }
  bool Push(int hhmmss, const Send& send);

 private:
  struct Request {
    CPacketHeader header = CPacketHeader::Unnumbered();
    bool market = true;
    std::uint32_t id = 0;
    std::uint32_t date = 0;
    int rows = 0;
    std::vector<std::uint8_t> sent;
    int lastSent = -1;
  };
  CBuffer Reply(const Request& r, int hhmmss);

  CSimLevel2Tapes& m_tapes;
  std::map<std::uint32_t, Request> m_requests;
};
