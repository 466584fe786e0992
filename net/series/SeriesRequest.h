#pragma once

#include <cstdint>

#include "core/goods/GoodsSeries.h"
#include "net/protocol/Request.h"

class CProxySocket;

// The connection that carries the series' requests (the data socket); installed by the shell
// while it exists, null before and after (series then ask nothing).
void SetSeriesSocket(CProxySocket* socket);
CProxySocket* SeriesSocket();

// A series that asks the server through its own owner request on the series socket. The kinds
// with data derive from it; replies reach ParseReply on the user-interface thread.
class CRequestSeries : public CGoodsSeries {
 public:
  CRequestSeries();
  ~CRequestSeries() override;

  void Subscribe() override;
  void Unsubscribe() override;
  void RequestFrom(int first, bool force) override;

  // The goods record's id, or 0 without one.
  std::uint32_t OwnerId() const;
  // False without a key or a goods record, and for the locally computed custom indices.
  bool MayWriteRequest() const;
  // Lists the goods record as changed and wakes the views.
  void NotifyViews();

 private:
  class Client : public CRequestClient {
   public:
    explicit Client(CRequestSeries& series) : m_series(series) {}
    std::uint16_t GetRequestType() const override;
    void WriteRequest(CBuffer& body) override;
    void OnRequestReply(const CPacketHeader& reply, CBuffer& body) override;
    void OnRequestDeleted(CRequest* request) override;

   private:
    CRequestSeries& m_series;
  };

  Client m_client;
};
