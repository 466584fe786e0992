#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/goods/QuoteSnapshot.h"
#include "core/streams/Buffer.h"
#include "tools/quotesim/server/SimSnapshotParts.h"

class CGoods;
class CSimMarket;

// The quote grid's page request on one connection: the list it last sent, the quotes sent of
// each stock (the bases of the delta-coded records) and the stock records it sorts by.
class CSimGridAnswers {
 public:
  explicit CSimGridAnswers(const CSimMarket& market);
  ~CSimGridAnswers();
  CSimGridAnswers(const CSimGridAnswers&) = delete;
  CSimGridAnswers& operator=(const CSimGridAnswers&) = delete;

  // The two replies to a request body at the time of day hhmmss: the key page of the sorted list
  // (none for an unsorted list) and the quote records of its rows. Throws the buffer's
  // short-read error on a short body.
  std::vector<CBuffer> Answer(CBuffer& body, int hhmmss);

 private:
  // The list sorted by field (direction 1 ascending, 255 descending) at hhmmss.
  void Sort(std::vector<std::uint32_t>& ids, std::int16_t field, std::uint8_t direction, int hhmmss);
  CGoods& RecordOf(std::uint32_t id, int hhmmss);
  void AppendQuoteRecord(std::uint32_t id, int hhmmss, CBuffer& out);

  const CSimMarket& m_market;
  std::vector<std::uint32_t> m_list;
  std::map<std::uint32_t, CQuoteSnapshot> m_sent;
  // The stocks whose static part went out since the list, with the status they were last sent.
  std::map<std::uint32_t, CSimStatus> m_described;
  struct Record {
    std::unique_ptr<CGoods> goods;
    int hhmmss = -1;  // the time of day its quote was taken at
  };
  std::map<std::uint32_t, Record> m_records;
};
