#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/download/DownloadRequest.h"

class CProxySocket;
class CRequestList;

// What the queue needs of its dialog; the dialog installs itself.
class IDownloadView {
 public:
  virtual ~IDownloadView() = default;
  // The caption changed: the dialog refreshes its title on the user-interface thread.
  virtual void OnCaptionChanged() = 0;
  // The queue ran empty: the dialog hides.
  virtual void OnQueueDone() = 0;
};

// The one queue through which every download runs, one at a time, on the data socket; it keeps
// the progress the download dialog shows and tells the main window when a batch is done.
class CDownloadQueue {
 public:
  CDownloadQueue();
  ~CDownloadQueue();

  void SetSocket(CProxySocket* socket) { m_socket = socket; }
  CProxySocket* GetSocket() const { return m_socket; }
  void SetView(IDownloadView* view) { m_view = view; }

  void Append(std::unique_ptr<CDownloadRequest> request);
  // What to post to the main window when the queue runs empty: the message, or WM_COMMAND with
  // the command when the message is 0.
  void SetCompletion(std::uint16_t command, std::uint32_t message);
  // Sends the first queued request, or, with none, posts the completion and closes the dialog.
  void StartNext();
  // StartNext when no request runs.
  void StartIfIdle();
  void SetProgress(std::uint8_t mode, std::int32_t total, std::int32_t done);
  void SetCaption(std::string caption);
  void ClearQueue();
  // Queued requests that survive reconnects move to the end of the waiting list, in order.
  void ParkDownloads();
  // The connection goes down: a running request that survives reconnects leaves the pending list
  // for the head of the queue, the others are dropped with the pending list; no request runs.
  void OnConnectionLost(CRequestList& pending);
  // A connection began: the waiting downloads return to the queue, and the next one starts when
  // none runs.
  void QueueAll();
  // The user cancels: the running request is cancelled on the socket, nothing more is sent and
  // the completion is not posted.
  void Cancel();

  // Takes the dirty flag for the dialog's timer.
  bool TakeDirty();

  std::size_t QueuedCount() const { return m_queue.size(); }
  std::size_t WaitingCount() const { return m_waiting.size(); }
  CDownloadRequest* QueuedAt(std::size_t i) const { return m_queue[i].get(); }
  CDownloadRequest* WaitingAt(std::size_t i) const { return m_waiting[i].get(); }
  std::int32_t RunningId() const { return m_runningId; }
  bool IsRunning() const { return m_runningId != 0; }
  const std::string& Caption() const { return m_caption; }
  std::int32_t Total() const { return m_total; }
  std::int32_t Done() const { return m_done; }
  std::uint8_t Mode() const { return m_mode; }
  std::uint16_t CompletionCommand() const { return m_completionCommand; }
  std::uint32_t CompletionMessage() const { return m_completionMessage; }

 private:
  std::vector<std::unique_ptr<CDownloadRequest>> m_queue;
  std::vector<std::unique_ptr<CDownloadRequest>> m_waiting;
  std::uint16_t m_completionCommand = 0;
  std::uint32_t m_completionMessage = 0;
  std::int32_t m_runningId = 0;
  std::string m_caption;
  std::int32_t m_total = 0;
  std::int32_t m_done = 0;
  std::uint8_t m_mode = 0;
  bool m_dirty = false;
  CProxySocket* m_socket = nullptr;
  IDownloadView* m_view = nullptr;
};

CDownloadQueue& Downloads();

// The dialog's status line: "正在等待下载..." without a total, else the stock or kilobyte count.
std::string DownloadStatusText(std::uint8_t mode, std::int32_t total, std::int32_t done);
