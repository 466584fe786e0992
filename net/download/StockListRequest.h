#pragma once

#include <cstdint>
#include <vector>

#include "net/download/DownloadRequest.h"

// The reply block of a chunked download: sized by the start packet, filled chunk by chunk.
struct ChunkedBlock {
  std::vector<std::uint8_t> data;
  std::uint64_t size = 0;
  std::uint64_t received = 0;

  // Starts a transfer of size bytes; false (and nothing held) above the cap.
  bool Start(std::uint64_t announced, std::uint64_t cap);
  // Reads u16 n and n bytes; they are kept when they fit.
  void ReadChunk(CBuffer& body);
  bool Complete() const { return received == size; }
};

// The stock code list (type 21301): the reply names every security with its name; the end work
// puts the names into the goods records and marks the records the goods file keeps.
class CStockListRequest : public CDownloadRequest {
 public:
  void Build(CBuffer& packet) override;
  void OnReply(const CPacketHeader& reply, CBuffer& body) override;
  std::string GetTitle() const override { return "下载股票代码"; }

  std::uint32_t m_listLength = 0;
  std::uint16_t m_listChecksum = 0;
  ChunkedBlock m_block;
};

// The end work over the packed list (only for a complete reply): 1 when it was applied.
int ApplyStockList(const std::uint8_t* packed, std::size_t size);
