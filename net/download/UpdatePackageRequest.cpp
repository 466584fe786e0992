#include "net/download/UpdatePackageRequest.h"

#include <algorithm>
#include <fstream>

#include "core/goods/Folders.h"
#include "net/download/FileTimes.h"
#include "net/download/PackageSignature.h"
#include "net/protocol/RequestTypes.h"
#include "platform/base/AtomicFile.h"

namespace {
constexpr std::uint32_t kChunkLimit = 65536;
}

std::string UpdatePackagePath(std::uint32_t kind) {
  return ProgramFile(kind == kPackageArcanix ? "Temp\\ztARNX2.exe" : "Temp\\ztL2Update.exe");
}

void CUpdatePackageRequest::Build(CBuffer& packet) {
  BeginPacket(packet);
  m_size = m_held = 0;
  m_digest = {};
  m_started = false;
  std::ifstream file(UpdatePackagePath(m_kind), std::ios::binary);
  if (file) {
    std::vector<char> content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!content.empty() && content.size() <= kPackedDownloadCap) {
      const auto* data = reinterpret_cast<const std::uint8_t*>(content.data());
      m_block.Assign(data, content.size());
      m_size = m_held = content.size();
      m_digest = Md5Of(data, content.size());
    }
  }
  packet.WriteInt(m_kind);
  packet.WriteInt(static_cast<std::uint32_t>(m_size));
  packet.WriteInt(static_cast<std::uint32_t>(m_held));
  packet.Write(m_digest.data(), 16);
  EndPacket(packet, kTypeUpdatePackage);
}

void CUpdatePackageRequest::OnReply(const CPacketHeader&, CBuffer& body) {
  const std::uint8_t flags = body.ReadByte();
  if ((flags & 2) != 0) {
    m_date = body.ReadInt();
    m_time = body.ReadInt();
    const std::uint64_t announced = body.ReadInt();
    Md5Digest serverDigest{};
    body.Read(serverDigest.data(), 16);
    if (announced > kPackedDownloadCap || !m_block.Reserve(announced)) {
      FinishDownload();
      return;
    }
    m_started = true;
    m_size = announced;
    m_digest = serverDigest;
    m_held = 0;
    m_totalK = static_cast<std::int32_t>(m_size >> 10);
  }
  const std::uint32_t n = std::min(body.ReadInt(), kChunkLimit);
  if (n > 0 && m_held + n <= m_size) {
    if (n > body.GetSize()) throw CStreamError(kStreamShortRead);
    std::vector<std::uint8_t> chunk(n);
    body.Read(chunk.data(), n);
    m_block.CopyAt(m_held, chunk.data(), n);
    m_held += n;
  }
  if (m_held == m_size || (flags & 4) != 0) {
    FinishDownload();
    if (n > 0 && m_started && m_held == m_size) {
      const std::vector<std::uint8_t> data = m_block.Copy(m_size);
      // Whole, as the server announced it, and signed by the publisher: only then it replaces the
      // old package and the main window is told.
      if (data.size() == m_size && Md5Of(data.data(), data.size()) == m_digest &&
          VerifyPackageSignature(data.data(), data.size(), GetPackagePublisherKey())) {
        const std::string path = UpdatePackagePath(m_kind);
        EnsureParentFolder(path);
        CAtomicFile file(path);
        if (file.Write(data.data(), data.size()) && file.Commit()) {
          SetFileLocalTime(path, m_date, m_time);
          m_verified = true;
          PostToMain(UM_NEW_VERSION, m_kind == kPackageUpdate ? 1 : 2, 0);
        }
      }
    }
  }
  ReportBytes(m_size, m_held);
}
