/*
 * Runs analysis-data requests on a worker thread: Request queues one, and the worker loop takes
 * the newest, fills in its answer from the cache and posts it to the replies object. The global
 * pointer lets panels send requests without knowing the thread object; while it is null, requests
 * are dropped.
 */
#include "net/analysis/DataRequestThread.h"

#include <memory>

#include "core/util/CrashDump.h"
#include "net/analysis/SddCache.h"

namespace {
std::atomic<CDataRequestThread*> g_requests{nullptr};
}  // namespace

void SetAnalysisRequests(CDataRequestThread* requests) { g_requests.store(requests); }

void RequestAnalysisData(int goodsId, const std::string& key) {
  if (CDataRequestThread* requests = g_requests.load()) requests->Request(goodsId, key);
}

CDataRequestThread::CDataRequestThread(IAnalysisReplies& replies) : m_replies(replies) {
  m_worker.Start(THREAD_PRIORITY_BELOW_NORMAL);
}

CDataRequestThread::~CDataRequestThread() {
  m_worker.Stop();
  m_queue.Clear();
}

void CDataRequestThread::Request(int goodsId, const std::string& key) {
  auto request = std::make_unique<CDataRequest>();
  request->stockId = goodsId;
  request->key = key;
  m_queue.Push(std::move(request));
}

void CDataRequestThread::OnAnalysisCacheTimer() {
  m_worker.Stop();
  if (SddCache* cache = m_cache.load()) cache->Clear();
  m_worker.Start(THREAD_PRIORITY_BELOW_NORMAL);
}

int CDataRequestThread::CWorker::Run() {
  return RunCrashGuarded([this] {
    for (;;) {
      if (m_stopEvent.Wait(1) == WAIT_OBJECT_0) return 0;
      std::unique_ptr<CDataRequest> request = m_owner.m_queue.TakeNewest();
      if (request == nullptr) {
        if (m_stopEvent.Wait(50) == WAIT_OBJECT_0) return 0;
        continue;
      }
      Serve(*request);
      m_owner.m_replies.Post(*request);
    }
  });
}

void CDataRequestThread::CWorker::Serve(CDataRequest& request) {
  SddCache* cache = m_owner.m_cache.load();
  if (cache == nullptr) return;
  if (request.key == "TechTable") {
    request.rows = cache->GetTechTable(request.stockId);
    return;
  }
  // Entries are kept by six-digit code, so goods id 1000001 asks for code 1; GetTechTable above
  // takes the whole id because it needs the market.
  const int code = request.stockId % 1000000;
  // One of these two calls comes back empty, since each answers only its own kind of key.
  request.text = cache->GetString(code, request.key);
  request.rows = cache->GetVector(code, request.key);
}
