#include "net/download/HistoryRequest.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "core/goods/Folders.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/SecurityId.h"
#include "core/streams/Coder.h"
#include "net/protocol/RequestTypes.h"
#include "platform/base/AtomicFile.h"

namespace {
constexpr std::uint32_t kChunkLimit = 65536;
}

Md5Digest Md5Of(const std::uint8_t* data, std::size_t size) {
  Md5Digest d{};
  CMD5Coder::EncodeMD5Raw(data, size, d.data());
  return d;
}

bool CDownloadBlock::Reserve(std::uint64_t size) {
  m_lock.LockWrite();
  bool ok = true;
  if (size > m_data.size()) {
    try {
      m_data.resize((size + 8192) / 8192 * 8192);
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  m_lock.UnlockWrite();
  return ok;
}

void CDownloadBlock::Assign(const std::uint8_t* data, std::size_t size) {
  if (!Reserve(size)) return;
  m_lock.LockWrite();
  if (size > 0) std::memcpy(m_data.data(), data, size);
  m_lock.UnlockWrite();
}

void CDownloadBlock::CopyAt(std::uint64_t at, const std::uint8_t* data, std::size_t size) {
  m_lock.LockWrite();
  if (at + size <= m_data.size() && size > 0) std::memcpy(m_data.data() + at, data, size);
  m_lock.UnlockWrite();
}

std::vector<std::uint8_t> CDownloadBlock::Copy(std::uint64_t size) {
  m_lock.LockWrite();
  std::vector<std::uint8_t> out(
      m_data.begin(), m_data.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(size, m_data.size())));
  m_lock.UnlockWrite();
  return out;
}

void CDigestedTransfer::Reset() {
  m_size = m_held = 0;
  m_digest = {};
}

void CDigestedTransfer::Keep(const std::uint8_t* data, std::size_t size) {
  m_block.Assign(data, size);
  m_size = m_held = size;
  m_digest = Md5Of(data, size);
}

void CDigestedTransfer::WriteStamp(CBuffer& packet) const {
  packet.WriteInt(static_cast<std::uint32_t>(m_size));
  packet.WriteInt(static_cast<std::uint32_t>(m_held));
  packet.Write(m_digest.data(), 16);
}

bool CDigestedTransfer::Begin(CBuffer& body) {
  const std::uint64_t announced = body.ReadInt();
  Md5Digest digest{};
  body.Read(digest.data(), 16);
  if (announced > kPackedDownloadCap || !m_block.Reserve(announced)) return false;
  m_size = announced;
  m_digest = digest;
  m_held = 0;
  return true;
}

std::uint32_t CDigestedTransfer::ReadChunk(CBuffer& body) {
  const std::uint32_t n = std::min(body.ReadInt(), kChunkLimit);
  if (n > 0 && m_held + n <= m_size) {
    if (n > body.GetSize()) throw CStreamError(kStreamShortRead);
    std::vector<std::uint8_t> chunk(n);
    body.Read(chunk.data(), n);
    m_block.CopyAt(m_held, chunk.data(), n);
    m_held += n;
  }
  return n;
}

bool CDigestedTransfer::TakeVerified(std::vector<std::uint8_t>& out) {
  if (!Whole()) return false;
  out = m_block.Copy(m_size);
  return out.size() == m_size && Md5Of(out.data(), out.size()) == m_digest;
}

std::string HistoryTempPath(std::uint32_t tradingDate, unsigned market, std::uint8_t kind) {
  return ProgramFile(fmt::format("Temp\\{}_{}.{}", tradingDate, GetMarketPrefix(market), kind == 0 ? "dyn" : "min"));
}

void CHistoryRequest::Build(CBuffer& packet) {
  BeginPacket(packet);
  m_transfer.Reset();
  std::ifstream file(HistoryTempPath(GetMarketClock().tradingDate, m_market, m_kind), std::ios::binary);
  if (file) {
    std::vector<char> content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (content.size() > 8) {
      std::uint32_t fileKind = 0;
      std::memcpy(&fileKind, content.data() + 4, 4);
      if (fileKind == m_kind) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(content.data() + 8);
        const std::size_t length = content.size() - 8;
        m_transfer.Keep(data, length);
      }
    }
  }
  packet.WriteByte(m_market);
  packet.WriteByte(m_kind);
  m_transfer.WriteStamp(packet);
  EndPacket(packet, kTypeHistory);
}

std::string CHistoryRequest::GetTitle() const {
  static const char* const kKinds[] = {"行情", "分时走势", "1分钟线", "5分钟线", "30分钟线"};
  std::string title = "正在下载" + GetMarketName(m_market);
  if (m_kind < 5) title += kKinds[m_kind];
  return title;
}

void CHistoryRequest::OnReply(const CPacketHeader&, CBuffer& body) {
  const std::uint8_t flags = body.ReadByte();
  // A size above the cap, or one that cannot be held, ends the download with nothing written.
  if ((flags & 2) != 0) {
    if (!m_transfer.Begin(body)) {
      FinishDownload();
      return;
    }
    m_totalK = static_cast<std::int32_t>(m_transfer.m_size >> 10);
  }
  m_transfer.ReadChunk(body);
  if (m_transfer.Whole() || (flags & 4) != 0) {
    FinishDownload();
    m_written = false;
    // Only a whole transfer that matches the server's digest becomes the Temp file.
    std::vector<std::uint8_t> data;
    if (m_transfer.TakeVerified(data)) {
      const std::string path = HistoryTempPath(GetMarketClock().tradingDate, m_market, m_kind);
      EnsureParentFolder(path);
      CAtomicFile file(path);
      std::uint8_t head[8] = {1, 0, 0, 0, m_kind, 0, 0, 0};
      m_written = file.Write(head, 8) && file.Write(data.data(), data.size()) && file.Commit();
    }
  }
  ReportBytes(m_transfer.m_size, m_transfer.m_held);
}
