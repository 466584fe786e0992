#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/streams/Buffer.h"
#include "net/protocol/PacketHeader.h"
#include "tools/quotesim/server/level2/SimBigTradeAnswers.h"
#include "tools/quotesim/server/level2/SimCancelAnswers.h"
#include "tools/quotesim/server/level2/SimFocusAnswers.h"
#include "tools/quotesim/server/level2/SimLevel2Tapes.h"
#include "tools/quotesim/server/level2/SimMainForceAnswers.h"
#include "tools/quotesim/server/level2/SimSizeDistAnswers.h"

class CSimMarket;

// The Level-2 statistics and market lists of one connection: size classes (22901), cancellations
// (22501), big trades (11033, 11035), main-force rankings (27001) and focus lists (26301), over
// the day's tapes and records of the generated market.
class CSimLevel2Answers {
 public:
  using Send = std::function<bool(const CPacketHeader& request, const CBuffer& reply)>;

  explicit CSimLevel2Answers(const CSimMarket& market);

  static bool Serves(std::uint16_t type);
  // The replies to a request of a type it serves (none when there is nothing to answer); a short
  // body throws the buffer's short-read error.
  std::vector<CBuffer> Answer(const CPacketHeader& request, CBuffer& body, int hhmmss);
  void Cancel(std::uint32_t requestId);
  bool Push(int hhmmss, const Send& send);

 private:
  CSimLevel2Tapes m_tapes;
  CSimSizeDistAnswers m_sizes;
  CSimCancelAnswers m_cancels;
  CSimBigTradeAnswers m_bigTrades;
  CSimMainForceAnswers m_mainForce;
  CSimFocusAnswers m_focus;
};
