#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/util/Locks.h"
#include "net/download/DownloadRequest.h"

// Kinds of the day's history files.
enum HistoryDataKind : std::uint8_t {
  kHistoryQuotes = 0,  // .dyn
  kHistoryTrend = 1,   // intraday minutes, .min
  kHistoryMinute1 = 2,
  kHistoryMinute5 = 3,
  kHistoryMinute30 = 4,
};

using Md5Digest = std::array<std::uint8_t, 16>;
Md5Digest Md5Of(const std::uint8_t* data, std::size_t size);

// The block of a history or package download: held bytes under a lock, capacity in steps of
// 8192 bytes.
class CDownloadBlock {
 public:
  // Grows to hold size bytes (false when that fails).
  bool Reserve(std::uint64_t size);
  void Assign(const std::uint8_t* data, std::size_t size);
  void CopyAt(std::uint64_t at, const std::uint8_t* data, std::size_t size);
  // The first size bytes.
  std::vector<std::uint8_t> Copy(std::uint64_t size);
  std::size_t Capacity() const { return m_data.size(); }

 private:
  CRWLock m_lock;
  std::vector<std::uint8_t> m_data;
};

// A transfer checked by its digest: the request sends the local copy's size and digest, the
// reply announces the server's, then the chunks arrive into the block.
class CDigestedTransfer {
 public:
  void Reset();
  // The local copy, held whole.
  void Keep(const std::uint8_t* data, std::size_t size);
  // Size, held count and digest, as the request carries them.
  void WriteStamp(CBuffer& packet) const;
  // The reply's size and digest; false (and nothing kept) when the size is above the cap or cannot
  // be held.
  bool Begin(CBuffer& body);
  // One chunk (its length, then its bytes) when it fits the announced size; its length.
  std::uint32_t ReadChunk(CBuffer& body);
  bool Whole() const { return m_held == m_size; }
  // The bytes, when whole and matching the announced digest.
  bool TakeVerified(std::vector<std::uint8_t>& out);

  std::uint64_t m_size = 0;
  std::uint64_t m_held = 0;
  Md5Digest m_digest{};
  CDownloadBlock m_block;
};

// The day's file of one market and kind under the program folder: Temp\<date>_<prefix>.dyn/.min.
std::string HistoryTempPath(std::uint32_t tradingDate, unsigned market, std::uint8_t kind);

// One market's day file (type 26501); the reply becomes its Temp file, checked against the
// server's digest.
class CHistoryRequest : public CDownloadRequest {
 public:
  CHistoryRequest(std::uint8_t market, std::uint8_t kind) : m_market(market), m_kind(kind) {}

  void Build(CBuffer& packet) override;
  void OnReply(const CPacketHeader& reply, CBuffer& body) override;
  std::string GetTitle() const override;

  std::uint8_t m_market;
  std::uint8_t m_kind;
  CDigestedTransfer m_transfer;
  // Whether the last end wrote the Temp file.
  bool m_written = false;
};
