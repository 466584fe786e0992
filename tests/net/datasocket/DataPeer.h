#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/boards/BoardContext.h"
#include "core/goods/ChangedGoods.h"
#include "core/goods/GlobalClock.h"
#include "net/protocol/ConnectionHost.h"
#include "net/protocol/DataSocket.h"
#include "net/protocol/DataSocketHost.h"
#include "net/protocol/InfoStatusList.h"
#include "net/protocol/PacketCodec.h"
#include "net/protocol/ProxySettings.h"
#include "tests/net/socket/SocketTestSupport.h"

namespace quotarium::test {

// The data server's side of the protocol on a loopback port: what the client sent, cut into
// packets, and replies framed and checksummed with the protocol's own codec, raw or as HTTP
// responses.
class DataPeer {
 public:
  explicit DataPeer(bool tunnel) : m_tunnel(tunnel) {}

  std::uint16_t Port() const { return m_origin.Port(); }
  int Accepted() const { return m_origin.Accepted(); }
  std::vector<WirePacket> Packets() const { return SentPackets(m_origin.Received(), m_tunnel); }
  std::vector<WirePacket> Packets(std::uint16_t type) const {
    std::vector<WirePacket> of;
    for (WirePacket& p : Packets())
      if (p.header.type == type) of.push_back(std::move(p));
    return of;
  }
  std::size_t Count(std::uint16_t type) const { return Packets(type).size(); }
  // The last packet of the type the client sent (waits for one).
  WirePacket Last(std::uint16_t type) const {
    WaitFor([&] { return Count(type) > 0; });
    const std::vector<WirePacket> of = Packets(type);
    return of.empty() ? WirePacket{} : of.back();
  }

  void Reply(std::uint16_t type, std::uint32_t id, const CBuffer& body) { m_origin.Send(Frame(type, id, body)); }
  // Several replies in one piece, as one receive may bring them.
  void ReplyAll(const std::vector<std::pair<std::uint32_t, const CBuffer*>>& replies, std::uint16_t type) {
    std::string bytes;
    for (const auto& [id, body] : replies) bytes += Frame(type, id, *body);
    m_origin.Send(bytes);
  }

 private:
  std::string Frame(std::uint16_t type, std::uint32_t id, const CBuffer& body) {
    CPacketHeader h = CPacketHeader::Unnumbered();
    h.type = type;
    h.requestId = id;
    CBuffer packet;
    std::uint8_t head[CPacketHeader::kSize];
    h.ToBytes(head);
    packet.Write(head, CPacketHeader::kSize);
    packet.Write(body.GetData(), body.GetSize());
    FinishLength(packet);
    m_codec.Encode(kEncodingPlain, packet);
    const std::string raw(reinterpret_cast<const char*>(packet.GetData()), packet.GetSize());
    return m_tunnel ? HttpResponse(raw) : raw;
  }
  static void FinishLength(CBuffer& packet) {
    CPacketHeader h = CPacketHeader::FromBytes(packet.GetData());
    h.bodyLength = packet.GetSize() - CPacketHeader::kSize;
    h.ToBytes(packet.GetData());
  }

  bool m_tunnel;
  OriginServer m_origin;
  CPacketCodec m_codec;
};

// The communication-status list of the information dialog, recorded.
class RecordingStatusList : public IInfoStatusList {
 public:
  void AddLine(const std::string& text, int kind) override { lines.emplace_back(text, kind); }
  void Clear() override { lines.clear(); }
  void ShowList(bool show) override { shown.push_back(show); }
  bool Saw(const std::string& text, int kind) const {
    for (const auto& line : lines)
      if (line.first == text && line.second == kind) return true;
    return false;
  }

  std::vector<std::pair<std::string, int>> lines;
  std::vector<bool> shown;
};

// The shell as the data socket sees it: at a session start it asks for the snapshots and the
// key list as the main window does; everything else is recorded.
class RecordingShell : public IDataSocketHost {
 public:
  explicit RecordingShell(CDataSocket& socket) : m_socket(socket) {}

  void CollectSnapshotKeys(std::vector<std::uint32_t>& out) override { out.insert(out.end(), keys.begin(), keys.end()); }
  void OnSessionStarted() override {
    ++sessions;
    m_socket.RequestSnapshots();
    BoardContext().refresh = 1;
    m_socket.QueueKeyListRequest();
  }
  void QueueWaitingDownloads() override { ++downloadRequeues; }
  void ParkDownloads(CRequestList&) override { ++parks; }
  void PostConnection(WPARAM w, LPARAM l) override { connectionPosts.emplace_back(w, l); }
  // As the shell does after clearing: the new trading date stands.
  void ClearPreviousDay(std::uint32_t tradingDate) override {
    clearedDays.push_back(tradingDate);
    GetMarketClock().tradingDate = tradingDate;
  }

  std::vector<std::uint32_t> keys = {1399001, 1, 300, 1};
  int sessions = 0;
  int downloadRequeues = 0;
  int parks = 0;
  std::vector<std::pair<WPARAM, LPARAM>> connectionPosts;
  std::vector<std::uint32_t> clearedDays;

 private:
  CDataSocket& m_socket;
};

// Counts the UM_STOCKS_CHANGED posts.
class CountingPoster : public CStocksChangedPoster {
 public:
  void PostStocksChanged() override { ++posts; }
  int posts = 0;
};

// The process-wide navigation context back to its state at start.
inline void ResetBoardContext() {
  CBoardContext& c = BoardContext();
  c.sortField = -1;
  c.sortDirection = 0;
  c.categoryMask = 0;
  c.className.clear();
  c.boardName.clear();
  c.ids.clear();
  c.current = 0;
  c.navigation.clear();
  c.changeCounter = 0;
  c.replyCounter = 0;
  c.refresh = 0;
  c.pageTreeWord = 0;
}

// Installs a data-socket test's recording hosts, with the process-wide state (changed records,
// proxy settings, navigation context, trading date) back at its start.
inline void InstallDataSocketHosts(RecordingHost& connection, RecordingStatusList& list, RecordingShell& shell,
                                   CountingPoster& poster) {
  SetConnectionHost(&connection);
  SetInfoStatusList(&list);
  SetDataSocketHost(&shell);
  SetStocksChangedPoster(&poster);
  TakeChangedGoods();
  ProxySettings() = CProxySettings{};
  ResetBoardContext();
  GetMarketClock().tradingDate = 0;
}

inline void RemoveDataSocketHosts() {
  SetStocksChangedPoster(nullptr);
  SetDataSocketHost(nullptr);
  SetInfoStatusList(nullptr);
  SetConnectionHost(nullptr);
}

}  // namespace quotarium::test
