/*
 * Sends an empty-bodied clock request and spreads the reply over the shared market clock, the data
 * socket host and the download dates. The reply is a plain sequence of integers, so the order of
 * the reads is the format.
 */
#include "net/protocol/ServerTimeRequest.h"

#include "core/goods/GlobalClock.h"
#include "net/protocol/ConnectionHost.h"
#include "net/protocol/DataSocketHost.h"
#include "net/protocol/RequestTypes.h"

std::array<std::atomic<std::uint32_t>, 5>& DownloadFileDates() {
  static std::array<std::atomic<std::uint32_t>, 5> dates{};
  return dates;
}

void CServerTimeRequest::Build(CBuffer& packet) {
  BeginPacket(packet);
  EndPacket(packet, kTypeServerTime);
}

void CServerTimeRequest::OnReply(const CPacketHeader&, CBuffer& body) {
  CMarketClock& clock = GetMarketClock();
  const std::uint32_t marketDate = body.ReadInt();
  const std::uint32_t marketTime = body.ReadInt();
  clock.marketDate = marketDate;
  clock.marketTime = marketTime;
  const std::uint32_t tradingDate = body.ReadInt();
  const std::uint32_t quoteTime = body.ReadInt();
  if (tradingDate != 0 && tradingDate != clock.tradingDate.load()) {
    if (IDataSocketHost* host = DataSocketHost()) host->ClearPreviousDay(tradingDate);
  } else {
    // Stored only when the trading date is zero or unchanged; on a new date the quote time is left
    // alone.
    clock.quoteTime = quoteTime;
  }
  bool moved = false;
  try {
    for (std::atomic<std::uint32_t>& date : DownloadFileDates()) {
      const std::uint32_t value = body.ReadInt();
      // Zero leaves the stored date as it is. The exchange stores and compares in one step, so the
      // first non-zero date counts as moved.
      if (value != 0 && date.exchange(value) != value) moved = true;
    }
  } catch (const CStreamError& e) {
    // A reply may end before all five dates; those already read stand.
    if (!e.IsShortData()) throw;
  }
  // The server has new closing data: the main window's automatic closing-job step may run.
  if (moved) {
    if (IConnectionHost* host = ConnectionHost()) host->PostSocketStatus(kSocketStatusDownloadDates, 0);
  }
  state = kRequestResend;
}
