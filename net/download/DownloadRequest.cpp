#include "net/download/DownloadRequest.h"

#include "net/download/DownloadQueue.h"
#include "net/protocol/ConnectionHost.h"
#include "net/protocol/ProxySocket.h"

void CDownloadRequest::FinishDownload() {
  state = kRequestCancel;
  if (auto* socket = dynamic_cast<CProxySocket*>(owner)) socket->RequestAsyncSelect();
  Downloads().StartNext();
}

void CDownloadRequest::ReportBytes(std::uint64_t total, std::uint64_t held) {
  m_totalK = static_cast<std::int32_t>(total >> 10);
  m_doneK = static_cast<std::int32_t>(held >> 10);
  Downloads().SetProgress(0, m_totalK, m_doneK);
}

void PostToMain(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (IConnectionHost* host = ConnectionHost()) host->PostToMainWindow(message, wParam, lParam);
}
