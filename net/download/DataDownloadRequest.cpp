#include "net/download/DataDownloadRequest.h"

#include <fmt/format.h>

#include <cstdio>

#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/BitStream.h"
#include "core/streams/LzhufCodec.h"
#include "net/download/DownloadQueue.h"
#include "net/download/LockedWorker.h"
#include "net/protocol/RequestTypes.h"
#include "net/series/DailyDataDecoder.h"
#include "net/series/MinuteDecoders.h"

namespace {

void WriteWhole(const std::string& path, const std::uint8_t* data, std::size_t size) {
  EnsureParentFolder(path);
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
}

}  // namespace

void CDataDownloadRequest::Build(CBuffer& packet) {
  BeginPacket(packet);
  packet.WriteByte(m_kind);
  packet.WriteInt(m_boardMask);
  const std::size_t n = std::min<std::size_t>(m_ids.size(), 0xFFFF);
  packet.WriteShort(static_cast<std::uint16_t>(n));
  for (std::size_t i = 0; i < n; ++i) packet.WriteInt(m_ids[i]);
  packet.WriteInt(m_codeFrom);
  packet.WriteInt(m_codeTo);
  packet.WriteInt(m_dateFrom);
  packet.WriteInt(m_dateTo);
  packet.WriteInt(m_currentId);
  EndPacket(packet, m_kind == 4 ? kTypeStockDownloadA : kTypeStockDownloadB);
}

std::string CDataDownloadRequest::GetTitle() const {
  if (m_currentId == 0) return "下载数据";
  if (m_currentId < 1000001) return fmt::format("SH{:06d}", m_currentId);
  if (m_currentId <= 2000000) return fmt::format("SZ{:06d}", m_currentId % 1000000);
  return fmt::format("PK{:06d}", m_currentId % 1000000);
}

void CBarDownloadRequest::OnReply(const CPacketHeader&, CBuffer& body) {
  const std::uint8_t count = body.ReadByte();
  // The bit stream reads in read mode; the connection hands bodies in either mode.
  CReadModeScope cursor(body);
  CBitStream bits(&body, true);
  try {
    if (bits.ReadBits(1) != 0) {
      FlushStock();
      FinishDownload();
      return;
    }
    if (bits.ReadBits(1) != 0) {
      m_totalK = DecodeSmallCount(bits);
      m_doneK = DecodeSmallCount(bits);
      Downloads().SetProgress(1, m_totalK, m_doneK);
    }
    for (int i = 0; i < count; ++i) {
      if (bits.ReadBits(1) != 0) {
        FlushStock();
        m_currentId = bits.ReadBits(32);
        m_current = GoodsFind(m_currentId);
        ++m_doneK;
        if (m_current == nullptr) break;
      }
      if (m_current == nullptr) break;
      if (DecodeBars(bits, m_current, m_bars, m_kind + 1) < 0) break;
      if (bits.ReadBits(1) != 0) FlushStock();
    }
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
  }
  Downloads().SetProgress(1, m_totalK, m_doneK);
}

void CBarDownloadRequest::FlushStock() {
  if (m_current != nullptr && !m_bars.empty()) {
    auto job = std::make_unique<BarImportJob>();
    job->kind = m_kind;
    job->id = m_current->GetId();
    job->bars = m_bars;
    CLockedWorker& worker = BarImportWorker();
    worker.AppendItem(std::move(job));
    if (worker.IsIdle()) worker.Start(-1);
  }
  m_bars.clear();
}

void CF10DownloadRequest::OnReply(const CPacketHeader&, CBuffer& body) {
  const std::uint8_t flags = body.ReadByte();
  if ((flags & 1) != 0) {
    WriteF10Files();
    FinishDownload();
    return;
  }
  if ((flags & 2) != 0) m_totalK = body.ReadShort();
  if ((flags & 4) != 0) {
    m_doneK = body.ReadShort();
    Downloads().SetProgress(1, m_totalK, m_doneK);
    WriteF10Files();
    m_currentId = body.ReadInt();
    m_current = GoodsFind(m_currentId);
    m_stockSize = body.ReadInt();
    ReserveBlock(m_stockSize);
    m_received = 0;
  }
  const std::uint32_t n = body.ReadShort();
  if (n > body.GetSize()) throw CStreamError(kStreamShortRead);
  if (!m_block.empty() && m_stockSize <= m_block.size() && std::uint64_t{m_received} + n <= m_stockSize) {
    body.Read(m_block.data() + m_received, n);
    m_received += n;
  } else {
    body.Skip(n);
  }
  if ((flags & 8) != 0) WriteF10Files();
}

void CF10DownloadRequest::ReserveBlock(std::uint32_t size) {
  if (size <= m_block.size()) return;
  m_block.clear();
  if (size > kPackedDownloadCap) return;
  try {
    m_block.assign((std::uint64_t{size} + 8192) / 8192 * 8192, 0);
  } catch (const std::bad_alloc&) {
    m_block.clear();
  }
}

void CF10DownloadRequest::WriteF10Files() {
  if (m_current != nullptr && !m_block.empty() && m_stockSize > 0 && m_received == m_stockSize) {
    CLzhufCodec codec;
    codec.SetInput(m_block.data(), m_stockSize);
    if (codec.Decode() != 0) WriteF10Pair(*m_current, codec.GetOutput(), codec.GetOutputLength());
  }
  m_stockSize = 0;
}

void CVersionNoticeRequest::Build(CBuffer& packet) {
  BeginPacket(packet);
  EndPacket(packet, kTypeVersionNotice);
}

void CVersionNoticeRequest::OnReply(const CPacketHeader&, CBuffer& body) {
  const std::uint32_t newest = body.ReadInt();
  body.ReadInt();
  body.ReadInt();
  PostToMain(UM_NEW_VERSION, 0, static_cast<std::intptr_t>(newest));
  state = kRequestFinished;
}

int WriteF10Pair(const CGoods& goods, const std::uint8_t* data, std::size_t size) {
  if (size <= 8) return 0;
  const std::uint64_t indexLength = std::uint64_t{data[0]} | std::uint64_t{data[1]} << 8 |
                                    std::uint64_t{data[2]} << 16 | std::uint64_t{data[3]} << 24;
  const std::uint64_t textLength = std::uint64_t{data[4]} | std::uint64_t{data[5]} << 8 | std::uint64_t{data[6]} << 16 |
                                   std::uint64_t{data[7]} << 24;
  if (indexLength + textLength + 8 != size) return 0;
  // The stock's company information pair, of the current information provider (none here).
  WriteWhole(goods.GetF10Path(""), data + 8, indexLength);
  WriteWhole(goods.GetBaseInfoPath(""), data + 8 + indexLength, textLength);
  return 1;
}
