#include "net/series/OrderQueueSeries.h"

#include "core/goods/Goods.h"
#include "core/streams/BitStream.h"
#include "net/series/OrderQueueDecoder.h"
#include "net/series/TickSeries.h"

COrderQueueSeries::COrderQueueSeries() { requestType = kTypeOrderQueues; }

bool COrderQueueSeries::WriteRequest(CBuffer& body) {
  if (!MayWriteRequest()) return false;
  body.WriteInt(OwnerId());
  body.WriteByte(m_depthViewers < 1 ? 1 : 0);
  return true;
}

bool COrderQueueSeries::ParseReply(CBuffer& body) {
  if (owner == nullptr || body.ReadInt() != OwnerId()) return false;
  CBitStream bits(&body, true);
  const int result = DecodeOrderQueueBook(book, bits);
  if (result >= 0) {
    changed = 1;
    ++updateCount;
  } else {
    // The failed side accepts only a full update now: ask for one.
    Subscribe();
  }
  NotifyViews();
  return true;
}

void COrderQueueSeries::LoadCache() {
  Clear();
  if (owner != nullptr) book = owner->book;
}

void COrderQueueSeries::SaveCache() {
  if (owner != nullptr) owner->book = book;
}
