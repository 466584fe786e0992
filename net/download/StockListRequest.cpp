/*
 * Reports the local stock list to the server by length and checksum, collects the packed reply in
 * chunks, and applies it to the goods table. Build packs the table's ids and names; OnReply sizes
 * the block on the start packet, adds each chunk, and calls ApplyStockList only for a complete
 * block. The main window is told whenever the transfer ends, whether or not a list was applied.
 */
#include "net/download/StockListRequest.h"

#include <algorithm>
#include <cstring>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/BinaryUtil.h"
#include "core/streams/LzhufCodec.h"
#include "net/protocol/RequestTypes.h"

bool ChunkedBlock::Start(std::uint64_t announced, std::uint64_t cap) {
  data.clear();
  size = 0;
  received = 0;
  if (announced > cap) return false;
  try {
    // If this allocation fails, size stays 0 and data empty: the chunks are then skipped and no
    // list is applied.
    data.assign(announced, 0);
    size = announced;
  } catch (const std::bad_alloc&) {
    data.clear();
  }
  return true;
}

void ChunkedBlock::ReadChunk(CBuffer& body) {
  const std::uint32_t n = body.ReadShort();
  if (n > body.GetSize()) throw CStreamError(kStreamShortRead);
  if (!data.empty() && received + n <= size) {
    body.Read(data.data() + received, n);
  } else {
    body.Skip(n);
  }
  // Skipped bytes count too, so a transfer that overruns its announced size no longer equals it
  // and does not pass as complete.
  received += n;
}

void CStockListRequest::Build(CBuffer& packet) {
  BeginPacket(packet);
  std::vector<std::uint8_t> list;
  CGoodsTable& table = GoodsTable();
  // Held over the whole walk, as the count and the positions must belong to the same table state.
  table.Lock().LockShared();
  list.reserve(table.GetCount() * 12);
  for (std::size_t i = 0; i < table.GetCount(); ++i) {
    const CGoods* goods = table.GetAt(i);
    std::uint8_t record[12];
    const std::uint32_t id = goods->GetId();
    for (int b = 0; b < 4; ++b) record[b] = static_cast<std::uint8_t>(id >> (8 * b));
    std::memcpy(record + 4, goods->name, 8);
    list.insert(list.end(), record, record + 12);
  }
  table.Lock().UnlockShared();
  CLzhufCodec codec;
  codec.SetInput(list.data(), static_cast<std::uint32_t>(list.size()));
  if (codec.Encode() != 0) {
    m_listLength = codec.GetOutputLength();
    m_listChecksum = Crc16(codec.GetOutput(), codec.GetOutputLength());
  }
  packet.WriteInt(m_listLength);
  packet.WriteShort(m_listChecksum);
  EndPacket(packet, kTypeStockList);
}

void CStockListRequest::OnReply(const CPacketHeader&, CBuffer& body) {
  const std::uint8_t flags = body.ReadByte();
  if ((flags & 1) != 0) {
    if (!m_block.Start(body.ReadInt(), kPackedDownloadCap)) {
      FinishDownload();
      PostToMain(UM_STOCK_LIST_LOADED, 0, 0);
      return;
    }
    m_totalK = static_cast<std::int32_t>(m_block.size >> 10);
  }
  m_block.ReadChunk(body);
  // Flag 2 ends the transfer even when bytes are missing, hence the second completeness check
  // before applying.
  if (m_block.Complete() || (flags & 2) != 0) {
    FinishDownload();
    if (m_block.Complete() && m_block.size > 0 && !m_block.data.empty())
      ApplyStockList(m_block.data.data(), m_block.data.size());
    PostToMain(UM_STOCK_LIST_LOADED, 0, 0);
  }
  ReportBytes(m_block.size, m_block.received);
}

int ApplyStockList(const std::uint8_t* packed, std::size_t size) {
  CLzhufCodec codec;
  codec.SetInput(packed, static_cast<std::uint32_t>(size));
  if (codec.Decode() == 0) return 0;
  const std::uint32_t length = codec.GetOutputLength();
  // Records are 12 bytes, a 4-byte id with its low byte first and an 8-byte name: 36 bytes make 3
  // records, while 40 are refused before anything changes.
  if (length == 0 || length % 12 != 0) return 0;
  const std::uint8_t* records = codec.GetOutput();
  std::vector<SecurityId> named;
  named.reserve(length / 12);
  bool whole = true;
  for (std::uint32_t at = 0; at < length; at += 12) {
    SecurityId id = 0;
    for (int b = 3; b >= 0; --b) id = (id << 8) | records[at + b];
    CGoods* goods = GoodsFindOrAdd(id);
    if (goods == nullptr) {
      whole = false;
      break;
    }
    // The name, the save flag and what the calls below update change under one lock, so another
    // holder of it does not meet a half-updated record.
    goods->lock.Lock();
    std::memcpy(goods->name, records + at + 4, 8);
    goods->saveFlag = 1;
    goods->Classify();
    goods->BuildPinyin();
    goods->LoadFundamentals();
    goods->lock.Unlock();
    named.push_back(id);
  }
  // After an early break the list of named ids is incomplete, and clearing flags by it would drop
  // records the server may have named further on.
  if (!whole) return 1;
  // Only now, with the list applied, the records it does not name leave the goods file.
  std::sort(named.begin(), named.end());
  // These two ids are passed over below, so their save flag is not cleared even when the list
  // omits them.
  const SecurityId keep1 = MakeSecurityId(0, 1);
  const SecurityId keep2 = MakeSecurityId(1, 399001);
  CGoodsTable& table = GoodsTable();
  table.Lock().LockShared();
  for (std::size_t i = 0; i < table.GetCount(); ++i) {
    CGoods* goods = table.GetAt(i);
    const SecurityId id = goods->GetId();
    if (id == keep1 || id == keep2) continue;
    if (!std::binary_search(named.begin(), named.end(), id)) goods->saveFlag = 0;
  }
  table.Lock().UnlockShared();
  return 1;
}
