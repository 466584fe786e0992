#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CBuffer;
class CGoods;

// L2Data/Goods5.dat of the program folder: u16 version, u32 count, then per record its u32
// security id and the record body of that version.
inline constexpr std::uint16_t kGoodsFileVersion = 25;

// How a record body is read and written for a file version (the goods record's own stream
// form); installed at start-up.
struct GoodsRecordCodec {
  std::function<void(CGoods& goods, CBuffer& buffer, std::uint16_t version)> read;
  std::function<void(const CGoods& goods, CBuffer& buffer, std::uint16_t version)> write;
};
void SetGoodsRecordCodec(GoodsRecordCodec codec);

// Reads the file into the goods table (records found or added); a short file keeps what was
// read. Holds the goods-file lock while it reads.
void LoadGoodsFile();
// Writes every listed record (saveFlag 1) whose code is not 0, atomically, under the lock.
void SaveGoodsRecords();

std::string GoodsFilePath();

// Serialises readers and writers of the goods file, threads of this process and other
// instances alike (a lock file beside it).
class CGoodsFileLock {
 public:
  CGoodsFileLock();
  ~CGoodsFileLock();
  CGoodsFileLock(const CGoodsFileLock&) = delete;
  CGoodsFileLock& operator=(const CGoodsFileLock&) = delete;

 private:
  int m_fd = -1;
};
