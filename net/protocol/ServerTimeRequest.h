#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "net/protocol/Request.h"

// For which trading date the server has each of the five kinds of end-of-day download file
// ready, as the keep-alive replies tell.
std::array<std::atomic<std::uint32_t>, 5>& DownloadFileDates();
// UM_SOCKET_STATUS wParam when a keep-alive changed one of those dates.
inline constexpr unsigned kSocketStatusDownloadDates = 20;

// The keep-alive of the data socket: asks for the server's clock. The reply sets the market
// clock, starts the clearing of the previous day when the trading date moved on, and updates the
// download-file dates.
class CServerTimeRequest : public CRequest {
 public:
  void Build(CBuffer& packet) override;
  void OnReply(const CPacketHeader& reply, CBuffer& body) override;
};
