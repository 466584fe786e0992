#pragma once

#include <cstdint>
#include <string>

#include "net/download/HistoryRequest.h"

// Kinds of the update package.
enum UpdatePackageKind : std::uint32_t {
  kPackageArcanix = 0,  // Temp\ztARNX2.exe
  kPackageUpdate = 1,   // Temp\ztL2Update.exe
};

std::string UpdatePackagePath(std::uint32_t kind);

// UM_NEW_VERSION's wParam for a package that arrived but failed its checks (lParam the kind).
inline constexpr unsigned kPackageRejected = 3;

// An installer from the data server (type 26601). The package is saved only when it is whole,
// matches the server's digest and carries a valid publisher signature; only then the main window
// hears of it as a package kept, otherwise as one rejected. Nothing here or there runs it.
class CUpdatePackageRequest : public CDownloadRequest {
 public:
  explicit CUpdatePackageRequest(std::uint32_t kind) : m_kind(kind) {}

  void Build(CBuffer& packet) override;
  void OnReply(const CPacketHeader& reply, CBuffer& body) override;
  std::string GetTitle() const override { return m_kind != kPackageArcanix ? "正在下载升级包" : "正在下载Arcanix"; }

  std::uint32_t m_kind;
  std::uint32_t m_date = 0;
  std::uint32_t m_time = 0;
  bool m_started = false;
  CDigestedTransfer m_transfer;
  // The package was saved and announced.
  bool m_verified = false;
};
