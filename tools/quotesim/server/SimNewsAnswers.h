#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "core/streams/Buffer.h"

class CSimMarket;

// The information lists of one connection. A list's first request is answered with replace 1,
// the newest items the terminal has rows for and the list's total; a later one with the items
// that came since, none when nothing did. Items go oldest first, so a reply's last item is its
// newest. A company's sections (100) always come whole. The server lists come LZHUF-packed with
// status 0, an entry's text with status 1.
class CSimNewsAnswers {
 public:
  explicit CSimNewsAnswers(const CSimMarket& market) : m_market(market) {}

  // 25201: string, u16 category, u32 stock, u16 rows per page, u16 wanted count.
  CBuffer AnswerInfoList(CBuffer& body, int hhmmss);
  // 28801, 32001, 32101: u32 key, u32 entry (0: the list, else that entry's text; empty when
  // there is no such entry).
  CBuffer AnswerServerList(std::uint16_t type, CBuffer& body);

 private:
  const CSimMarket& m_market;
  // By (category, stock): the date and time of the newest item sent.
  std::map<std::pair<int, std::uint32_t>, std::pair<std::uint32_t, std::uint32_t>> m_sent;
};
