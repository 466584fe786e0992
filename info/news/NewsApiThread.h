#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "core/streams/Buffer.h"
#include "net/protocol/WorkerThread.h"
#include "platform/net/HttpGet.h"
#include "platform/ui/Wnd.h"

// The partner news client. Panels queue small requests from the user-interface thread; the
// worker turns each, in queue order, into a GET of the partner's /kvox/ interface and posts the
// answer, as UTF-8 from its declared charset, to the reply window as a CNewsReply (UM_INFO_PUSH)
// with the request's id and category. A request without a host, that times out, whose answer is
// too large or malformed, or whose category is unknown ends without a reply.
//
// A request: u32 length of what follows, u32 id (category 700: a security id), u16 category;
// then for 701 and 704 u16 items per page and u16 page (0-based); for 702, 703 and 705 a short
// string, the URL-encoded news address.
class CNewsApiThread : public CWorkerThread {
 public:
  // Starts the worker below normal priority.
  CNewsApiThread();
  ~CNewsApiThread() override;

  // Appends the request (length field and the bytes it counts, from the start of the buffer).
  void QueueRequest(const CBuffer& request);
  // "host" or "host:port" of the partner's interface; empty: no requests are made.
  void SetHost(const std::string& host);
  // Where replies go; null: none are made.
  void SetReplyWindow(HWND window);
  void SetLimits(const CHttpLimits& limits);

  // The path and query of a request (its id and category read already), empty for an unknown
  // category.
  static std::string BuildTarget(CBuffer& request, std::uint32_t id, std::uint16_t category);

 protected:
  int Run() override;

 private:
  // Takes the first queued request into m_current; false when none waits.
  bool TakeRequest();
  void Serve();

  std::mutex m_lock;  // guards the queue and the settings below
  CBuffer m_queue;
  std::string m_host;
  HWND m_replyWindow = nullptr;
  CHttpLimits m_limits;
  CBuffer m_current;  // the worker's own
};
