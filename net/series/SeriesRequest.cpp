/*
 * Connects a goods series to the server: the series owns a client, queues a request for it on the
 * shared socket and gets the reply body back to parse. RequestFrom decides whether a wider range
 * must be asked for, Subscribe queues the request and Unsubscribe lets go of it. The socket
 * pointer is atomic and may be null, so it is loaded once for each use and tested.
 */
#include "net/series/SeriesRequest.h"

#include <algorithm>
#include <atomic>

#include "core/goods/ChangedGoods.h"
#include "core/goods/Goods.h"
#include "net/protocol/ProxySocket.h"

namespace {

std::atomic<CProxySocket*> g_socket{nullptr};

// Custom indices are computed locally: their requests carry no body.
constexpr std::uint32_t kCustomIndexThousands = 2004;

}  // namespace

void SetSeriesSocket(CProxySocket* socket) { g_socket.store(socket); }
CProxySocket* SeriesSocket() { return g_socket.load(); }

CRequestSeries::CRequestSeries() : m_client(*this) {}

// A request left attached would go on pointing at m_client, which dies with the series.
CRequestSeries::~CRequestSeries() { Unsubscribe(); }

void CRequestSeries::Subscribe() {
  if (key == 0 || requestType == 0) return;
  CProxySocket* socket = SeriesSocket();
  if (socket == nullptr) return;
  if (request == nullptr) request = new COwnerRequest(&m_client);
  // The socket takes a request once and marks it to be sent again when it is already pending.
  socket->QueueRequest(request);
}

void CRequestSeries::Unsubscribe() {
  if (request == nullptr) return;
  request->Detach();
  request = nullptr;
  if (CProxySocket* socket = SeriesSocket()) socket->RequestAsyncSelect();
}

// Asks again only when the wanted range grows, or when forced. With 100 records held and
// firstWanted at 50, a first of -80 becomes 20 and is asked for, while -30 becomes 70 and is not.
// Before there are records, negative positions can't be resolved and are compared as they stand,
// so -200 widens -100.
void CRequestSeries::RequestFrom(int first, bool force) {
  if (key == 0) return;
  const int n = GetCount();
  bool ask = force;
  if (fullSeen != 0 && n >= 1) {
    if (first < 0) first = std::max(first + n, 0);
    if (firstWanted < 0) firstWanted = std::max(firstWanted + n, 0);
    if (first < firstWanted) {
      firstWanted = first;
      ask = true;
    }
  } else if (first < 0 && first < firstWanted) {
    firstWanted = first;
    ask = true;
  }
  if (ask) Subscribe();
}

std::uint32_t CRequestSeries::OwnerId() const { return owner != nullptr ? owner->GetId() : 0; }

bool CRequestSeries::MayWriteRequest() const {
  // Ids 2004000 to 2004999 give 2004 in this division and are the custom indices.
  return key != 0 && owner != nullptr && OwnerId() / 1000 != kCustomIndexThousands;
}

void CRequestSeries::NotifyViews() {
  if (owner != nullptr) AppendChangedGoods(owner);
  NotifyStocksChanged();
}

std::uint16_t CRequestSeries::Client::GetRequestType() const {
  return static_cast<std::uint16_t>(m_series.requestType);
}

void CRequestSeries::Client::WriteRequest(CBuffer& body) { m_series.WriteRequest(body); }

void CRequestSeries::Client::OnRequestReply(const CPacketHeader&, CBuffer& body) {
  // The series read the body from its cursor, as bit streams need.
  CReadModeScope cursor(body);
  m_series.ParseReply(body);
}

void CRequestSeries::Client::OnRequestDeleted(CRequest* request) {
  // The deletion of another request must not clear the pointer to the current one.
  if (m_series.request == request) m_series.request = nullptr;
}
