#include "net/download/DownloadQueue.h"

#include <fmt/format.h>

#include "net/protocol/ProxySocket.h"
#include "net/protocol/RequestList.h"

namespace {
constexpr unsigned kWmCommand = 0x0111;
}

CDownloadQueue::CDownloadQueue() = default;
CDownloadQueue::~CDownloadQueue() = default;

CDownloadQueue& Downloads() {
  static CDownloadQueue queue;
  return queue;
}

void CDownloadQueue::Append(std::unique_ptr<CDownloadRequest> request) {
  if (request) m_queue.push_back(std::move(request));
}

void CDownloadQueue::SetCompletion(std::uint16_t command, std::uint32_t message) {
  m_completionCommand = command;
  m_completionMessage = message;
}

void CDownloadQueue::StartNext() {
  if (!m_queue.empty()) {
    std::unique_ptr<CDownloadRequest> request = std::move(m_queue.front());
    m_queue.erase(m_queue.begin());
    m_runningId = static_cast<std::int32_t>(request->header.requestId);
    m_total = 0;
    m_done = 0;
    m_dirty = true;
    const std::string title = request->GetTitle();
    if (m_socket != nullptr) m_socket->QueueRequest(request.release());
    SetCaption(title);
    return;
  }
  m_runningId = 0;
  if (m_completionCommand != 0 || m_completionMessage != 0) {
    const unsigned message = m_completionMessage != 0 ? m_completionMessage : kWmCommand;
    PostToMain(message, m_completionCommand, 0);
    m_completionCommand = 0;
    m_completionMessage = 0;
  }
  if (m_view != nullptr) m_view->OnQueueDone();
}

void CDownloadQueue::StartIfIdle() {
  if (m_runningId == 0) StartNext();
}

void CDownloadQueue::SetProgress(std::uint8_t mode, std::int32_t total, std::int32_t done) {
  m_mode = mode;
  if (total != m_total || done != m_done) {
    m_total = total;
    m_done = done;
    m_dirty = true;
  }
}

void CDownloadQueue::SetCaption(std::string caption) {
  m_caption = std::move(caption);
  if (m_view != nullptr) m_view->OnCaptionChanged();
}

void CDownloadQueue::ClearQueue() {
  m_waiting.clear();
  m_queue.clear();
}

void CDownloadQueue::ParkDownloads() {
  std::vector<std::unique_ptr<CDownloadRequest>> kept;
  for (auto& request : m_queue) {
    if (request->m_surviveReconnect != 0) {
      m_waiting.push_back(std::move(request));
    } else {
      kept.push_back(std::move(request));
    }
  }
  m_queue = std::move(kept);
}

void CDownloadQueue::OnConnectionLost(CRequestList& pending) {
  if (m_runningId != 0) {
    CRequest* running = pending.FindById(static_cast<std::uint32_t>(m_runningId));
    auto* download = dynamic_cast<CDownloadRequest*>(running);
    if (download != nullptr && download->m_surviveReconnect != 0 && download->state != kRequestCancel &&
        download->state != kRequestFinished) {
      std::unique_ptr<CRequest> taken = pending.Take(running);
      taken.release();
      download->owner = nullptr;
      download->state = kRequestCreated;
      download->notYetSent = true;
      m_queue.insert(m_queue.begin(), std::unique_ptr<CDownloadRequest>(download));
    }
    m_runningId = 0;
  }
  ParkDownloads();
}

void CDownloadQueue::QueueAll() {
  for (auto& request : m_waiting) m_queue.push_back(std::move(request));
  m_waiting.clear();
  if (m_runningId == 0 && !m_queue.empty()) StartNext();
}

void CDownloadQueue::Cancel() {
  if (m_runningId > 0 && m_socket != nullptr) m_socket->CancelRequest(static_cast<std::uint32_t>(m_runningId));
  ClearQueue();
  m_runningId = 0;
  m_completionCommand = 0;
  m_completionMessage = 0;
}

bool CDownloadQueue::TakeDirty() {
  const bool dirty = m_dirty;
  m_dirty = false;
  return dirty;
}

std::string DownloadStatusText(std::uint8_t mode, std::int32_t total, std::int32_t done) {
  if (total <= 0) return "正在等待下载...";
  if (mode == 1) return fmt::format("共 {} 个股票, 已下载了 {} 个...", total, done);
  return fmt::format("共 {}K 字节, 已下载了 {}K 字节...", total, done);
}
