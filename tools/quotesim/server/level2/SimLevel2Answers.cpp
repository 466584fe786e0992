#include "tools/quotesim/server/level2/SimLevel2Answers.h"

#include "net/protocol/RequestTypes.h"

CSimLevel2Answers::CSimLevel2Answers(const CSimMarket& market)
    : m_tapes(market), m_sizes(m_tapes), m_cancels(m_tapes), m_bigTrades(m_tapes), m_mainForce(market), m_focus(market) {}

bool CSimLevel2Answers::Serves(std::uint16_t type) {
  switch (type) {
    case kTypeSizeDistribution:
    case kTypeCancelRanking:
    case kTypeStockBigTrades:
    case kTypeBigTrades:
    case kTypeMainForceRanks:
    case kTypeFocusLists: return true;
    default: return false;
  }
}

std::vector<CBuffer> CSimLevel2Answers::Answer(const CPacketHeader& request, CBuffer& body, int hhmmss) {
  std::vector<CBuffer> replies;
  const auto one = [&replies](CBuffer reply) {
    if (reply.GetLength() != 0) replies.push_back(std::move(reply));
  };
  switch (request.type) {
    case kTypeSizeDistribution: one(m_sizes.Answer(request, body, hhmmss)); break;
    case kTypeCancelRanking: one(m_cancels.Answer(request, body, hhmmss)); break;
    case kTypeStockBigTrades:
    case kTypeBigTrades: one(m_bigTrades.Answer(request, body, hhmmss)); break;
    case kTypeMainForceRanks: replies = m_mainForce.Answer(request, hhmmss); break;
    case kTypeFocusLists: replies = m_focus.Answer(body); break;
    default: break;
  }
  return replies;
}

void CSimLevel2Answers::Cancel(std::uint32_t requestId) {
  m_sizes.Cancel(requestId);
  m_cancels.Cancel(requestId);
  m_bigTrades.Cancel(requestId);
  m_mainForce.Cancel(requestId);
}

bool CSimLevel2Answers::Push(int hhmmss, const Send& send) {
  return m_sizes.Push(hhmmss, send) && m_cancels.Push(hhmmss, send) && m_bigTrades.Push(hhmmss, send) &&
         m_mainForce.Push(hhmmss, send);
}
