// The panel settings record and the window events.
#include <algorithm>

#include "core/streams/Buffer.h"
#include "panels/base/BlockWnd.h"

namespace {
constexpr std::uint16_t kStateVersion = 5;

std::int32_t ReadInt(CBuffer& buffer) { return static_cast<std::int32_t>(buffer.ReadInt()); }
}  // namespace

// Reads the fields in the order SaveState writes them, each group only from the version that has
// it. A version 3 record gives the fixed-stock flag and the margins and leaves follow flags and
// borders as they were. A negative id, a bad event count or short data returns -1; members read
// before that keep their new values.
int CBlockWnd::LoadState(CBuffer& buffer, int) {
  try {
    const std::uint16_t version = buffer.ReadShort();
    const std::int32_t id = ReadInt(buffer);
    if (id < 0) return -1;
    m_nWndId = id;
    if (version > 1) m_bFixedStock = buffer.ReadByte();
    if (version > 2)
      for (int& m : m_margins) m = ReadInt(buffer);
    if (version > 3) m_nFollowFlags = ReadInt(buffer);
    if (version > 4)
      for (int& b : m_borders) b = ReadInt(buffer);
    const std::int32_t count = ReadInt(buffer);
    // The count is checked before the loop, so a damaged record cannot make it read on and on.
    if (count < 0 || count > kMaxWndEvents) return -1;
    for (std::int32_t i = 0; i < count; ++i) {
      CWndEvent event;
      event.eventKey = ReadInt(buffer);
      event.actionKind = ReadInt(buffer);
      event.target = ReadInt(buffer);
      event.reserved1 = ReadInt(buffer);
      event.reserved2 = ReadInt(buffer);
      m_events.push_back(event);
    }
  } catch (const CStreamError& e) {
    // Only running out of data counts as a bad record; other stream errors pass to the caller.
    if (!e.IsShortData()) throw;
    return -1;
  }
  return 0;
}

void CBlockWnd::SaveState(CBuffer& buffer, int) {
  // The newest version is always written, so no group below may be left out or moved without a new
  // version and a matching step in LoadState.
  buffer.WriteShort(kStateVersion);
  buffer.WriteInt(static_cast<std::uint32_t>(m_nWndId));
  buffer.WriteByte(static_cast<std::uint8_t>(m_bFixedStock));
  for (int m : m_margins) buffer.WriteInt(static_cast<std::uint32_t>(m));
  buffer.WriteInt(static_cast<std::uint32_t>(m_nFollowFlags));
  for (int b : m_borders) buffer.WriteInt(static_cast<std::uint32_t>(b));
  // A record holds at most 16 events; more could never be loaded again.
  const std::size_t count = std::min<std::size_t>(m_events.size(), kMaxWndEvents);
  buffer.WriteInt(static_cast<std::uint32_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const CWndEvent& e = m_events[i];
    for (std::int32_t v : {e.eventKey, e.actionKind, e.target, e.reserved1, e.reserved2})
      buffer.WriteInt(static_cast<std::uint32_t>(v));
  }
}

int CBlockWnd::LoadVersionedState(CBuffer& buffer, int key, std::uint16_t& version) {
  // The qualified call reads the common part with this class's reader, whatever a derived class
  // defines. After it comes the derived panel's own version number, which is left untouched in the
  // caller when the load fails.
  const int base = CBlockWnd::LoadState(buffer, key);
  if (base < 0) return base;
  try {
    version = buffer.ReadShort();
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -1;
  }
  return base;
}

// Queues the matching rules in order. A negative target ends the loop and is returned: target -12
// gives -12 and later rules are not tried. Otherwise the result is the number of all rules,
// matching or not.
int CBlockWnd::FireEvent(int eventKey) {
  for (const CWndEvent& event : m_events) {
    if (event.eventKey != eventKey || (event.actionKind != 1 && event.actionKind != 2)) continue;
    if (m_pOwnerView != nullptr) m_pOwnerView->QueueWndEvent(event, m_nStockId, m_board);
    if (event.target < 0) return event.target;
  }
  return static_cast<int>(m_events.size());
}

BOOL CBlockWnd::AddWndEvent(const CWndEvent& event) {
  // The limit is the one LoadState accepts, so every rule added here can be saved and loaded
  // again.
  if (m_events.size() >= static_cast<std::size_t>(kMaxWndEvents)) return FALSE;
  m_events.push_back(event);
  m_events.back().text.clear();
  return TRUE;
}
