#pragma once

#include <cstdint>

#include "net/download/StockListRequest.h"

// Kinds of the file download.
enum FileDownloadKind : std::uint8_t {
  kFileDividends = 1,
  kFileFundamentals = 2,
  kFileArcanix = 3,
  kFileUpgrade = 4,
  kFileBoards = 5,
  kFileScroll = 6,
  kFileNewListings = 11,
  kFileBoardNames = 12,
};

// A file download by kind (type 21420): sends the stamps of the local copy; the end work of the
// kind puts the data in place.
class CFileDownloadRequest : public CDownloadRequest {
 public:
  CFileDownloadRequest(std::uint8_t kind, std::uint32_t dateStamp, std::uint32_t timeStamp)
      : m_kind(kind), m_dateStamp(dateStamp), m_timeStamp(timeStamp) {}

  void Build(CBuffer& packet) override;
  void OnReply(const CPacketHeader& reply, CBuffer& body) override;
  std::string GetTitle() const override;

  std::uint8_t m_kind;
  std::uint32_t m_dateStamp;
  std::uint32_t m_timeStamp;
  ChunkedBlock m_block;
};

// The end work of each kind over unpacked bytes (stamps are the reply's); 1 when applied.
int ApplyDividends(const std::uint8_t* data, std::size_t size, std::uint32_t date, std::uint32_t time);
int ApplyFundamentals(const std::uint8_t* data, std::size_t size, std::uint32_t date, std::uint32_t time);
int ApplyBoardFile(const std::uint8_t* data, std::size_t size, std::uint32_t date, std::uint32_t time);
int ApplyScrollText(const std::uint8_t* data, std::size_t size, std::uint32_t date, std::uint32_t time);
int ApplyNewListings(const std::uint8_t* data, std::size_t size, std::uint32_t date, std::uint32_t time);
int ApplyBoardNames(const std::uint8_t* data, std::size_t size);
// The end work of a whole download: unpacks and hands the bytes to the kind.
void ApplyFileDownload(std::uint8_t kind, const ChunkedBlock& block, std::uint32_t date, std::uint32_t time);
