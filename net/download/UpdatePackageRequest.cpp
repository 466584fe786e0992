/*
 * Fetches an installer package in chunks and replaces the stored file only after the digest and
 * the publisher's signature have passed. Build loads the stored package so that the request
 * carries its size and digest; OnReply restarts the transfer on flag 2 and ends it when whole or
 * on flag 4. The checks run on the bytes in memory, before the target path is written.
 */
#include "net/download/UpdatePackageRequest.h"

#include <algorithm>
#include <fstream>

#include "core/goods/Folders.h"
#include "net/download/FileTimes.h"
#include "net/download/PackageSignature.h"
#include "net/protocol/RequestTypes.h"
#include "platform/base/AtomicFile.h"


std::string UpdatePackagePath(std::uint32_t kind) {
  return ProgramFile(kind == kPackageArcanix ? "Temp\\ztARNX2.exe" : "Temp\\ztL2Update.exe");
}

void CUpdatePackageRequest::Build(CBuffer& packet) {
  BeginPacket(packet);
  m_transfer.Reset();
  m_started = false;
  std::ifstream file(UpdatePackagePath(m_kind), std::ios::binary);
  if (file) {
    std::vector<char> content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // An empty or oversized file is not kept, so the request then carries the stamp of a reset
    // transfer.
    if (!content.empty() && content.size() <= kPackedDownloadCap) {
      m_transfer.Keep(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
    }
  }
  packet.WriteInt(m_kind);
  m_transfer.WriteStamp(packet);
  EndPacket(packet, kTypeUpdatePackage);
}

void CUpdatePackageRequest::OnReply(const CPacketHeader&, CBuffer& body) {
  const std::uint8_t flags = body.ReadByte();
  if ((flags & 2) != 0) {
    m_date = body.ReadInt();
    m_time = body.ReadInt();
    if (!m_transfer.Begin(body)) {
      FinishDownload();
      return;
    }
    m_started = true;
    m_totalK = static_cast<std::int32_t>(m_transfer.m_size >> 10);
  }
  const std::uint32_t n = m_transfer.ReadChunk(body);
  if (m_transfer.Whole() || (flags & 4) != 0) {
    FinishDownload();
    std::vector<std::uint8_t> data;
    // Whole, as the server announced it, and signed by the publisher: only then it replaces the
    // old package and the main window is told; a package that arrived otherwise is dropped, and
    // the user hears of that too.
    if (n > 0 && m_started && m_transfer.TakeVerified(data) &&
        VerifyPackageSignature(data.data(), data.size(), GetPackagePublisherKey())) {
      const std::string path = UpdatePackagePath(m_kind);
      EnsureParentFolder(path);
      CAtomicFile file(path);
      if (file.Write(data.data(), data.size()) && file.Commit()) {
        // Set after the commit, because only then does the path name the new file.
        SetFileLocalTime(path, m_date, m_time);
        m_verified = true;
        PostToMain(UM_NEW_VERSION, m_kind == kPackageUpdate ? 1 : 2, 0);
      }
    } else if (n > 0 && m_started) {
      PostToMain(UM_NEW_VERSION, kPackageRejected, static_cast<std::intptr_t>(m_kind));
    }
  }
  ReportBytes(m_transfer.m_size, m_transfer.m_held);
}
