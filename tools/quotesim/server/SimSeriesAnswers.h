#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/goods/OrderQueue.h"
#include "core/goods/TickRecords.h"
#include "core/streams/Buffer.h"
#include "net/protocol/PacketHeader.h"

class CSimMarket;
class CSimTape;

// The server's answers to the per-stock series requests of one connection (trades, part orders,
// snapshot ticks, orders, price levels, order queues, today's minute trend and a past day's
// minutes), from the generated market at the server's time of day. A request of today's data
// stays open after its answer: after each step of the clock it gets what the step added (the new
// records appended to its window, the changed price levels, the minute in progress and the one
// just ended, the change of the order queues against the book it was sent last), until the
// terminal cancels it or sends it again, which answers it afresh. The records come from one tape
// per security, moved on step by step.
class CSimSeriesAnswers {
 public:
  using Send = std::function<bool(const CPacketHeader& request, const CBuffer& reply)>;

  explicit CSimSeriesAnswers(const CSimMarket& market);
  ~CSimSeriesAnswers();
  CSimSeriesAnswers(const CSimSeriesAnswers&) = delete;
  CSimSeriesAnswers& operator=(const CSimSeriesAnswers&) = delete;

  static bool IsSeriesRequest(std::uint16_t type);
  // The reply bodies of a request; none for an unknown security or data the codes cannot carry.
  // A short body throws the stream's error.
  std::vector<CBuffer> Answer(const CPacketHeader& request, CBuffer& body, int hhmmss);
  void Cancel(std::uint32_t requestId);
  bool Empty() const { return m_streams.empty(); }
  // Sends the open requests what the clock's steps up to hhmmss added; false when a send failed.
  bool Push(int hhmmss, const Send& send);

 private:
  struct Stream {
    CPacketHeader header = CPacketHeader::Unnumbered();
    std::uint32_t id = 0;
    std::size_t sent = 0;                         // windowed kinds: records of the tape sent
    std::vector<CPriceLevelRecord> levels;        // price levels as last sent
    std::size_t endedSent = 0;                    // trend: the ended minutes sent as final
    std::vector<CTrendRecord> forming;            // trend: the minute in progress as last sent
    COrderQueueBook book;                         // order queues as last sent
    bool fullDepth = false;                       // order queues: the depth beyond ten levels
  };
  CSimTape& TapeOf(std::uint32_t id, int hhmmss);
  // Tapes no open request reads go.
  void DropUnreadTapes();
  std::vector<CBuffer> FirstAnswer(Stream& stream, std::uint16_t type, CBuffer& body, int hhmmss);
  // The reply of what changed since the last one; false when nothing did.
  bool Change(Stream& stream, int hhmmss, CBuffer& reply);

  const CSimMarket& m_market;
  std::map<std::uint32_t, Stream> m_streams;
  std::map<std::uint32_t, std::unique_ptr<CSimTape>> m_tapes;
  int m_lastPush = -1;
};
