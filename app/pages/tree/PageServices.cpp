#include "app/pages/tree/PageServices.h"

#include "net/protocol/DataSocket.h"
#include "net/series/SeriesRequest.h"

namespace {
IPageServices g_defaultServices;
IPageServices* g_services = &g_defaultServices;

CDataSocket* ConnectedSocket() {
  auto* socket = dynamic_cast<CDataSocket*>(SeriesSocket());
  return socket != nullptr && socket->connected ? socket : nullptr;
}
}  // namespace

void SetPageServices(IPageServices* services) { g_services = services != nullptr ? services : &g_defaultServices; }
IPageServices& PageServices() { return *g_services; }

void RequestPageSnapshots() {
  if (CDataSocket* socket = ConnectedSocket()) socket->RequestSnapshots();
}

void QueuePageKeyList() {
  if (CDataSocket* socket = ConnectedSocket()) socket->QueueKeyListRequest();
}
