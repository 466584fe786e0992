#pragma once

#include <atomic>
#include <string>

#include "net/analysis/DataRequest.h"
#include "net/analysis/DataRequestQueue.h"
#include "net/protocol/WorkerThread.h"

class SddCache;

// Where the analysis-data worker hands its answers, on the worker thread: the application posts
// each to its main window, which gives it to the panels of the active page.
class IAnalysisReplies {
 public:
  virtual ~IAnalysisReplies() = default;
  virtual void Post(const CDataRequest& answer) = 0;
};

// The panels' analysis-data requests and their worker: panels push requests on the
// user-interface thread, the worker serves the newest from the analysis cache and hands each
// answer on. Until the cache is given the answers are empty.
class CDataRequestThread {
 public:
  // Starts the worker below normal priority.
  explicit CDataRequestThread(IAnalysisReplies& replies);
  // Stops the worker, waiting for a request in progress, then deletes the queued requests.
  ~CDataRequestThread();
  CDataRequestThread(const CDataRequestThread&) = delete;
  CDataRequestThread& operator=(const CDataRequestThread&) = delete;

  void Request(int goodsId, const std::string& key);
  // The analysis cache the worker asks; null: none (before start-up made it, after exit).
  void SetCache(SddCache* cache) { m_cache.store(cache); }
  // The hourly flush: the worker stops (a request in progress ends first), the cache is
  // cleared and the worker starts again; queued requests wait meanwhile.
  void OnAnalysisCacheTimer();

  CWorkerThread& Worker() { return m_worker; }
  CDataRequestQueue& Queue() { return m_queue; }

 private:
  class CWorker : public CWorkerThread {
   public:
    explicit CWorker(CDataRequestThread& owner) : m_owner(owner) {}

   protected:
    int Run() override;

   private:
    void Serve(CDataRequest& request);
    CDataRequestThread& m_owner;
  };

  CDataRequestQueue m_queue;
  IAnalysisReplies& m_replies;
  std::atomic<SddCache*> m_cache{nullptr};
  CWorker m_worker{*this};
};

// The application's requests, which RequestAnalysisData pushes to (null: none).
void SetAnalysisRequests(CDataRequestThread* requests);
// A panel's request for an item of a goods id; returns at once, the answer comes later to the
// panels of the active page.
void RequestAnalysisData(int goodsId, const std::string& key);
