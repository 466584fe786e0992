#pragma once

#include "core/goods/OrderQueue.h"
#include "net/series/SeriesRequest.h"

// The order queues of a stock (kind 22): a copy of the goods record's book that the replies
// update and the queue panels read.
class COrderQueueSeries : public CRequestSeries {
 public:
  COrderQueueSeries();
  bool WriteRequest(CBuffer& body) override;
  bool ParseReply(CBuffer& body) override;
  void Clear() override { book.Clear(); }
  // Copies the goods record's book in, and back at release.
  void LoadCache() override;
  void SaveCache() override;
  int GetHeldCount() override { return static_cast<int>(book.bids.size() + book.asks.size()); }

  // Panels that show the full queue depth; the request asks for short queues while there is
  // none.
  void AddDepthViewer() { ++m_depthViewers; }
  void ReleaseDepthViewer() { m_depthViewers = m_depthViewers > 0 ? m_depthViewers - 1 : 0; }
  int GetDepthViewers() const { return m_depthViewers; }

  COrderQueueBook book;

 private:
  int m_depthViewers = 0;
};
