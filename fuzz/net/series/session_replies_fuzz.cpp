// The data socket's own replies: snapshot records of a few known stocks, the key list, the
// server time and the session notice. Selector: bits 0-1 the reply.
#include <cstddef>
#include <cstdint>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/StreamError.h"
#include "net/protocol/DataSocket.h"
#include "net/protocol/KeyListRequest.h"
#include "net/protocol/RequestTypes.h"
#include "net/protocol/ServerTimeRequest.h"
#include "net/protocol/SnapshotRequest.h"

// Passes the bytes after the selector to one reply handler, as the body of a packet whose header
// gets the matching length and type. The goods table is filled before the first reply and shared
// by all later inputs, while requests and sockets are new for each input. Stream errors end an
// input without a trap.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // A static initialiser runs once per process, so the ids are added on the first non-empty input.
  static const bool known = [] {
    for (std::uint32_t id : {1u, 300u, 600000u, 1000001u, 1399001u}) GoodsFindOrAdd(id);
    return true;
  }();
  (void)known;
  CBuffer body;
  body.Write(data + 1, static_cast<std::uint32_t>(size - 1));
  body.readMode = true;
  CPacketHeader header = CPacketHeader::Unnumbered();
  header.bodyLength = static_cast<std::uint32_t>(size - 1);
  try {
    switch (data[0] & 3) {
      case 0: {
        CSnapshotRequest r;
        r.SetKeys({1, 300, 600000, 1000001, 1399001});
        header.type = kTypeSnapshots;
        r.OnReply(header, body);
        break;
      }
      case 1: {
        CKeyListRequest r;
        header.type = kTypeKeyList;
        r.OnReply(header, body);
        break;
      }
      case 2: {
        CServerTimeRequest r;
        header.type = kTypeServerTime;
        r.OnReply(header, body);
        break;
      }
      default: {
        CDataSocket socket;
        // DispatchPacket is given just the header, so the bytes have to be in the socket's own
        // buffer before the call.
        socket.bodyBuffer.Write(data + 1, static_cast<std::uint32_t>(size - 1));
        socket.bodyBuffer.readMode = true;
        header.type = kTypeSessionNotice;
        socket.DispatchPacket(header);
        break;
      }
    }
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) return 0;
  }
  return 0;
}
