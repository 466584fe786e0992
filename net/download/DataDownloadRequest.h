#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/goods/BarRecords.h"
#include "net/download/DownloadRequest.h"

class CGoods;

// Bars or F10 texts for a board's stocks, a code range and a date range; survives reconnects.
class CDataDownloadRequest : public CDownloadRequest {
 public:
  CDataDownloadRequest() { m_surviveReconnect = 1; }

  void Build(CBuffer& packet) override;
  std::string GetTitle() const override;

  std::uint8_t m_kind = 0;  // 0 day bars, 1 one-minute, 2 five-minute, 3 thirty-minute, 4 F10
  std::uint32_t m_boardMask = 0;
  std::vector<std::uint32_t> m_ids;
  std::uint32_t m_codeFrom = 0, m_codeTo = 0;
  std::uint32_t m_dateFrom = 0, m_dateTo = 0;
  std::uint32_t m_currentId = 0;
  CGoods* m_current = nullptr;
};

// Bar downloads (type 26901): each stock's bars go to the bar-import worker.
class CBarDownloadRequest : public CDataDownloadRequest {
 public:
  explicit CBarDownloadRequest(std::uint8_t barKind) { m_kind = barKind; }
  void OnReply(const CPacketHeader& reply, CBuffer& body) override;
  // The current stock's bars become one import job; the array is emptied in any case.
  void FlushStock();

  std::vector<CBarRecord> m_bars;
};

// F10 texts (type 25701): each stock's packed pair of index and text.
class CF10DownloadRequest : public CDataDownloadRequest {
 public:
  CF10DownloadRequest() { m_kind = 4; }
  void OnReply(const CPacketHeader& reply, CBuffer& body) override;
  void ReserveBlock(std::uint32_t size);
  void WriteF10Files();

  std::vector<std::uint8_t> m_block;
  std::uint32_t m_stockSize = 0;
  std::uint32_t m_received = 0;
};

// The version notice (type 25803), sent straight on the data socket.
class CVersionNoticeRequest : public CDownloadRequest {
 public:
  void Build(CBuffer& packet) override;
  void OnReply(const CPacketHeader& reply, CBuffer& body) override;
  std::string GetTitle() const override { return "下载数据"; }
};

// Writes an unpacked F10 pair (u32 index length, u32 text length, the bytes) to the stock's
// company information index and text (`CGoods::GetF10Path`, `CGoods::GetBaseInfoPath`); 0 when
// the lengths do not cover the data exactly.
int WriteF10Pair(const CGoods& goods, const std::uint8_t* data, std::size_t size);
