#pragma once

#include <cstdint>
#include <functional>

#include "core/streams/Buffer.h"
#include "net/protocol/PacketCodec.h"
#include "tools/quotesim/server/SimGridRequests.h"
#include "tools/quotesim/server/SimHostProfile.h"
#include "tools/quotesim/server/SimNewsAnswers.h"
#include "tools/quotesim/server/SimIndustryAnswers.h"
#include "tools/quotesim/server/SimRankAnswers.h"
#include "tools/quotesim/server/SimSectorAnswers.h"
#include "tools/quotesim/server/SimRequestParser.h"
#include "tools/quotesim/server/SimSeriesAnswers.h"
#include "tools/quotesim/server/SimSnapshotAnswers.h"
#include "tools/quotesim/server/level2/SimLevel2Answers.h"

class CSimMarket;
class CSimServerKey;

// The server's side of one terminal connection: reads the packets the terminal sends (raw, or each
// inside an HTTP POST request, told apart by the first bytes), answers them and frames the replies
// the same way. The first reply goes in a key packet that installs the connection's AES and XOR
// keys; the replies after it are XOR-scrambled.
class CSimSession {
 public:
  // The time of day (HHMMSS) and the date (YYYYMMDD) of the server's clock.
  struct Clock {
    std::function<int()> timeOfDay;
    std::function<std::uint32_t()> date;
  };

  CSimSession(const CSimMarket& market, CSimServerKey& key, Clock clock);

  // Takes received bytes and appends the replies to Output(); false when the connection must be
  // dropped (illegal data, or a request that cannot be answered).
  bool Receive(const std::uint8_t* data, std::size_t length);
  CBuffer& Output() { return m_output; }
  // Appends a session notice with the code (1: the session ends, 2: the account logged in
  // elsewhere) to Output(); false when it cannot be framed.
  bool SendSessionNotice(std::uint8_t code);
  // Appends what the clock's steps changed for the open requests (quote grids, quote snapshots,
  // per-stock series) when its second moved on; false when they cannot be framed.
  bool PushUpdates();
  // The host this connection reached, and how many connections the server holds (probe answers).
  void SetHost(const CSimHostProfile* profile, const std::size_t* openConnections) {
    m_host = profile;
    m_openConnections = openConnections;
  }

 private:
  bool Answer(CPacketHeader& header, CBuffer& body);
  void AnswerServerTime(CBuffer& reply);
  void AnswerKeyList(CBuffer& body, CBuffer& reply);
  bool SendReply(const CPacketHeader& request, std::uint16_t type, const CBuffer& body);
  bool AppendKeyPacket(CBuffer& packet, const CBuffer& payload);
  void Frame(const CBuffer& packet);

  const CSimMarket& m_market;
  CSimServerKey& m_key;
  Clock m_clock;
  CSimRequestParser m_parser;
  const CSimHostProfile* m_host = nullptr;
  const std::size_t* m_openConnections = nullptr;
  bool m_keysSent = false;
  CPacketCodec m_codec;
  CBuffer m_output;
  CSimGridRequests m_grids;
  CSimSnapshotAnswers m_snapshots;
  CSimSeriesAnswers m_series;
  CSimNewsAnswers m_news;
  CSimRankAnswers m_ranks;
  CSimSectorAnswers m_sectors;
  CSimIndustryAnswers m_industries;
  CSimLevel2Answers m_level2;
};
