#pragma once

#include <string>

// L2Data/Goods5.dat of the program folder: u16 version, u32 count, then per record its u32
// security id and the goods record in the form of that version (written: kGoodsFileVersion).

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
