#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/goods/QuoteSnapshot.h"
#include "core/streams/Buffer.h"
#include "tools/quotesim/market/SimDay.h"
#include "tools/quotesim/server/SimSnapshotParts.h"

class CGoods;
class CSimMarket;
struct CSimSecurity;

// The quote grid's page request on one connection: the list it last sent, the quotes sent of
// each stock (the bases of the delta-coded records) and the stock records it sorts by.
class CSimGridAnswers {
 public:
  explicit CSimGridAnswers(const CSimMarket& market);
  ~CSimGridAnswers();
  CSimGridAnswers(const CSimGridAnswers&) = delete;
  CSimGridAnswers& operator=(const CSimGridAnswers&) = delete;

  // The replies to a request body at the time of day hhmmss: the key page of the sorted list
  // (none for an unsorted list) and the quote records of its rows. Throws the buffer's
  // short-read error on a short body.
  std::vector<CBuffer> Answer(CBuffer& body, int hhmmss);
  // The updates of the last request at hhmmss: a key page when the page's stocks or their order
  // changed, and the records of the stocks whose quote or status changed; none when nothing did.
  std::vector<CBuffer> Update(int hhmmss);

 private:
  struct Request {
    std::uint16_t sequence = 0;
    std::int16_t field = 0;
    std::uint8_t direction = 0;
    std::uint16_t rows = 0;
    std::uint16_t first = 0;
  };
  // A stock's record and quote as of one second: one snapshot a second serves every request in
  // it. A sort takes only the parts of the quote its field reads; the rows sent take it whole.
  struct Record {
    const CSimSecurity* security = nullptr;
    std::unique_ptr<CGoods> goods;
    CQuoteSnapshot quote;
    CSimDay::MinuteCache minutes;
    int hhmmss = -1;
    unsigned parts = kSimQuoteHead;
    std::vector<std::uint8_t> dailyData;  // the static part, encoded when first sent
    std::vector<std::uint8_t> wholeQuote;  // the quote part in full, as last encoded, and its second
    int wholeQuoteAt = -1;
  };
  // The rapid-screening criteria after the extension marker: the market they select becomes the
  // list.
  struct Criteria {
    std::uint32_t mask = 0;
    std::vector<std::uint16_t> boards[3];  // industry, region, concept
    struct Other {
      std::int16_t field;
      std::uint8_t type;  // 0 from minimum to maximum, 1 at least minimum, 2 at most maximum
      std::int32_t minimum, maximum;
    };
    std::vector<Other> others;
  };
  static Criteria ReadCriteria(CBuffer& body);
  void ScreenList(const Criteria& criteria, int hhmmss);
  std::vector<CBuffer> Reply(int hhmmss, bool changesOnly);
  // Rows start .. start + n - 1 of the list in the request's order at hhmmss.
  std::vector<Record*> PageOf(std::size_t start, std::size_t n, int hhmmss);
  Record& RecordOf(const CSimSecurity& s);
  void TakeQuote(Record& record, int hhmmss, unsigned parts) const;
  // Appends the record of a stock; false when it carries no part.
  bool AppendQuoteRecord(Record& record, int hhmmss, CBuffer& out);

  const CSimMarket& m_market;
  std::vector<Record*> m_list;
  std::map<std::uint32_t, CQuoteSnapshot> m_sent;
  // The stocks whose static part went out since the list, with the status they were last sent.
  std::map<std::uint32_t, CSimStatus> m_described;

  std::vector<std::unique_ptr<Record>> m_records;  // by the security's place in the market
  Request m_request;
  bool m_answered = false;
  bool m_screening = false;  // the list is the server's screening result, paged in its order
  std::vector<Record*> m_keys;  // the page last sent
  std::size_t m_total = 0;
  std::vector<std::pair<std::int64_t, std::size_t>> m_keyed;  // sort keys, kept for their memory
};
