#include "net/protocol/KeyListRequest.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "core/boards/BoardContext.h"
#include "net/protocol/RequestTypes.h"

namespace {

constexpr std::int16_t kValueListSort = -9999;
constexpr std::int16_t kFundamentalsFields = 1000;
constexpr std::size_t kMaxSentIds = 3000;

}  // namespace

void CKeyListRequest::Build(CBuffer& packet) {
  std::lock_guard navigation(NavigationLock());
  CBoardContext& context = BoardContext();
  std::lock_guard guard(context.lock);
  if (context.changeCounter == m_sentCounter) return;
  m_sentCounter = context.changeCounter;

  BeginPacket(packet);
  packet.WriteInt(static_cast<std::uint32_t>(context.changeCounter));
  packet.WriteInt(context.current);
  std::int16_t field = context.sortField;
  std::uint8_t direction = context.sortDirection;
  // The server sorts by quote fields only.
  if (field == kValueListSort || field >= kFundamentalsFields) {
    field = kValueListSort;
    direction = 0;
  }
  packet.WriteShort(static_cast<std::uint16_t>(field));
  packet.WriteByte(direction);
  if (context.refresh != 0 && context.current != 0 && field != -1 && direction != 0) {
    const int kind = context.GetClassKind();
    packet.WriteByte(1);
    packet.WriteByte(static_cast<std::uint8_t>(kind));
    if (kind <= 0) {
      const std::size_t n = std::min(context.ids.size(), kMaxSentIds);
      packet.WriteShort(static_cast<std::uint16_t>(n));
      for (std::size_t i = 0; i < n; ++i) packet.WriteInt(context.ids[i]);
    } else if (kind == 1) {
      packet.WriteInt(context.categoryMask);
    } else {
      packet.WriteString(context.boardName);
    }
  } else {
    packet.WriteByte(0);
  }
  EndPacket(packet, kTypeKeyList);
}

void CKeyListRequest::OnReply(const CPacketHeader&, CBuffer& body) {
  const auto counter = static_cast<std::int32_t>(body.ReadInt());
  const auto n = static_cast<std::int16_t>(body.ReadShort());
  std::vector<std::uint32_t> ids;
  for (std::int16_t i = 0; i < n; ++i) ids.push_back(body.ReadInt());

  CBoardContext& context = BoardContext();
  std::lock_guard guard(context.lock);
  if (counter != context.changeCounter) return;
  context.replyCounter = counter;
  context.refresh = ids.empty() ? 1 : 0;
  context.navigation = std::move(ids);
}
