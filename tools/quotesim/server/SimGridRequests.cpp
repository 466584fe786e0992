/*
 * Keeps one CSimGridAnswers per request id, so a repeated id continues from what it was already
 * sent. Answer notes its second in m_lastPush, and Push then skips that second for the whole
 * connection.
 */
#include "tools/quotesim/server/SimGridRequests.h"

std::vector<CBuffer> CSimGridRequests::Answer(const CPacketHeader& request, CBuffer& body, int hhmmss) {
  Entry& entry = m_requests[request.requestId];
  entry.header = request;
  if (entry.answers == nullptr) entry.answers = std::make_unique<CSimGridAnswers>(m_market);
  m_lastPush = hhmmss;
  return entry.answers->Answer(body, hhmmss);
}

bool CSimGridRequests::Push(int hhmmss, const Send& send) {
  if (hhmmss == m_lastPush) return true;
  m_lastPush = hhmmss;
  for (auto& [id, entry] : m_requests)
    for (const CBuffer& reply : entry.answers->Update(hhmmss))
      if (!send(entry.header, reply)) return false;
  return true;
}
