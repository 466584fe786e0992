#include "net/series/MultiDaySeries.h"

#include "core/goods/Goods.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "net/series/DayMinutes.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"

CGoodsSeries26229::CGoodsSeries26229() {
  requestType = kRequestType;
  firstWanted = 0;
}

bool CGoodsSeries26229::WriteRequest(CBuffer& body) {
  if (!MayWriteRequest()) return false;
  body.WriteInt(OwnerId());
  body.WriteByte(static_cast<std::uint8_t>(firstWanted));
  return true;
}

bool CGoodsSeries26229::ParseReply(CBuffer& body) {
  if (owner == nullptr || body.ReadInt() != OwnerId()) return false;
  CBitStream bits(&body, true);
  if (QuoteBits::Bit(bits)) count = QuoteBits::Int(bits, QuoteCode::SmallCount);
  if (QuoteBits::Bit(bits)) {
    CDayMinutes day;
    if (DecodeDatedDayMinutes(bits, day) >= 0) {
      CompleteDayMinutes(day, OwnerId());
      ++updateCount;
      StoreDayEntry(days, day);
      NotifyViews();
    }
  }
  return true;
}

void CGoodsSeries26229::LoadCache() {
  Clear();
  count = 0;
  fullSeen = 0;
}

void CGoodsSeries26229::RequestFrom(int first, bool force) {
  if (key == 0) return;
  if (first > firstWanted) {
    firstWanted = first;
    Subscribe();
  } else if (force) {
    Subscribe();
  }
}
